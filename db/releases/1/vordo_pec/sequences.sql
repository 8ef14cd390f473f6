-- Sequences of the deboning schema that the module draws numbers from.
CREATE SEQUENCE vordo_pec.sq_pesagem_desossa;
CREATE SEQUENCE vordo_pec.sq_pesagem_desossa_log;
CREATE SEQUENCE vordo_pec.sq_entrada_desossa_retorno;
CREATE SEQUENCE vordo_pec.sq_pesagem_desossa_saida_auto;
