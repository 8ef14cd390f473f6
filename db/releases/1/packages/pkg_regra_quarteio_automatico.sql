-- Products quartered automatically by deboning.

-- 1 when the product has an active automatic-quartering rule, else 0.
CREATE FUNCTION pkg_regra_quarteio_automatico.produto_quarteio_automatico(p_sequencial_produto numeric)
RETURNS integer
LANGUAGE sql STABLE
AS $$
    SELECT CASE WHEN EXISTS (SELECT 1
                               FROM vordo_pcp.regra_quarteio_automatico r
                              WHERE r.sequencial_produto = p_sequencial_produto
                                AND r.ativo = 1)
                THEN 1 ELSE 0 END
$$;
