-- Raw material returned from deboning: the box read (id_lote_entrada_lido) gives back part of
-- its weight as a new stock lot (id_lote_entrada_retorno) for the order it was weighed into.
CREATE TABLE vordo_pec.entrada_desossa_retorno (
    id_entrada_desossa_retorno  bigint         NOT NULL DEFAULT nextval('vordo_pec.sq_entrada_desossa_retorno'),
    id_ordem_producao           bigint         NOT NULL,
    id_lote_entrada_lido        bigint         NOT NULL,
    peso_retorno                numeric(14,3)  NOT NULL,
    qtde_pecas_retorno          numeric(10),
    id_lote_entrada_retorno     bigint         NOT NULL,
    id_item_recepcao_produto    bigint,
    CONSTRAINT entrada_desossa_retorno_pk PRIMARY KEY (id_entrada_desossa_retorno),
    CONSTRAINT entrada_desossa_retorno_ordem_fk FOREIGN KEY (id_ordem_producao)
        REFERENCES vordo_pcp.ordem_producao (id_ordem_producao),
    CONSTRAINT entrada_desossa_retorno_lido_fk FOREIGN KEY (id_lote_entrada_lido)
        REFERENCES vordo_pcp.lote_entrada (id_lote_entrada),
    CONSTRAINT entrada_desossa_retorno_lote_fk FOREIGN KEY (id_lote_entrada_retorno)
        REFERENCES vordo_pcp.lote_entrada (id_lote_entrada)
);
CREATE INDEX entrada_desossa_retorno_ordem_ix ON vordo_pec.entrada_desossa_retorno (id_ordem_producao);
CREATE INDEX entrada_desossa_retorno_lido_ix ON vordo_pec.entrada_desossa_retorno (id_lote_entrada_lido);
CREATE INDEX entrada_desossa_retorno_retorno_ix ON vordo_pec.entrada_desossa_retorno (id_lote_entrada_retorno);
