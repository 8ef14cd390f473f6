-- The demo rows carry their own keys; move every identity column's sequence past them so
-- that rows added later get new keys.
DO $$
DECLARE
    r record;
BEGIN
    FOR r IN
        SELECT n.nspname, c.relname, a.attname
          FROM pg_attribute a
          JOIN pg_class c ON c.oid = a.attrelid
          JOIN pg_namespace n ON n.oid = c.relnamespace
         WHERE a.attidentity <> '' AND NOT a.attisdropped AND n.nspname LIKE 'vordo%'
    LOOP
        EXECUTE format(
            'SELECT setval(pg_get_serial_sequence(%L, %L), coalesce(max(%I), 0) + 1, false) FROM %I.%I',
            format('%I.%I', r.nspname, r.relname), r.attname, r.attname, r.nspname, r.relname);
    END LOOP;
END;
$$;
