-- Hook racks weighed with one label per piece.

-- Each piece of such a rack writes its share of the rack's tare over its stock lot's total
-- tare. The tare the lot had before is kept here with the weighing, so that reversing the
-- weighing gives the lot its own tare back.
CREATE TABLE vordo_pec.pesagem_desossa_tara_lote (
    id_pesagem_desossa    bigint         NOT NULL,
    id_lote_entrada       bigint         NOT NULL,
    tara_total_anterior   numeric(14,3),
    CONSTRAINT pesagem_desossa_tara_lote_pk PRIMARY KEY (id_pesagem_desossa),
    CONSTRAINT pesagem_desossa_tara_lote_pesagem_fk FOREIGN KEY (id_pesagem_desossa)
        REFERENCES vordo_pec.pesagem_desossa (id_pesagem_desossa),
    CONSTRAINT pesagem_desossa_tara_lote_lote_fk FOREIGN KEY (id_lote_entrada)
        REFERENCES vordo_pcp.lote_entrada (id_lote_entrada)
);
CREATE INDEX pesagem_desossa_tara_lote_lote_ix ON vordo_pec.pesagem_desossa_tara_lote (id_lote_entrada);
