-- Accounting inconsistencies found by the online accounting check.
--
-- The check records each inconsistency with registrar while it examines an operation and
-- then fails the operation with an error whose text contains CTB_ONLINE. The findings are
-- kept in a session setting, not in a table, because the failed operation's rows are rolled
-- back. PostgreSQL also reverts session settings changed inside a transaction that rolls
-- back, so findings survive only when registrar runs outside that transaction (in
-- autocommit or in a transaction that commits). grava_inconsistencia then lists them in
-- vordo_fis.inconsistencia_contabilizacao (private to the session) and zera_inconsistencia
-- forgets them.

CREATE FUNCTION pkg_inconsistencia_contabil.registrar(
    p_chave text, p_especie text, p_documento text, p_descricao_erro text,
    p_data date DEFAULT NULL, p_codigo_empresa numeric DEFAULT NULL)
RETURNS void
LANGUAGE plpgsql VOLATILE
AS $$
DECLARE
    v_pendentes jsonb := coalesce(nullif(current_setting('pkg_inconsistencia_contabil.v_pendentes', true), '')::jsonb,
                                  '[]'::jsonb);
BEGIN
    v_pendentes := v_pendentes || jsonb_build_array(jsonb_build_object(
        'codigo_empresa', coalesce(p_codigo_empresa, pkg_vordo.get_empresa()),
        'data', coalesce(p_data, date_trunc('second', statement_timestamp())::date),
        'chave', p_chave,
        'especie', p_especie,
        'documento', p_documento,
        'descricao_erro', p_descricao_erro));
    PERFORM set_config('pkg_inconsistencia_contabil.v_pendentes', v_pendentes::text, false);
END;
$$;

-- Lists the recorded inconsistencies for this session; returns how many were listed.
CREATE FUNCTION pkg_inconsistencia_contabil.grava_inconsistencia() RETURNS integer
LANGUAGE plpgsql VOLATILE
AS $$
DECLARE
    v_linhas integer;
BEGIN
    INSERT INTO vordo_fis.inconsistencia_contabilizacao
           (codigo_empresa, data, chave, especie, documento, descricao_erro)
    SELECT (i ->> 'codigo_empresa')::integer, (i ->> 'data')::date, i ->> 'chave',
           i ->> 'especie', i ->> 'documento', i ->> 'descricao_erro'
      FROM jsonb_array_elements(
             coalesce(nullif(current_setting('pkg_inconsistencia_contabil.v_pendentes', true), '')::jsonb,
                      '[]'::jsonb)) AS i;
    GET DIAGNOSTICS v_linhas = ROW_COUNT;
    PERFORM set_config('pkg_inconsistencia_contabil.v_pendentes', '', false);
    RETURN v_linhas;
END;
$$;

CREATE FUNCTION pkg_inconsistencia_contabil.zera_inconsistencia() RETURNS void
LANGUAGE plpgsql VOLATILE
AS $$
BEGIN
    PERFORM set_config('pkg_inconsistencia_contabil.v_pendentes', '', false);
END;
$$;
