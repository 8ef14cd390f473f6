-- A weighing's number is never given again in its order, not even after the weighing is
-- reversed: its labels are printed and carry it. Each order keeps the last number it gave.
-- The last running number each order has given. A reversal removes its weighing but not the
-- number: that weighing's labels are printed, so the number stays its own and the order's next
-- weighing takes the one after it. Kept by the trigger below with every weighing written, so
-- that a number given by any path (a piece, a pallet, a number passed in) counts.
CREATE TABLE vordo_pec.pesagem_desossa_numero (
    id_ordem_producao  bigint   NOT NULL,
    ultimo_numero      integer  NOT NULL,
    CONSTRAINT pesagem_desossa_numero_pk PRIMARY KEY (id_ordem_producao)
);

CREATE FUNCTION vordo_pec.pesagem_desossa_numero_trg()
RETURNS trigger
LANGUAGE plpgsql
AS $$
BEGIN
    INSERT INTO vordo_pec.pesagem_desossa_numero AS n (id_ordem_producao, ultimo_numero)
    SELECT id_ordem_producao, max(numero) FROM novas GROUP BY 1
    ON CONFLICT (id_ordem_producao)
    DO UPDATE SET ultimo_numero = excluded.ultimo_numero
     WHERE excluded.ultimo_numero > n.ultimo_numero;
    RETURN NULL;
END;
$$;

CREATE TRIGGER pesagem_desossa_numero_ins AFTER INSERT ON vordo_pec.pesagem_desossa
REFERENCING NEW TABLE AS novas FOR EACH STATEMENT EXECUTE FUNCTION vordo_pec.pesagem_desossa_numero_trg();
CREATE TRIGGER pesagem_desossa_numero_upd AFTER UPDATE ON vordo_pec.pesagem_desossa
REFERENCING NEW TABLE AS novas FOR EACH STATEMENT EXECUTE FUNCTION vordo_pec.pesagem_desossa_numero_trg();

-- What the orders have given so far is their highest number today.
INSERT INTO vordo_pec.pesagem_desossa_numero (id_ordem_producao, ultimo_numero)
SELECT id_ordem_producao, max(numero) FROM vordo_pec.pesagem_desossa GROUP BY 1;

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
CREATE OR REPLACE FUNCTION pkg_pesagem_desossa.proximo_numero(p_id_ordem_producao bigint)
RETURNS integer
LANGUAGE plpgsql VOLATILE
AS $$
BEGIN
    PERFORM 1 FROM vordo_pcp.ordem_producao WHERE id_ordem_producao = p_id_ordem_producao FOR NO KEY UPDATE;
    -- A new statement, so a new snapshot: it sees what the previous holder of the lock committed.
    RETURN pkg_pesagem_desossa.numero_seguinte(p_id_ordem_producao);
END;
$$;

-- Records every box of a pallet still to be weighed as a deboning weighing of its product's
-- order in the production table, with the box's own weight, and consumes its lot; all in one
-- statement per step, whatever the number of boxes. Returns the number of boxes recorded.
CREATE OR REPLACE FUNCTION pkg_pesagem_desossa.incluir_registros_pallet(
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

GRANT ALL ON vordo_pec.pesagem_desossa_numero TO vordo_user;
GRANT ALL ON FUNCTION vordo_pec.pesagem_desossa_numero_trg() TO vordo_user;
GRANT ALL ON FUNCTION pkg_pesagem_desossa.numero_seguinte(bigint) TO vordo_user;
