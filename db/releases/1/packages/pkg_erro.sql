-- Operator texts for database errors.

-- Turns the text of a server error into what the operator is shown. Constraint violations
-- get a plain Portuguese explanation; any other text (the ERP's own RAISE messages among
-- them) is returned as it is, without the severity prefix and without the DETAIL, HINT and
-- CONTEXT lines that libpq appends for support, which stay in the raw text.
CREATE FUNCTION pkg_erro.mensagem_erro(p_mensagem text) RETURNS text
LANGUAGE plpgsql IMMUTABLE
AS $$
DECLARE
    v_texto  text;
    v_coluna text;
BEGIN
    IF p_mensagem IS NULL THEN
        RETURN NULL;
    END IF;

    v_texto := regexp_replace(p_mensagem, '^\s*(ERROR|FATAL):\s+', '');
    v_texto := regexp_replace(v_texto, '\n\s*(DETAIL|HINT|CONTEXT|QUERY|LINE [0-9]+):.*$', '');
    v_texto := rtrim(v_texto, E' \t\r\n');
    v_coluna := upper(substring(v_texto from 'column "([^"]+)"'));

    RETURN CASE
        WHEN v_texto ~* 'duplicate key value violates unique constraint' THEN
            'Registro já cadastrado! Não é permitido gravar um registro duplicado.'
        WHEN v_texto ~* 'update or delete on table .* violates foreign key constraint' THEN
            'Existem registros dependentes deste registro. Não é permitido excluí-lo ou alterá-lo!'
        WHEN v_texto ~* 'violates foreign key constraint' THEN
            'O registro informado não existe no cadastro relacionado. Verifique os dados informados!'
        WHEN v_texto ~* 'violates not-null constraint' THEN
            'O campo ' || coalesce(v_coluna, '') || ' é de preenchimento obrigatório!'
        WHEN v_texto ~* 'violates check constraint' THEN
            'Valor não permitido! O registro não atende às regras do cadastro ('
                || coalesce(substring(v_texto from 'constraint "([^"]+)"'), '') || ').'
        WHEN v_texto ~* 'value too long for type' THEN
            'O texto informado é maior que o tamanho permitido para o campo!'
        WHEN v_texto ~* 'numeric field overflow|out of range' THEN
            'O valor informado é maior que o permitido para o campo!'
        WHEN v_texto ~* 'could not obtain lock|lock timeout|deadlock detected' THEN
            'O registro está em uso por outro usuário. Tente novamente em instantes!'
        ELSE
            v_texto
    END;
END;
$$;
