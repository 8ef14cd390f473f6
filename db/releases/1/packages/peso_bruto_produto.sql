-- The gross weight of a product's packed quantity: the net weight plus p_qtd_pc individual
-- packages and p_qtd_cx collective ones (with no net weight, the package tare alone).
CREATE FUNCTION vordo_ven.peso_bruto_produto(
    p_sequencial_produto numeric, p_peso_liquido numeric, p_qtd_pc numeric, p_qtd_cx numeric)
RETURNS numeric
LANGUAGE sql STABLE
AS $$
    SELECT coalesce(p_peso_liquido, 0)
         + coalesce(p.embalagem_individual, 0) * coalesce(p_qtd_pc, 0)
         + coalesce(p.embalagem_coletiva, 0) * coalesce(p_qtd_cx, 0)
      FROM vordo_ven.produto p
     WHERE p.sequencial_produto = p_sequencial_produto
$$;
