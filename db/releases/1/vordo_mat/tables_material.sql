-- Materials: what a product is made of as far as stock and labelling go. A product names its
-- material in codigo_material; id_layout_exp is the box label its lots are printed with.
CREATE TABLE vordo_mat.material (
    codigo_material  numeric(10)   NOT NULL,
    descricao        varchar(100)  NOT NULL,
    id_layout_exp    bigint,
    CONSTRAINT material_pk PRIMARY KEY (codigo_material),
    CONSTRAINT material_layout_fk FOREIGN KEY (id_layout_exp)
        REFERENCES vordo_ven.layout_exp (id_layout_exp)
);
CREATE INDEX material_layout_ix ON vordo_mat.material (id_layout_exp);
