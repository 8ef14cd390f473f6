-- Label layouts.

-- Records that a label was just printed with the layout (last use and who used it).
CREATE FUNCTION pkg_layout_exp.setar_data_utilizacao(p_id_layout_exp numeric) RETURNS void
LANGUAGE plpgsql VOLATILE
AS $$
BEGIN
    UPDATE vordo_ven.layout_exp
       SET data_utilizacao = date_trunc('second', statement_timestamp())::timestamp,
           usuario_utilizacao = upper(session_user)
     WHERE id_layout_exp = p_id_layout_exp;
END;
$$;
