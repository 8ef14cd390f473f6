-- Replication mode: writes made between enable and disable are the ERP's own bookkeeping
-- and must not be replicated again by the triggers that read the flag.

CREATE FUNCTION pkg_rpl.enable_replication_mode() RETURNS void
LANGUAGE sql VOLATILE
AS $$
    SELECT set_config('pkg_rpl.v_modo_replicacao', '1', false);
    SELECT NULL::void;
$$;

CREATE FUNCTION pkg_rpl.disable_replication_mode() RETURNS void
LANGUAGE sql VOLATILE
AS $$
    SELECT set_config('pkg_rpl.v_modo_replicacao', '0', false);
    SELECT NULL::void;
$$;

-- 1 while the session is in replication mode, else 0.
CREATE FUNCTION pkg_rpl.em_modo_replicacao() RETURNS integer
LANGUAGE sql STABLE
AS $$
    SELECT CASE WHEN current_setting('pkg_rpl.v_modo_replicacao', true) = '1' THEN 1 ELSE 0 END
$$;
