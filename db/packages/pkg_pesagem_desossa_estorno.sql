-- Reversal of deboning weighings: what pkg_pesagem_desossa.gravar_pesagem wrote for one box is
-- taken back in one call, so a reversal that fails anywhere changes nothing.
--
-- The weighing row is locked first: two stations reversing the same weighing queue on it, and
-- the second one finds it gone and stops with a clear message instead of reversing twice.
-- p_id_pesagem_desossa 0 or null (an order without weighings) changes nothing.
--
-- p_devolver_composicao = 1 (a composed product read by its box) returns the composed lot to
-- stock with an entry movement that balances the exit the weighing booked.
CREATE FUNCTION pkg_pesagem_desossa.estornar_pesagem(
    p_id_pesagem_desossa numeric, p_id_lote_entrada numeric,
    p_devolver_composicao numeric DEFAULT 0, p_especie_movimento varchar DEFAULT NULL,
    p_peso numeric DEFAULT NULL, p_sequencial_produto numeric DEFAULT NULL,
    p_tipo_movimento numeric DEFAULT NULL, p_numero_caixa varchar DEFAULT NULL,
    p_id_parametro_lote numeric DEFAULT NULL, p_quantidade numeric DEFAULT NULL,
    p_id_linha_producao numeric DEFAULT NULL, p_codigo_almoxarifado numeric DEFAULT NULL)
RETURNS void
LANGUAGE plpgsql VOLATILE
AS $$
DECLARE
    v_lote     numeric := coalesce(p_id_lote_entrada, 0);
    v_pesagens numeric[];
BEGIN
    IF coalesce(p_id_pesagem_desossa, 0) = 0 THEN
        RETURN;
    END IF;
    PERFORM 1 FROM vordo_pec.pesagem_desossa WHERE id_pesagem_desossa = p_id_pesagem_desossa FOR UPDATE;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'A pesagem % já foi estornada por outra estação!', p_id_pesagem_desossa
            USING ERRCODE = 'P0002';
    END IF;

    IF coalesce(p_devolver_composicao, 0) = 1 THEN
        UPDATE vordo_pcp.lote_entrada SET cancelado = 0 WHERE id_lote_entrada = v_lote;
        PERFORM pkg_lote_entrada.incluir_conta_corrente(
            date_trunc('second', statement_timestamp())::timestamp, p_especie_movimento, v_lote, p_peso,
            p_sequencial_produto, p_tipo_movimento, p_numero_caixa, 0, 0, 0, pkg_vordo.get_empresa(),
            p_id_parametro_lote, p_quantidade, p_id_linha_producao, p_codigo_almoxarifado, 0, 0, 'E', NULL);
    END IF;

    -- The weighing and every weighing of the same lot (a lot weighed twice by reader) go.
    SELECT array_agg(id_pesagem_desossa) INTO v_pesagens
      FROM vordo_pec.pesagem_desossa
     WHERE id_pesagem_desossa = p_id_pesagem_desossa
        OR (v_lote <> 0 AND id_lote_entrada = v_lote);
    DELETE FROM vordo_pec.pesagem_desossa_capote WHERE id_pesagem_desossa = ANY (v_pesagens);
    DELETE FROM vordo_pec.pesagem_desossa WHERE id_pesagem_desossa = ANY (v_pesagens);

    -- The raw-material lot is no longer consumed.
    UPDATE vordo_pcp.lote_entrada
       SET cancelado = 0, data_cancelamento = NULL, usuario_cancelamento = NULL
     WHERE id_lote_entrada = v_lote;
END;
$$;
