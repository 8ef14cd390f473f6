-- Pallets and grouped loads: dismantling a pallet, recording a whole pallet into a production
-- table, and re-splitting the open stock a grouped load was weighed from.

-- Dismantles a pallet: its lots no longer belong to it and it can no longer be read. The
-- pallet's row is locked first, so two stations dismantling or recording it queue here.
-- p_opcao is kept for the ERP's callers (1: dismantled by the deboning station).
CREATE FUNCTION pkg_pallet.desmontar_pallet(p_id_pallet bigint, p_opcao numeric)
RETURNS void
LANGUAGE plpgsql VOLATILE
AS $$
BEGIN
    PERFORM 1 FROM vordo_pcp.pallet WHERE id_pallet = p_id_pallet FOR UPDATE;
    UPDATE vordo_pcp.lote_entrada SET id_pallet = NULL WHERE id_pallet = p_id_pallet;
    UPDATE vordo_pcp.pallet
       SET data_desmontagem = date_trunc('second', statement_timestamp())::timestamp,
           usuario_desmontagem = trim(upper(session_user))
     WHERE id_pallet = p_id_pallet
       AND data_desmontagem IS NULL;
END;
$$;

-- Locks a pallet and the lots still to be weighed on it until the caller's transaction ends,
-- and returns how many there are. A station that validated n boxes and gets another number
-- back knows that another station took part of the pallet meanwhile.
CREATE FUNCTION pkg_pallet.bloquear_pallet(p_id_pallet bigint)
RETURNS integer
LANGUAGE plpgsql VOLATILE
AS $$
DECLARE
    v_qtde integer;
BEGIN
    PERFORM 1 FROM vordo_pcp.pallet WHERE id_pallet = p_id_pallet FOR UPDATE;
    SELECT count(*) INTO v_qtde
      FROM (SELECT 1
              FROM vordo_pcp.lote_entrada l
             WHERE l.id_pallet = p_id_pallet
               AND l.cancelado = 0
               AND NOT EXISTS (SELECT 1 FROM vordo_pec.pesagem_desossa p WHERE p.id_lote_entrada = l.id_lote_entrada)
               FOR UPDATE OF l) x;
    RETURN v_qtde;
END;
$$;

-- Locks the open lots of a grouped load (p_ids) until the caller's transaction ends and
-- refuses when one of them is no longer open stock: another station weighed it meanwhile.
CREATE FUNCTION pkg_pallet.bloquear_lotes(p_ids bigint[])
RETURNS void
LANGUAGE plpgsql VOLATILE
AS $$
DECLARE
    v_qtde integer;
BEGIN
    SELECT count(*) INTO v_qtde
      FROM (SELECT 1
              FROM vordo_pcp.lote_entrada l
             WHERE l.id_lote_entrada = ANY (p_ids)
               AND l.cancelado = 0
               AND l.expedido = 0
               FOR UPDATE OF l) x;
    IF v_qtde <> cardinality(p_ids) THEN
        RAISE EXCEPTION 'A carga foi pesada por outra estação! Leia a etiqueta novamente.' USING ERRCODE = 'P0003';
    END IF;
END;
$$;

-- Records every box of a pallet still to be weighed as a deboning weighing of its product's
-- order in the production table, with the box's own weight, and consumes its lot; all in one
-- statement per step, whatever the number of boxes. Returns the number of boxes recorded.
CREATE FUNCTION pkg_pesagem_desossa.incluir_registros_pallet(
    p_id_pallet bigint, p_id_tabela_pcp bigint, p_id_tipificacao_gado bigint, p_id_especie_gado bigint,
    p_id_qualidade_carcaca bigint, p_id_endereco bigint, p_nome_terminal varchar, p_tara numeric)
RETURNS integer
LANGUAGE plpgsql VOLATILE
AS $$
DECLARE
    v_agora   timestamp := date_trunc('second', statement_timestamp())::timestamp;
    v_usuario varchar   := trim(upper(session_user));
    v_qtde    integer;
    v_produto bigint;
BEGIN
    v_qtde := pkg_pallet.bloquear_pallet(p_id_pallet);
    IF v_qtde = 0 THEN
        RAISE EXCEPTION 'O Pallet % já foi pesado ou desmontado!', p_id_pallet USING ERRCODE = 'P0002';
    END IF;

    CREATE TEMP TABLE IF NOT EXISTS pallet_caixas (
        id_lote_entrada bigint, sequencial_produto bigint, numero_caixa varchar, peso numeric,
        id_endereco_almoxarifado bigint, id_ordem_producao bigint, id_parametro_lote bigint,
        id_registro_abate bigint, id_carcaca_pesagem bigint, banda numeric) ON COMMIT DROP;
    TRUNCATE pallet_caixas;
    INSERT INTO pallet_caixas
    SELECT l.id_lote_entrada, l.sequencial_produto, l.numero_caixa, l.peso, l.id_endereco_almoxarifado,
           o.id_ordem_producao, o.id_parametro_lote, q.id_registro_abate, q.id_carcaca_pesagem, q.banda
      FROM vordo_pcp.lote_entrada l
      LEFT JOIN LATERAL (SELECT min(op.id_ordem_producao) AS id_ordem_producao,
                                min(op.id_parametro_lote) AS id_parametro_lote
                           FROM vordo_pcp.ordem_producao op
                          WHERE op.id_tabela_pcp = p_id_tabela_pcp
                            AND op.sequencial_produto = l.sequencial_produto) o ON true
      LEFT JOIN LATERAL (SELECT qq.id_registro_abate, qq.id_carcaca_pesagem, qq.banda
                           FROM vordo_pcp.quarteio qq
                           JOIN vordo_pcp.lote_entrada lq ON lq.id_lote_entrada = qq.id_lote_entrada
                          WHERE lq.numero_caixa = l.numero_caixa
                          ORDER BY qq.id_quarteio DESC
                          LIMIT 1) q ON true
     WHERE l.id_pallet = p_id_pallet
       AND l.cancelado = 0
       AND NOT EXISTS (SELECT 1 FROM vordo_pec.pesagem_desossa p WHERE p.id_lote_entrada = l.id_lote_entrada);

    SELECT sequencial_produto INTO v_produto FROM pallet_caixas WHERE id_ordem_producao IS NULL LIMIT 1;
    IF FOUND THEN
        RAISE EXCEPTION 'O produto % do Pallet % não tem Ordem de Produção na tabela %!',
            (SELECT codigo_produto FROM vordo_ven.produto WHERE sequencial_produto = v_produto), p_id_pallet,
            p_id_tabela_pcp USING ERRCODE = 'P0002';
    END IF;

    -- The orders' running numbers are taken under their locks, as a single weighing does.
    PERFORM 1 FROM vordo_pcp.ordem_producao
     WHERE id_ordem_producao IN (SELECT id_ordem_producao FROM pallet_caixas)
       FOR NO KEY UPDATE;

    INSERT INTO vordo_pec.pesagem_desossa
           (numero, peso, id_ordem_producao, sequencial_produto, id_qualidade_carcaca, id_tipificacao_gado,
            id_especie_gado, usuario, id_parametro_lote, data_movimento, forma_entrada, id_lote_entrada,
            id_endereco_almoxarifado, id_registro_abate, id_carcaca_pesagem, etiqueta_rastreabilidade, banda,
            tara_carretilha, nome_terminal)
    SELECT pkg_pesagem_desossa.numero_seguinte(c.id_ordem_producao) - 1
               + row_number() OVER (PARTITION BY c.id_ordem_producao ORDER BY c.id_lote_entrada),
           c.peso, c.id_ordem_producao, c.sequencial_produto, p_id_qualidade_carcaca, p_id_tipificacao_gado,
           p_id_especie_gado, v_usuario, c.id_parametro_lote, v_agora, 'L', c.id_lote_entrada,
           coalesce(p_id_endereco, c.id_endereco_almoxarifado), c.id_registro_abate, c.id_carcaca_pesagem,
           c.numero_caixa, CASE WHEN c.banda IN (1, 2) THEN c.banda END, coalesce(p_tara, 0), p_nome_terminal
      FROM pallet_caixas c;

    BEGIN
        PERFORM pkg_rpl.enable_replication_mode();
        PERFORM set_config('pkg_lote_entrada.v_setando_expedido_cancelado', '1', false);
        UPDATE vordo_pcp.lote_entrada
           SET data_cancelamento = v_agora::date, usuario_cancelamento = v_usuario, cancelado = 1
         WHERE id_lote_entrada IN (SELECT id_lote_entrada FROM pallet_caixas);
        PERFORM pkg_rpl.disable_replication_mode();
        PERFORM set_config('pkg_lote_entrada.v_setando_expedido_cancelado', '0', false);
    EXCEPTION WHEN OTHERS THEN
        PERFORM pkg_rpl.disable_replication_mode();
        PERFORM set_config('pkg_lote_entrada.v_setando_expedido_cancelado', '0', false);
        RAISE;
    END;
    RETURN v_qtde;
END;
$$;

-- The ERP's stock movement of a lot copied for a lot made from it.
CREATE FUNCTION pkg_pallet.copiar_movimento(
    p_modelo vordo_ven.conta_corrente_produto, p_id_lote_entrada bigint, p_peso numeric, p_historico varchar)
RETURNS void
LANGUAGE sql VOLATILE
AS $$
    INSERT INTO vordo_ven.conta_corrente_produto
           (sequencial_conta_corrente, data_movimento, codigo_empresa, sequencial_produto, id_lote_entrada,
            entrada_saida, quantidade, quantidade2, historico, usuario)
    VALUES (nextval('vordo_ven.sq_conta_corrente_produto'), (p_modelo).data_movimento, (p_modelo).codigo_empresa,
            (p_modelo).sequencial_produto, p_id_lote_entrada, (p_modelo).entrada_saida, p_peso, 1, p_historico,
            trim(upper(session_user)));
$$;

-- Re-split of production-table stock ('OP' loads): the lots p_ids become one lot of exactly
-- p_novo_peso, numbered p_id_novo, and, when something is left, one lot with the rest under a
-- new box number. The new lots copy the newest lot taken; the weighings whose automatic outputs
-- pointed at the lots taken point at the new lots, in order; the stock movement of the newest
-- lot is copied for each new lot. The two new weights add up exactly to the weight taken.
CREATE FUNCTION pkg_pallet.refazer_lotes_op(p_ids bigint[], p_id_novo bigint, p_novo_peso numeric)
RETURNS void
LANGUAGE plpgsql VOLATILE
AS $$
DECLARE
    v_modelo     vordo_pcp.lote_entrada;
    v_novo       vordo_pcp.lote_entrada;
    v_movimento  vordo_ven.conta_corrente_produto;
    v_linha      bigint;
    v_total      numeric;
    v_restante   numeric;
    v_peso       numeric;
    v_lote       bigint := p_id_novo;
    v_novo_peso  numeric := round(p_novo_peso, 3);
    v_pesagens   bigint[];
    v_i          integer := 1;
    v_formato    varchar;
    v_empresa    numeric;
BEGIN
    PERFORM pkg_pallet.bloquear_lotes(p_ids);
    SELECT l.* INTO v_modelo FROM vordo_pcp.lote_entrada l
     WHERE l.id_lote_entrada = ANY (p_ids) ORDER BY l.id_lote_entrada DESC LIMIT 1;
    IF NOT FOUND THEN
        RETURN;
    END IF;
    SELECT sum(peso) INTO v_total FROM vordo_pcp.lote_entrada WHERE id_lote_entrada = ANY (p_ids);
    SELECT t.id_linha_producao INTO v_linha FROM vordo_pcp.tabela_pcp t WHERE t.id_tabela_pcp = v_modelo.id_tabela_pcp;
    SELECT p.formato_numero_caixa, p.imprime_empresa INTO v_formato, v_empresa
      FROM vordo_pcp.parametro_numero_etiqueta p
      JOIN vordo_mat.almoxarifado a ON a.codigo_empresa = p.codigo_empresa
     WHERE a.codigo_almoxarifado = v_modelo.codigo_almoxarifado;
    SELECT m.* INTO v_movimento FROM vordo_ven.conta_corrente_produto m
     WHERE m.id_lote_entrada = v_modelo.id_lote_entrada ORDER BY m.sequencial_conta_corrente LIMIT 1;

    SELECT array_agg(s.id_pesagem_desossa ORDER BY s.id_pesagem_desossa_saida_auto) INTO v_pesagens
      FROM vordo_pec.pesagem_desossa_saida_auto s
      JOIN vordo_pec.pesagem_desossa p ON p.id_pesagem_desossa = s.id_pesagem_desossa
     WHERE s.id_lote_entrada = ANY (p_ids);
    DELETE FROM vordo_pec.pesagem_desossa_saida_auto WHERE id_lote_entrada = ANY (p_ids);
    DELETE FROM vordo_ven.conta_corrente_produto WHERE id_lote_entrada = ANY (p_ids);
    DELETE FROM vordo_pcp.lote_entrada WHERE id_lote_entrada = ANY (p_ids);

    v_restante := v_total;
    WHILE v_restante > 0 LOOP
        IF v_lote = p_id_novo THEN
            v_peso := v_novo_peso;
        ELSE
            v_lote := nextval('vordo_pcp.sq_lote_entrada');
            v_peso := v_total - v_novo_peso;
        END IF;
        v_restante := v_restante - v_peso;
        v_novo := v_modelo;
        v_novo.id_lote_entrada := v_lote;
        v_novo.numero_caixa := pkg_lote_entrada.gera_numero_caixa(v_formato, v_empresa, v_linha);
        v_novo.peso := v_peso;
        v_novo.quantidade := 1;
        v_novo.usuario_criacao := trim(upper(session_user));
        INSERT INTO vordo_pcp.lote_entrada VALUES (v_novo.*);
        IF v_pesagens IS NOT NULL AND v_i <= cardinality(v_pesagens) THEN
            INSERT INTO vordo_pec.pesagem_desossa_saida_auto (id_pesagem_desossa, id_lote_entrada)
            VALUES (v_pesagens[v_i], v_lote);
            v_i := v_i + 1;
        END IF;
        IF coalesce(v_movimento.sequencial_conta_corrente, 0) > 0 THEN
            PERFORM pkg_pallet.copiar_movimento(v_movimento, v_lote, v_peso, v_novo.numero_caixa);
        END IF;
        v_lote := 0;
    END LOOP;
END;
$$;

-- Re-split of received stock ('RP' loads): the reception items of the lots p_ids are replaced
-- by one item of exactly p_novo_peso, numbered p_id_novo, and one with the rest; the ERP
-- creates each new item's stock lot. Items reserved for an export order leave the order first.
CREATE FUNCTION pkg_pallet.refazer_itens_rp(p_ids bigint[], p_id_novo bigint, p_novo_peso numeric)
RETURNS void
LANGUAGE plpgsql VOLATILE
AS $$
DECLARE
    v_modelo     vordo_ven.item_recepcao_produto;
    v_novo       vordo_ven.item_recepcao_produto;
    v_movimento  vordo_ven.conta_corrente_produto;
    v_caixa      record;
    v_total      numeric;
    v_restante   numeric;
    v_peso       numeric;
    v_item       bigint := p_id_novo;
    v_novo_peso  numeric := round(p_novo_peso, 3);
    v_empresa    integer;
    v_lote_novo  record;
    v_pedidos    bigint[];
BEGIN
    PERFORM pkg_pallet.bloquear_lotes(p_ids);
    SELECT sum(peso) INTO v_total FROM vordo_pcp.lote_entrada WHERE id_lote_entrada = ANY (p_ids);
    FOR v_caixa IN
        SELECT l.id_lote_entrada, l.id_item_recepcao_produto, r.tipo_recepcao, r.codigo_empresa
          FROM vordo_pcp.lote_entrada l
          JOIN vordo_ven.item_recepcao_produto i ON i.id_item_recepcao_produto = l.id_item_recepcao_produto
          JOIN vordo_ven.recepcao_produto r ON r.id_recepcao_produto = i.id_recepcao_produto
         WHERE l.id_lote_entrada = ANY (p_ids)
         ORDER BY l.id_lote_entrada DESC
    LOOP
        IF v_modelo.id_item_recepcao_produto IS NULL THEN
            SELECT i.* INTO v_modelo FROM vordo_ven.item_recepcao_produto i
             WHERE i.id_item_recepcao_produto = v_caixa.id_item_recepcao_produto;
            SELECT m.* INTO v_movimento FROM vordo_ven.conta_corrente_produto m
             WHERE m.id_lote_entrada = v_caixa.id_lote_entrada ORDER BY m.sequencial_conta_corrente LIMIT 1;
            v_empresa := v_caixa.codigo_empresa;
        END IF;
        IF v_caixa.tipo_recepcao = 'X' THEN
            WITH reservas AS (
                DELETE FROM vordo_ven.item_pedido_lote
                 WHERE id_item_recepcao_produto = v_caixa.id_item_recepcao_produto
                RETURNING id_item_pedido)
            SELECT array_agg(DISTINCT id_item_pedido) INTO v_pedidos FROM reservas;
            PERFORM pkg_item_pedido_lote.atualiza_item_pedido(x) FROM unnest(v_pedidos) AS x;
        END IF;
        DELETE FROM vordo_ven.conta_corrente_produto WHERE id_lote_entrada = v_caixa.id_lote_entrada;
        DELETE FROM vordo_pcp.lote_entrada WHERE id_lote_entrada = v_caixa.id_lote_entrada;
        DELETE FROM vordo_ven.item_recepcao_produto i
         WHERE i.id_item_recepcao_produto = v_caixa.id_item_recepcao_produto
           AND NOT EXISTS (SELECT 1 FROM vordo_pcp.lote_entrada l
                            WHERE l.id_item_recepcao_produto = i.id_item_recepcao_produto);
    END LOOP;
    IF v_modelo.id_item_recepcao_produto IS NULL THEN
        RETURN;
    END IF;

    v_restante := v_total;
    WHILE v_restante > 0 LOOP
        IF v_item = p_id_novo THEN
            v_peso := v_novo_peso;
        ELSE
            v_item := nextval('vordo_ven.sq_item_recepcao_produto');
            v_peso := v_total - v_novo_peso;
        END IF;
        v_restante := v_restante - v_peso;
        v_novo := v_modelo;
        v_novo.id_item_recepcao_produto := v_item;
        v_novo.numero_caixa := pkg_item_recepcao_produto.gera_numero_caixa(v_empresa);
        v_novo.peso := v_peso;
        v_novo.quantidade := 1;
        v_novo.usuario := trim(upper(session_user));
        INSERT INTO vordo_ven.item_recepcao_produto VALUES (v_novo.*);
        SELECT id_lote_entrada, numero_caixa INTO v_lote_novo
          FROM vordo_pcp.lote_entrada WHERE id_item_recepcao_produto = v_item;
        IF coalesce(v_movimento.sequencial_conta_corrente, 0) > 0 THEN
            PERFORM pkg_pallet.copiar_movimento(v_movimento, v_lote_novo.id_lote_entrada, v_peso,
                                                v_lote_novo.numero_caixa);
        END IF;
        v_item := 0;
    END LOOP;
END;
$$;
