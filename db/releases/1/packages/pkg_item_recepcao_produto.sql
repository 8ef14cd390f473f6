-- Reception items and the order-item lots reserved from them.

-- The next box number of a received box: the company's own numbering, so that its label reads
-- as any box label of the plant.
CREATE FUNCTION pkg_item_recepcao_produto.gera_numero_caixa(p_codigo_empresa numeric)
RETURNS varchar
LANGUAGE sql VOLATILE
AS $$
    SELECT pkg_lote_entrada.gera_numero_caixa(p.formato_numero_caixa, p.imprime_empresa, NULL)
      FROM (SELECT 1) x
      LEFT JOIN vordo_pcp.parametro_numero_etiqueta p ON p.codigo_empresa = p_codigo_empresa
$$;

-- The stock lot of a received box, created with the item when the item carries its box number:
-- in the store it was received into, valid for the product's days from its production date.
CREATE FUNCTION pkg_item_recepcao_produto.criar_lote_entrada()
RETURNS trigger
LANGUAGE plpgsql
AS $$
BEGIN
    INSERT INTO vordo_pcp.lote_entrada
           (sequencial_produto, id_item_recepcao_produto, id_rastreio_origem, numero_caixa, peso, quantidade,
            data_producao, data_validade, codigo_almoxarifado, origem, data_etiqueta, liberado, usuario_criacao)
    SELECT NEW.sequencial_produto, NEW.id_item_recepcao_produto, NEW.id_recepcao_item_rastreado, NEW.numero_caixa,
           NEW.peso, 1, NEW.data_producao, NEW.data_producao + coalesce(p.dias_validade, 0),
           NEW.codigo_almoxarifado, 'R', date_trunc('second', statement_timestamp())::timestamp, 1,
           coalesce(NEW.usuario, trim(upper(session_user)))
      FROM vordo_ven.produto p
     WHERE p.sequencial_produto = NEW.sequencial_produto;
    RETURN NEW;
END;
$$;

CREATE TRIGGER item_recepcao_produto_lote_tg
    AFTER INSERT ON vordo_ven.item_recepcao_produto
    FOR EACH ROW WHEN (NEW.numero_caixa IS NOT NULL)
    EXECUTE FUNCTION pkg_item_recepcao_produto.criar_lote_entrada();

-- The quantity of an order item still reserved from received lots.
CREATE FUNCTION pkg_item_pedido_lote.atualiza_item_pedido(p_id_item_pedido bigint)
RETURNS void
LANGUAGE sql VOLATILE
AS $$
    UPDATE vordo_ven.item_pedido i
       SET quantidade_reservada = coalesce((SELECT sum(l.quantidade) FROM vordo_ven.item_pedido_lote l
                                             WHERE l.id_item_pedido = i.id_item_pedido), 0)
     WHERE i.id_item_pedido = p_id_item_pedido
$$;
