-- Stock lots: box numbers and the lots' stock movements.

-- The next box number in the company's picture: "0" a digit always shown, "#" a digit shown
-- when significant, "," grouping; an empty picture is "00000000". With p_imprime_empresa = 1
-- the line's code follows as three digits.
CREATE FUNCTION pkg_lote_entrada.gera_numero_caixa(
    p_formato varchar, p_imprime_empresa numeric, p_id_linha_producao numeric)
RETURNS varchar
LANGUAGE plpgsql VOLATILE
AS $$
DECLARE
    v_formato varchar := coalesce(nullif(trim(p_formato), ''), '00000000');
    v_numero  bigint  := nextval('vordo_pcp.sq_numero_caixa');
    v_texto   varchar;
BEGIN
    v_texto := to_char(v_numero, 'FM' || translate(v_formato, '#', '9'));
    -- A number longer than the picture is written whole rather than as '#'.
    IF position('#' IN v_texto) > 0 THEN
        v_texto := v_numero::text;
    END IF;
    IF coalesce(p_imprime_empresa, 0) = 1 THEN
        v_texto := v_texto || to_char(coalesce(p_id_linha_producao, 0), 'FM000');
    END IF;
    RETURN v_texto;
END;
$$;

-- Books one stock movement of a lot. p_entrada_saida 'S' is an exit, 'E' an entry.
CREATE FUNCTION pkg_lote_entrada.incluir_conta_corrente(
    p_data_movimento timestamp, p_especie_movimento varchar, p_id_lote_entrada numeric,
    p_peso numeric, p_sequencial_produto numeric, p_tipo_movimento numeric,
    p_numero_caixa varchar, p_id_pedido numeric, p_id_item_pedido numeric, p_id_nota numeric,
    p_codigo_empresa numeric, p_id_parametro_lote numeric, p_quantidade numeric,
    p_id_linha_producao numeric, p_codigo_almoxarifado numeric, p_id_romaneio numeric,
    p_id_transferencia numeric, p_entrada_saida varchar, p_observacao varchar)
RETURNS void
LANGUAGE sql VOLATILE
AS $$
    INSERT INTO vordo_pcp.conta_corrente_lote
           (data_movimento, especie_movimento, id_lote_entrada, peso, sequencial_produto,
            tipo_movimento, numero_caixa, codigo_empresa, id_parametro_lote, quantidade,
            id_linha_producao, codigo_almoxarifado, entrada_saida, usuario)
    VALUES (p_data_movimento, p_especie_movimento, p_id_lote_entrada, p_peso, p_sequencial_produto,
            p_tipo_movimento, p_numero_caixa, p_codigo_empresa, p_id_parametro_lote, p_quantidade,
            p_id_linha_producao, p_codigo_almoxarifado, p_entrada_saida, trim(upper(session_user)))
$$;
