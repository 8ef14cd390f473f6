-- Session company and editing rights of the session user.

-- The company every statement of the session works in; 1 until set_empresa is called.
CREATE FUNCTION pkg_vordo.set_empresa(p_empresa numeric) RETURNS void
LANGUAGE plpgsql VOLATILE
AS $$
BEGIN
    PERFORM set_config('pkg_vordo.v_empresa', coalesce(trunc(p_empresa)::bigint::text, ''), false);
END;
$$;

CREATE FUNCTION pkg_vordo.get_empresa() RETURNS integer
LANGUAGE sql STABLE
AS $$
    SELECT coalesce(nullif(current_setting('pkg_vordo.v_empresa', true), '')::integer, 1)
$$;

-- Editing rights: 1 when the session user is denied the operation, NULL otherwise.
CREATE FUNCTION pkg_vordo.get_no_insert() RETURNS integer
LANGUAGE sql STABLE
AS $$
    SELECT 1 FROM vordo.restricao_usuario
     WHERE usuario = upper(session_user) AND operacao = 'I'
$$;

CREATE FUNCTION pkg_vordo.get_no_update() RETURNS integer
LANGUAGE sql STABLE
AS $$
    SELECT 1 FROM vordo.restricao_usuario
     WHERE usuario = upper(session_user) AND operacao = 'U'
$$;

CREATE FUNCTION pkg_vordo.get_no_delete() RETURNS integer
LANGUAGE sql STABLE
AS $$
    SELECT 1 FROM vordo.restricao_usuario
     WHERE usuario = upper(session_user) AND operacao = 'D'
$$;
