-- Sequences of the sales schema that the module draws numbers from.
CREATE SEQUENCE vordo_ven.sq_item_recepcao_produto;
CREATE SEQUENCE vordo_ven.sq_conta_corrente_produto;
