-- Reversal of deboning weighings: what pkg_pesagem_desossa.gravar_pesagem wrote for one box is
-- taken back in one call, so a reversal that fails anywhere changes nothing.
--
-- The weighing row is locked first: two stations reversing the same weighing queue on it, and
-- the second one finds it gone and stops with a clear message instead of reversing twice.
-- p_id_pesagem_desossa 0 or null (an order without weighings) changes nothing.
--
-- p_devolver_composicao = 1 (a composed product read by its box) returns the composed lot to
-- stock with an entry movement that balances the exit the weighing booked.
--
-- A quarter the weighing generated automatically (p_id_quarteio, for a product quartered
-- automatically, read by a quartering label, a composed product or a deboning lot) stays as a
-- reversed record with the reversal's date and user; its own lot was born consumed and stays
-- out of stock. Any other lot is in stock again. Hook-rack pieces give their lot its own tare back.
-- The weighings' rows in the product ledger, which the ERP booked, go with them.
CREATE FUNCTION pkg_pesagem_desossa.estornar_pesagem(
    p_id_pesagem_desossa numeric, p_id_lote_entrada numeric,
    p_devolver_composicao numeric DEFAULT 0, p_especie_movimento varchar DEFAULT NULL,
    p_peso numeric DEFAULT NULL, p_sequencial_produto numeric DEFAULT NULL,
    p_tipo_movimento numeric DEFAULT NULL, p_numero_caixa varchar DEFAULT NULL,
    p_id_parametro_lote numeric DEFAULT NULL, p_quantidade numeric DEFAULT NULL,
    p_id_linha_producao numeric DEFAULT NULL, p_codigo_almoxarifado numeric DEFAULT NULL,
    p_id_quarteio numeric DEFAULT NULL, p_etiqueta varchar DEFAULT NULL,
    p_produto_composto numeric DEFAULT 0, p_desossa numeric DEFAULT 0)
RETURNS void
LANGUAGE plpgsql VOLATILE
AS $$
DECLARE
    v_lote        numeric := coalesce(p_id_lote_entrada, 0);
    v_pesagens    numeric[];
    v_registro    numeric;
    v_banda       numeric;
    v_lote_gerado numeric;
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
    -- Their bookings in the product ledger, made by the ERP's stock routines: the weighings'
    -- links first, then the raw material's exit and the entry it gave.
    UPDATE vordo_pec.pesagem_desossa
       SET sq_conta_corrente_entrada = NULL, sq_conta_corrente_saida = NULL
     WHERE id_pesagem_desossa = ANY (v_pesagens)
       AND (sq_conta_corrente_entrada IS NOT NULL OR sq_conta_corrente_saida IS NOT NULL);
    DELETE FROM vordo_ven.conta_corrente_produto WHERE id_pesagem_desossa = ANY (v_pesagens) AND operacao = 'S';
    DELETE FROM vordo_ven.conta_corrente_produto WHERE id_pesagem_desossa = ANY (v_pesagens) AND operacao = 'E';
    -- The tare a lot had before its first hook-rack weighing.
    UPDATE vordo_pcp.lote_entrada l
       SET tara_total = t.tara_total_anterior
      FROM (SELECT DISTINCT ON (id_lote_entrada) id_lote_entrada, tara_total_anterior
              FROM vordo_pec.pesagem_desossa_tara_lote
             WHERE id_pesagem_desossa = ANY (v_pesagens)
             ORDER BY id_lote_entrada, id_pesagem_desossa) t
     WHERE l.id_lote_entrada = t.id_lote_entrada;
    DELETE FROM vordo_pec.pesagem_desossa_tara_lote WHERE id_pesagem_desossa = ANY (v_pesagens);
    DELETE FROM vordo_pec.pesagem_desossa_capote WHERE id_pesagem_desossa = ANY (v_pesagens);
    DELETE FROM vordo_pec.pesagem_desossa WHERE id_pesagem_desossa = ANY (v_pesagens);

    IF coalesce(p_id_quarteio, 0) <> 0
       AND (SELECT versao_controle_estoque FROM vordo.config_vordo LIMIT 1) = 1
       AND pkg_regra_quarteio_automatico.produto_quarteio_automatico(p_sequencial_produto) = 1
       AND (p_etiqueta LIKE 'R%' OR coalesce(p_produto_composto, 0) = 1 OR coalesce(p_desossa, 0) = 1) THEN
        UPDATE vordo_pcp.quarteio
           SET data_estorno = date_trunc('second', statement_timestamp())::timestamp,
               usuario_estorno = trim(upper(session_user))
         WHERE id_quarteio = p_id_quarteio
           AND coalesce(origem, ' ') NOT IN ('H', 'A', 'P')
        RETURNING id_registro_abate, banda, id_lote_entrada INTO v_registro, v_banda, v_lote_gerado;
        IF FOUND AND v_registro IS NOT NULL THEN
            PERFORM pkg_quarteio.estornar_quarteio_automatico(v_registro, v_banda);
        END IF;
    END IF;

    -- The raw-material lot is no longer consumed.
    UPDATE vordo_pcp.lote_entrada
       SET cancelado = 0, data_cancelamento = NULL, usuario_cancelamento = NULL
     WHERE id_lote_entrada = v_lote
       AND v_lote IS DISTINCT FROM v_lote_gerado;
END;
$$;
