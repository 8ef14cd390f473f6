-- What the return of raw material needs besides its record: whether a product prints its
-- production label, the language of a production-table item (the new box's label falls back to
-- the smallest of its table), and a lot kept out of stock figures.
ALTER TABLE vordo_ven.produto
    ADD COLUMN imprimir_etiqueta_producao  numeric(1)  DEFAULT 0;
ALTER TABLE vordo_pcp.item_tabela_pcp
    ADD COLUMN id_idioma  integer;
ALTER TABLE vordo_pcp.lote_entrada
    ADD COLUMN exclui_estoque  numeric(1)  DEFAULT 0;
