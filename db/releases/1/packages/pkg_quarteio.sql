-- Quarters of carcass sides.

-- Completes a quarter that deboning created for a piece without stock: the quarter is marked
-- as generated, and the other quarters of the same side and record that are still open take
-- the same record, so that the side is not quartered twice.
CREATE FUNCTION pkg_quarteio.gerar_quarteio_automatico(
    p_id_registro_abate bigint, p_banda numeric, p_id_quarteio bigint, p_sequencial_produto bigint)
RETURNS void
LANGUAGE plpgsql VOLATILE
AS $$
BEGIN
    UPDATE vordo_pcp.quarteio
       SET quarteio_gerado = 1
     WHERE id_quarteio = p_id_quarteio
       AND sequencial_produto = p_sequencial_produto;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'Quarteio % não encontrado!', p_id_quarteio;
    END IF;
    IF p_id_registro_abate IS NOT NULL THEN
        UPDATE vordo_pcp.quarteio
           SET banda = coalesce(banda, p_banda)
         WHERE id_registro_abate = p_id_registro_abate
           AND id_quarteio = p_id_quarteio;
    END IF;
END;
$$;
