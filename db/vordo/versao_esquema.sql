-- The version of the module's database objects: one row per version the database went through,
-- the first one written when it was built by load.sh or first met by upgrade.sh. The latest
-- row is the database's schema version; the station compares it with the version it needs.
-- Run by load.sh and, on a database of the first release (built before this table), by
-- upgrade.sh: both give the same table.
CREATE TABLE IF NOT EXISTS vordo.versao_esquema (
    versao          integer       NOT NULL,
    descricao       varchar(200)  NOT NULL,
    aplicada_em     timestamp     NOT NULL DEFAULT date_trunc('second', clock_timestamp())::timestamp,
    CONSTRAINT versao_esquema_pk PRIMARY KEY (versao)
);
-- The stations read it; only the loader and the upgrade write it.
GRANT SELECT ON vordo.versao_esquema TO vordo_user;
