-- Reversal of a quarter that deboning generated automatically.

-- Takes back what gerar_quarteio_automatico did for the side (slaughter record and side): its
-- generated quarters that were marked reversed are no longer generated, so the side can be
-- quartered again. Quarters of the side that are not reversed keep their state.
CREATE FUNCTION pkg_quarteio.estornar_quarteio_automatico(p_id_registro_abate numeric, p_banda numeric)
RETURNS void
LANGUAGE sql VOLATILE
AS $$
    UPDATE vordo_pcp.quarteio
       SET quarteio_gerado = 0
     WHERE id_registro_abate = p_id_registro_abate
       AND banda IS NOT DISTINCT FROM p_banda
       AND quarteio_gerado = 1
       AND data_estorno IS NOT NULL
$$;
