-- Companies and accounting.

CREATE TABLE vordo_fis.empresa (
    codigo_empresa  integer       NOT NULL,
    razao_social    varchar(120)  NOT NULL,
    nome_fantasia   varchar(60),
    cnpj            varchar(18),
    sif             numeric(6),
    logotipo        bytea,
    CONSTRAINT empresa_pk PRIMARY KEY (codigo_empresa)
);

ALTER TABLE vordo.usuario_empresa
    ADD CONSTRAINT usuario_empresa_empresa_fk FOREIGN KEY (codigo_empresa)
        REFERENCES vordo_fis.empresa (codigo_empresa) ON DELETE CASCADE;

-- Accounting inconsistencies of the last operation the online accounting check refused.
-- Private to the session, like vordo.vordo_session: one station clearing its list must not
-- clear another's.
CREATE TABLE vordo_fis.inconsistencia_contabilizacao_dados (
    sessao          text           NOT NULL DEFAULT vordo.sessao_atual(),
    pid             integer        NOT NULL DEFAULT pg_backend_pid(),
    codigo_empresa  integer,
    data            date,
    chave           varchar(100),
    especie         varchar(10),
    documento       varchar(60),
    descricao_erro  varchar(4000)
);
CREATE INDEX inconsistencia_contab_sessao_ix
    ON vordo_fis.inconsistencia_contabilizacao_dados (sessao);

CREATE VIEW vordo_fis.inconsistencia_contabilizacao AS
SELECT codigo_empresa, data, chave, especie, documento, descricao_erro
  FROM vordo_fis.inconsistencia_contabilizacao_dados
 WHERE sessao = (SELECT vordo.sessao_atual());
