-- A weighing's bookings in the product ledger. The ERP's stock routines book a deboning weighing
-- into the ledger (the raw material's exit, operacao 'S', and the entry of what it becomes,
-- operacao 'E') and link the rows both ways; this module never books them, but its reversal
-- takes them back with the weighing.
ALTER TABLE vordo_pec.pesagem_desossa
    ADD COLUMN sq_conta_corrente_entrada  bigint,
    ADD COLUMN sq_conta_corrente_saida    bigint;

ALTER TABLE vordo_ven.conta_corrente_produto
    ADD COLUMN id_pesagem_desossa  bigint,
    ADD COLUMN operacao            varchar(1),
    ADD CONSTRAINT conta_corrente_produto_operacao_ck CHECK (operacao IN ('E', 'S'));
CREATE INDEX conta_corrente_produto_pesagem_ix ON vordo_ven.conta_corrente_produto (id_pesagem_desossa);
