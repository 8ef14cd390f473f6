-- Scale items of the terminals.

-- Stores the serial port on which the station found the item's scale (its detection sweep),
-- so that the next start opens that port at once.
CREATE FUNCTION pkg_parametro_balanca_item.setar_porta_serial_balanca(
    p_id_parametro_balanca_item numeric, p_porta varchar)
RETURNS void
LANGUAGE sql
AS $$
    UPDATE vordo_pcp.parametro_balanca_item
       SET porta = upper(p_porta)
     WHERE id_parametro_balanca_item = p_id_parametro_balanca_item
       AND nullif(trim(p_porta), '') IS NOT NULL
$$;
