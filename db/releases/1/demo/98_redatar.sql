-- The demo plant works "today". A database created on an earlier day is moved forward when the
-- station starts: every date and timestamp column of the ERP schemas shifts by the days passed
-- since the demo's reference day, so orders, lots and weighings keep their relative ages.
CREATE TABLE vordo.demo_referencia (
    dia date NOT NULL
);
INSERT INTO vordo.demo_referencia (dia) VALUES (current_date);

CREATE FUNCTION vordo.redatar_demo() RETURNS integer
LANGUAGE plpgsql AS $$
DECLARE
    v_dias integer;
    v_tabela record;
BEGIN
    SELECT current_date - dia INTO v_dias FROM vordo.demo_referencia FOR UPDATE;
    IF v_dias IS NULL OR v_dias <= 0 THEN
        RETURN 0;
    END IF;
    -- One statement per table, so rules between its dates hold; names come from the catalog
    -- and are quoted with %I.
    FOR v_tabela IN
        SELECT c.table_schema, c.table_name,
               string_agg(format('%1$I = %1$I + make_interval(days => $1)', c.column_name), ', ') AS atribuicoes
          FROM information_schema.columns c
          JOIN information_schema.tables t
            ON t.table_schema = c.table_schema AND t.table_name = c.table_name AND t.table_type = 'BASE TABLE'
         WHERE c.table_schema IN ('vordo', 'vordo_pcp', 'vordo_pec', 'vordo_ven', 'vordo_mat', 'vordo_fis', 'vordo_rh')
           AND c.data_type IN ('date', 'timestamp without time zone', 'timestamp with time zone')
           AND NOT (c.table_schema = 'vordo' AND c.table_name = 'demo_referencia')
         GROUP BY c.table_schema, c.table_name
    LOOP
        EXECUTE format('UPDATE %I.%I SET %s', v_tabela.table_schema, v_tabela.table_name, v_tabela.atribuicoes)
        USING v_dias;
    END LOOP;
    UPDATE vordo.demo_referencia SET dia = current_date;
    RETURN v_dias;
END;
$$;
