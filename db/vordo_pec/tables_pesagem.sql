-- Deboning weighings and their log.

-- One row per weighed piece of raw material booked against a production order. The keys
-- of stock lots, slaughter records, carcass weighings, quarters and containers point into
-- tables this database does not hold yet; they are plain numbers until those exist.
-- forma_entrada: 'B' scale, 'M' manual, 'L' reader, 'A' reader and scale.
CREATE TABLE vordo_pec.pesagem_desossa (
    id_pesagem_desossa        bigint         NOT NULL DEFAULT nextval('vordo_pec.sq_pesagem_desossa'),
    id_ordem_producao         bigint         NOT NULL,
    sequencial_produto        bigint         NOT NULL,
    numero                    integer        NOT NULL,
    peso                      numeric(14,3)  NOT NULL,
    data_movimento            timestamp      NOT NULL,
    usuario                   varchar(63),
    forma_entrada             varchar(1)     DEFAULT 'B',
    nome_terminal             varchar(30),
    id_local_producao         bigint,
    id_parametro_lote         bigint,
    id_lote_entrada           bigint,
    id_endereco_almoxarifado  bigint,
    id_registro_abate         bigint,
    id_carcaca_pesagem        bigint,
    id_qualidade_carcaca      bigint,
    id_tipificacao_gado       bigint,
    id_especie_gado           bigint,
    etiqueta_rastreabilidade  varchar(100),
    banda                     numeric(1),
    tara_gancheira            numeric(14,3)  DEFAULT 0,
    tara_carretilha           numeric(14,3)  DEFAULT 0,
    tara_balancim             numeric(14,3),
    tara_gancheira_produto    numeric(14,3)  DEFAULT 0,
    tara_carretilha_produto   numeric(14,3)  DEFAULT 0,
    id_recipiente_industrial  bigint,
    peso_recipiente           numeric(14,3),
    qtde_vara                 integer,
    tara_total_vara           numeric(14,3),
    id_tabela_pcp_tendal      bigint,
    CONSTRAINT pesagem_desossa_pk PRIMARY KEY (id_pesagem_desossa),
    -- An order's running number is its weighings' own: never two weighings with one number.
    CONSTRAINT pesagem_desossa_numero_uk UNIQUE (id_ordem_producao, numero),
    CONSTRAINT pesagem_desossa_forma_ck CHECK (forma_entrada IN ('B', 'M', 'L', 'A')),
    CONSTRAINT pesagem_desossa_banda_ck CHECK (banda IN (1, 2)),
    CONSTRAINT pesagem_desossa_ordem_fk FOREIGN KEY (id_ordem_producao)
        REFERENCES vordo_pcp.ordem_producao (id_ordem_producao),
    CONSTRAINT pesagem_desossa_produto_fk FOREIGN KEY (sequencial_produto)
        REFERENCES vordo_ven.produto (sequencial_produto),
    CONSTRAINT pesagem_desossa_local_fk FOREIGN KEY (id_local_producao)
        REFERENCES vordo_pcp.local_producao (id_local_producao),
    CONSTRAINT pesagem_desossa_param_lote_fk FOREIGN KEY (id_parametro_lote)
        REFERENCES vordo_pcp.parametro_lote (id_parametro_lote),
    CONSTRAINT pesagem_desossa_endereco_fk FOREIGN KEY (id_endereco_almoxarifado)
        REFERENCES vordo_mat.endereco_almoxarifado (id_endereco_almoxarifado),
    CONSTRAINT pesagem_desossa_tendal_fk FOREIGN KEY (id_tabela_pcp_tendal)
        REFERENCES vordo_pcp.tabela_pcp (id_tabela_pcp)
);
-- The order's latest weighing (labels print it) without reading all the order's weighings.
CREATE INDEX pesagem_desossa_ordem_id_ix ON vordo_pec.pesagem_desossa (id_ordem_producao, id_pesagem_desossa);
CREATE INDEX pesagem_desossa_lote_ix ON vordo_pec.pesagem_desossa (id_lote_entrada);
CREATE INDEX pesagem_desossa_etiqueta_ix ON vordo_pec.pesagem_desossa (etiqueta_rastreabilidade);
CREATE INDEX pesagem_desossa_terminal_ix ON vordo_pec.pesagem_desossa (nome_terminal, data_movimento);

-- What each order has weighed, per production location (0: none), kept by the triggers below
-- with every weighing written, changed or removed. Totals and lists read it instead of adding
-- up all the order's weighings, so they cost the same on an order's ten-thousandth weighing as
-- on its first. The weighings of one order are written one transaction at a time (their
-- running number is taken under the order's lock), so its rows here add no waiting.
CREATE TABLE vordo_pec.pesagem_desossa_total (
    id_ordem_producao  bigint         NOT NULL,
    id_local_producao  bigint         NOT NULL,
    quantidade         bigint         NOT NULL DEFAULT 0,
    peso               numeric(18,3)  NOT NULL DEFAULT 0,
    CONSTRAINT pesagem_desossa_total_pk PRIMARY KEY (id_ordem_producao, id_local_producao)
);

-- Adds what one statement wrote, changed or removed, grouped per order and location, so that a
-- statement touching many weighings updates each total once.
CREATE FUNCTION vordo_pec.pesagem_desossa_total_trg()
RETURNS trigger
LANGUAGE plpgsql
AS $$
BEGIN
    IF TG_OP = 'INSERT' THEN
        INSERT INTO vordo_pec.pesagem_desossa_total AS t (id_ordem_producao, id_local_producao, quantidade, peso)
        SELECT id_ordem_producao, coalesce(id_local_producao, 0), count(*), coalesce(sum(peso), 0)
          FROM novas GROUP BY 1, 2
        ON CONFLICT (id_ordem_producao, id_local_producao)
        DO UPDATE SET quantidade = t.quantidade + excluded.quantidade, peso = t.peso + excluded.peso;
    ELSIF TG_OP = 'DELETE' THEN
        INSERT INTO vordo_pec.pesagem_desossa_total AS t (id_ordem_producao, id_local_producao, quantidade, peso)
        SELECT id_ordem_producao, coalesce(id_local_producao, 0), -count(*), -coalesce(sum(peso), 0)
          FROM antigas GROUP BY 1, 2
        ON CONFLICT (id_ordem_producao, id_local_producao)
        DO UPDATE SET quantidade = t.quantidade + excluded.quantidade, peso = t.peso + excluded.peso;
    ELSE
        INSERT INTO vordo_pec.pesagem_desossa_total AS t (id_ordem_producao, id_local_producao, quantidade, peso)
        SELECT id_ordem_producao, local, sum(quantidade), sum(peso)
          FROM (SELECT id_ordem_producao, coalesce(id_local_producao, 0) AS local, 1 AS quantidade,
                       coalesce(peso, 0) AS peso
                  FROM novas
                UNION ALL
                SELECT id_ordem_producao, coalesce(id_local_producao, 0), -1, -coalesce(peso, 0)
                  FROM antigas) m
         GROUP BY 1, 2
        ON CONFLICT (id_ordem_producao, id_local_producao)
        DO UPDATE SET quantidade = t.quantidade + excluded.quantidade, peso = t.peso + excluded.peso;
    END IF;
    RETURN NULL;
END;
$$;

CREATE TRIGGER pesagem_desossa_total_ins AFTER INSERT ON vordo_pec.pesagem_desossa
REFERENCING NEW TABLE AS novas FOR EACH STATEMENT EXECUTE FUNCTION vordo_pec.pesagem_desossa_total_trg();
CREATE TRIGGER pesagem_desossa_total_upd AFTER UPDATE ON vordo_pec.pesagem_desossa
REFERENCING OLD TABLE AS antigas NEW TABLE AS novas
FOR EACH STATEMENT EXECUTE FUNCTION vordo_pec.pesagem_desossa_total_trg();
CREATE TRIGGER pesagem_desossa_total_del AFTER DELETE ON vordo_pec.pesagem_desossa
REFERENCING OLD TABLE AS antigas FOR EACH STATEMENT EXECUTE FUNCTION vordo_pec.pesagem_desossa_total_trg();

-- The last running number each order has given. A reversal removes its weighing but not the
-- number: that weighing's labels are printed, so the number stays its own and the order's next
-- weighing takes the one after it. Kept by the trigger below with every weighing written, so
-- that a number given by any path (a piece, a pallet, a number passed in) counts.
CREATE TABLE vordo_pec.pesagem_desossa_numero (
    id_ordem_producao  bigint   NOT NULL,
    ultimo_numero      integer  NOT NULL,
    CONSTRAINT pesagem_desossa_numero_pk PRIMARY KEY (id_ordem_producao)
);

CREATE FUNCTION vordo_pec.pesagem_desossa_numero_trg()
RETURNS trigger
LANGUAGE plpgsql
AS $$
BEGIN
    INSERT INTO vordo_pec.pesagem_desossa_numero AS n (id_ordem_producao, ultimo_numero)
    SELECT id_ordem_producao, max(numero) FROM novas GROUP BY 1
    ON CONFLICT (id_ordem_producao)
    DO UPDATE SET ultimo_numero = excluded.ultimo_numero
     WHERE excluded.ultimo_numero > n.ultimo_numero;
    RETURN NULL;
END;
$$;

CREATE TRIGGER pesagem_desossa_numero_ins AFTER INSERT ON vordo_pec.pesagem_desossa
REFERENCING NEW TABLE AS novas FOR EACH STATEMENT EXECUTE FUNCTION vordo_pec.pesagem_desossa_numero_trg();
CREATE TRIGGER pesagem_desossa_numero_upd AFTER UPDATE ON vordo_pec.pesagem_desossa
REFERENCING NEW TABLE AS novas FOR EACH STATEMENT EXECUTE FUNCTION vordo_pec.pesagem_desossa_numero_trg();

-- What happened around weighings: weights released or refused, orders closed by hand.
-- id_pesagem_desossa is 0 for entries that concern the order, not one weighing.
CREATE TABLE vordo_pec.pesagem_desossa_log (
    id_pesagem_desossa_log  bigint         NOT NULL DEFAULT nextval('vordo_pec.sq_pesagem_desossa_log'),
    id_pesagem_desossa      bigint         NOT NULL DEFAULT 0,
    id_ordem_producao       bigint         NOT NULL,
    data                    timestamp      NOT NULL,
    username                varchar(63),
    descricao               varchar(2000),
    liberacao               numeric(1)     DEFAULT 0,
    CONSTRAINT pesagem_desossa_log_pk PRIMARY KEY (id_pesagem_desossa_log),
    CONSTRAINT pesagem_desossa_log_ordem_fk FOREIGN KEY (id_ordem_producao)
        REFERENCES vordo_pcp.ordem_producao (id_ordem_producao)
);
CREATE INDEX pesagem_desossa_log_ordem_ix ON vordo_pec.pesagem_desossa_log (id_ordem_producao);
