-- Session settings and company permission.
--
-- The user of a session is its login name, session_user in upper case. current_user is not
-- used: a station switches to the group role vordo_user with SET ROLE, which changes
-- current_user but not who is logged in.

-- Formats of the session: dates typed as dd/mm/yyyy are read day first (DMY), and numbers
-- formatted with D and G use '.' and ','.
CREATE FUNCTION vordo.set_nls_parameters() RETURNS void
LANGUAGE plpgsql VOLATILE
AS $$
BEGIN
    PERFORM set_config('datestyle', 'ISO, DMY', false);
    PERFORM set_config('lc_numeric', 'C', false);
END;
$$;

-- 1 when the session user may work in the company, else 0. A user without rows in
-- vordo.usuario_empresa may work in every company.
CREATE FUNCTION vordo.permissao_empresa(p_codigo_empresa numeric) RETURNS integer
LANGUAGE sql STABLE
AS $$
    SELECT CASE
             WHEN p_codigo_empresa IS NULL THEN 0
             WHEN NOT EXISTS (SELECT 1 FROM vordo.usuario_empresa ue
                               WHERE ue.usuario = upper(session_user)) THEN 1
             WHEN EXISTS (SELECT 1 FROM vordo.usuario_empresa ue
                           WHERE ue.usuario = upper(session_user)
                             AND ue.codigo_empresa = p_codigo_empresa) THEN 1
             ELSE 0
           END
$$;
