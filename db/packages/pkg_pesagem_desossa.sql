-- Deboning weighings: the write of one weighed piece and the cap-cut rule.

-- The number the order's next weighing gets: one after the last number the order gave (1 for
-- its first weighing). A reversed weighing's number is never given again: its labels exist.
-- Without a lock: what the station shows before a weighing.
CREATE FUNCTION pkg_pesagem_desossa.numero_seguinte(p_id_ordem_producao bigint)
RETURNS integer
LANGUAGE sql STABLE
AS $$
    SELECT coalesce((SELECT ultimo_numero FROM vordo_pec.pesagem_desossa_numero
                      WHERE id_ordem_producao = p_id_ordem_producao), 0) + 1;
$$;

-- The order's next running number (numero_seguinte), taken under a lock of the order's row that
-- lasts until the caller's transaction ends. Two stations weighing one order queue here, so the
-- second reads the number the first wrote instead of the same one; the unique key on (order,
-- number) stops anything that bypasses this. The lock (FOR NO KEY UPDATE) blocks neither
-- readers nor rows that merely reference the order.
CREATE FUNCTION pkg_pesagem_desossa.proximo_numero(p_id_ordem_producao bigint)
RETURNS integer
LANGUAGE plpgsql VOLATILE
AS $$
BEGIN
    PERFORM 1 FROM vordo_pcp.ordem_producao WHERE id_ordem_producao = p_id_ordem_producao FOR NO KEY UPDATE;
    -- A new statement, so a new snapshot: it sees what the previous holder of the lock committed.
    RETURN pkg_pesagem_desossa.numero_seguinte(p_id_ordem_producao);
END;
$$;

-- Writes one weighed piece, in this order: the composite lot of another producer's label
-- (p_produto_composto = 1) is cancelled and its exit booked; for automatic quartering
-- (p_insere_quarteio = 1) the quarter and its stock lot are created and linked, otherwise a
-- multi-label hook rack (p_atualiza_tara_gancheira = 1) stores its tare share on the lot; the
-- weighing row; the consumption of the lot p_id_lote_entrada.
--
-- The consumption only takes a lot that is not consumed yet: two stations weighing the same
-- box at once queue on the lot's row and the second one fails with a clear message, which
-- rolls its whole weighing back. The replication mode is switched off again on every way out.
--
-- p_data_movimento null: the server's time, one day earlier when p_hora_inicio_dia ("HH24:MI")
-- is given and the time of day is before it (the production day has not started yet).
-- p_numero null: the order's next number (proximo_numero) just before the row is written.
-- Returns the number written.
CREATE FUNCTION pkg_pesagem_desossa.gravar_pesagem(
    p_id_pesagem_desossa bigint, p_numero numeric, p_peso numeric, p_id_ordem_producao bigint,
    p_sequencial_produto bigint,
    p_id_qualidade_carcaca bigint DEFAULT NULL, p_id_tipificacao_gado bigint DEFAULT NULL,
    p_id_especie_gado bigint DEFAULT NULL, p_usuario varchar DEFAULT NULL,
    p_id_parametro_lote bigint DEFAULT NULL, p_data_movimento timestamp DEFAULT NULL,
    p_hora_inicio_dia varchar DEFAULT NULL, p_id_local_producao bigint DEFAULT NULL,
    p_forma_entrada varchar DEFAULT NULL, p_id_lote_entrada bigint DEFAULT NULL,
    p_id_endereco_almoxarifado bigint DEFAULT NULL, p_id_registro_abate bigint DEFAULT NULL,
    p_etiqueta_rastreabilidade varchar DEFAULT NULL, p_banda numeric DEFAULT NULL,
    p_tara_gancheira numeric DEFAULT NULL, p_tara_carretilha numeric DEFAULT NULL,
    p_tara_balancim numeric DEFAULT NULL, p_tara_gancheira_produto numeric DEFAULT NULL,
    p_tara_carretilha_produto numeric DEFAULT NULL, p_nome_terminal varchar DEFAULT NULL,
    p_id_recipiente_industrial bigint DEFAULT NULL, p_peso_recipiente numeric DEFAULT NULL,
    p_qtde_vara numeric DEFAULT NULL, p_tara_total_vara numeric DEFAULT NULL,
    p_id_carcaca_pesagem bigint DEFAULT NULL, p_id_tabela_pcp_tendal bigint DEFAULT NULL,
    -- automatic quartering
    p_insere_quarteio numeric DEFAULT 0, p_atualiza_tara_gancheira numeric DEFAULT 0,
    p_id_quarteio bigint DEFAULT NULL, p_codigo_almoxarifado bigint DEFAULT NULL,
    p_id_endereco_almoxarifado_abate bigint DEFAULT NULL, p_tara numeric DEFAULT NULL,
    p_id_linha_producao bigint DEFAULT NULL, p_forma_pesagem varchar DEFAULT NULL,
    p_tipo_peca numeric DEFAULT NULL, p_numero_caixa varchar DEFAULT NULL,
    p_tipo_movimento numeric DEFAULT NULL, p_especie_movimento varchar DEFAULT NULL,
    p_data_validade date DEFAULT NULL, p_quantidade numeric DEFAULT NULL,
    p_tipo_embalagem numeric DEFAULT NULL, p_tara_total numeric DEFAULT NULL,
    p_tara_embalagem numeric DEFAULT NULL, p_tara_caixa numeric DEFAULT NULL,
    p_codigo_sif numeric DEFAULT NULL,
    -- composite product
    p_produto_composto numeric DEFAULT 0, p_id_lote_entrada_composto bigint DEFAULT NULL,
    p_especie_movimento_composicao varchar DEFAULT NULL, p_peso_composicao numeric DEFAULT NULL,
    p_tipo_movimento_composicao numeric DEFAULT NULL, p_numero_caixa_composicao varchar DEFAULT NULL,
    p_id_parametro_lote_composicao bigint DEFAULT NULL, p_quantidade_composicao numeric DEFAULT NULL,
    p_id_linha_producao_composicao bigint DEFAULT NULL,
    p_codigo_almoxarifado_composicao bigint DEFAULT NULL,
    -- 0 for the further pieces of one hook rack that carry the lot the first piece consumed
    p_baixar_lote numeric DEFAULT 1)
RETURNS integer
LANGUAGE plpgsql VOLATILE
AS $$
DECLARE
    v_numero   integer   := p_numero;
    v_agora    timestamp := date_trunc('second', statement_timestamp())::timestamp;
    v_usuario  varchar   := trim(upper(session_user));
    v_endereco numeric   := coalesce(p_id_endereco_almoxarifado_abate, p_id_endereco_almoxarifado);
    v_data     timestamp := p_data_movimento;
    v_linhas   integer;
    v_tara_anterior numeric;
    v_guardar_tara  boolean := false;
BEGIN
    IF coalesce(p_produto_composto, 0) = 1 THEN
        UPDATE vordo_pcp.lote_entrada SET cancelado = 1 WHERE id_lote_entrada = p_id_lote_entrada_composto;
        PERFORM pkg_lote_entrada.incluir_conta_corrente(
            v_agora, p_especie_movimento_composicao, p_id_lote_entrada_composto, p_peso_composicao,
            p_sequencial_produto, p_tipo_movimento_composicao, p_numero_caixa_composicao, 0, 0, 0,
            pkg_vordo.get_empresa(), p_id_parametro_lote_composicao, p_quantidade_composicao,
            p_id_linha_producao_composicao, p_codigo_almoxarifado_composicao, 0, 0, 'S', NULL);
    END IF;

    IF coalesce(p_insere_quarteio, 0) = 1 THEN
        INSERT INTO vordo_pcp.quarteio
               (id_quarteio, codigo_almoxarifado, id_endereco_almoxarifado, sequencial_produto,
                id_carcaca_pesagem, data_movimentacao, peso, tara, usuario_criacao, id_linha_producao,
                forma_pesagem, tipo_peca, id_registro_abate, banda, origem, nome_terminal, id_tabela_pcp)
        VALUES (p_id_quarteio, p_codigo_almoxarifado, v_endereco, p_sequencial_produto,
                p_id_carcaca_pesagem, v_agora, p_peso, p_tara, v_usuario, p_id_linha_producao,
                p_forma_pesagem, p_tipo_peca, p_id_registro_abate, p_banda, 'D', p_nome_terminal,
                p_id_tabela_pcp_tendal);
        INSERT INTO vordo_pcp.lote_entrada
               (id_lote_entrada, numero_caixa, data_producao, sequencial_produto, peso, tipo_movimento,
                especie_movimento, data_validade, quantidade, tipo_embalagem, tara_total, reimpressao,
                producao, reprocessamento, tara_embalagem, tara_caixa, data_impressa, codigo_sif,
                codigo_almoxarifado, id_endereco_almoxarifado, quarteio, desossa, origem, data_etiqueta,
                nome_terminal, id_tabela_pcp, liberado)
        VALUES (p_id_lote_entrada, p_numero_caixa, v_agora::date, p_sequencial_produto, p_peso,
                p_tipo_movimento, p_especie_movimento, p_data_validade, p_quantidade, p_tipo_embalagem,
                p_tara_total, 0, 1, 0, p_tara_embalagem, p_tara_caixa, v_agora::date, p_codigo_sif,
                p_codigo_almoxarifado, v_endereco, 1, 1, 'QA', v_agora, p_nome_terminal,
                p_id_tabela_pcp_tendal, 0);
        UPDATE vordo_pcp.quarteio SET id_lote_entrada = p_id_lote_entrada WHERE id_quarteio = p_id_quarteio;
        PERFORM pkg_quarteio.gerar_quarteio_automatico(p_id_registro_abate, p_banda, p_id_quarteio,
                                                       p_sequencial_produto);
    ELSIF coalesce(p_atualiza_tara_gancheira, 0) = 1 THEN
        -- The lot's own tare is kept with the weighing (below), so a reversal can restore it.
        SELECT tara_total, true INTO v_tara_anterior, v_guardar_tara
          FROM vordo_pcp.lote_entrada
         WHERE id_lote_entrada = p_id_lote_entrada;
        UPDATE vordo_pcp.lote_entrada
           SET tara_total = coalesce(p_tara_gancheira, 0)
         WHERE id_lote_entrada = p_id_lote_entrada;
    END IF;

    IF v_data IS NULL THEN
        v_data := v_agora;
        IF nullif(trim(p_hora_inicio_dia), '') IS NOT NULL
           AND to_char(v_agora, 'HH24:MI') < trim(p_hora_inicio_dia) THEN
            v_data := v_agora - interval '1 day';
        END IF;
    END IF;

    -- Without a number the order's next one is taken here, as late as the write allows: the
    -- order's lock it takes lasts until the commit, and the order's other stations wait for it.
    IF v_numero IS NULL THEN
        v_numero := pkg_pesagem_desossa.proximo_numero(p_id_ordem_producao);
    END IF;
    INSERT INTO vordo_pec.pesagem_desossa
           (id_pesagem_desossa, numero, peso, id_ordem_producao, sequencial_produto,
            id_qualidade_carcaca, id_tipificacao_gado, id_especie_gado, usuario, id_parametro_lote,
            data_movimento, id_local_producao, forma_entrada, id_lote_entrada, id_endereco_almoxarifado,
            id_registro_abate, id_carcaca_pesagem, etiqueta_rastreabilidade, banda, tara_gancheira,
            tara_carretilha, tara_balancim, tara_gancheira_produto, tara_carretilha_produto,
            nome_terminal, id_recipiente_industrial, peso_recipiente, qtde_vara, tara_total_vara,
            id_tabela_pcp_tendal)
    VALUES (p_id_pesagem_desossa, v_numero, p_peso, p_id_ordem_producao, p_sequencial_produto,
            p_id_qualidade_carcaca, p_id_tipificacao_gado, p_id_especie_gado, p_usuario,
            p_id_parametro_lote, v_data, p_id_local_producao, coalesce(p_forma_entrada, 'B'),
            p_id_lote_entrada, p_id_endereco_almoxarifado, p_id_registro_abate, p_id_carcaca_pesagem,
            p_etiqueta_rastreabilidade, p_banda, coalesce(p_tara_gancheira, 0),
            coalesce(p_tara_carretilha, 0), p_tara_balancim, coalesce(p_tara_gancheira_produto, 0),
            coalesce(p_tara_carretilha_produto, 0), p_nome_terminal, p_id_recipiente_industrial,
            p_peso_recipiente, p_qtde_vara, p_tara_total_vara, p_id_tabela_pcp_tendal);
    IF v_guardar_tara THEN
        INSERT INTO vordo_pec.pesagem_desossa_tara_lote (id_pesagem_desossa, id_lote_entrada, tara_total_anterior)
        VALUES (p_id_pesagem_desossa, p_id_lote_entrada, v_tara_anterior);
    END IF;

    IF p_id_lote_entrada IS NOT NULL AND coalesce(p_baixar_lote, 1) = 1 THEN
        BEGIN
            PERFORM pkg_rpl.enable_replication_mode();
            PERFORM set_config('pkg_lote_entrada.v_setando_expedido_cancelado', '1', false);
            UPDATE vordo_pcp.lote_entrada
               SET data_cancelamento = v_agora::date,
                   usuario_cancelamento = v_usuario,
                   cancelado = 1
             WHERE id_lote_entrada = p_id_lote_entrada
               AND cancelado = 0;
            GET DIAGNOSTICS v_linhas = ROW_COUNT;
            IF v_linhas = 0 THEN
                IF EXISTS (SELECT 1 FROM vordo_pcp.lote_entrada WHERE id_lote_entrada = p_id_lote_entrada) THEN
                    RAISE EXCEPTION 'O lote de entrada % já foi baixado por outra pesagem!', p_id_lote_entrada
                        USING ERRCODE = 'P0002';
                END IF;
                RAISE EXCEPTION 'Lote de entrada % não encontrado!', p_id_lote_entrada USING ERRCODE = 'P0002';
            END IF;
            PERFORM pkg_rpl.disable_replication_mode();
            PERFORM set_config('pkg_lote_entrada.v_setando_expedido_cancelado', '0', false);
        EXCEPTION WHEN OTHERS THEN
            PERFORM pkg_rpl.disable_replication_mode();
            PERFORM set_config('pkg_lote_entrada.v_setando_expedido_cancelado', '0', false);
            RAISE;
        END;
    END IF;
    RETURN v_numero;
END;
$$;

-- The cap cut: a weighing of a product with a cap-cut product books its share of the weight
-- as that product. Weighings of other products book nothing.
CREATE FUNCTION pkg_pesagem_desossa.inserir_registro_capote(p_id_pesagem_desossa bigint)
RETURNS void
LANGUAGE sql VOLATILE
AS $$
    INSERT INTO vordo_pec.pesagem_desossa_capote (id_pesagem_desossa, sequencial_produto, peso)
    SELECT p.id_pesagem_desossa, pr.sequencial_produto_capote,
           round(p.peso * pr.percentual_capote / 100, 3)
      FROM vordo_pec.pesagem_desossa p
      JOIN vordo_ven.produto pr ON pr.sequencial_produto = p.sequencial_produto
     WHERE p.id_pesagem_desossa = p_id_pesagem_desossa
       AND pr.sequencial_produto_capote IS NOT NULL
       AND coalesce(pr.percentual_capote, 0) > 0
$$;
