-- Session, configuration and permission tables of the ERP.

-- Session-private rows --------------------------------------------------------------------
--
-- A few tables hold rows that belong to one database session only (the host's hand-over
-- rows, the IN-clause keys of a screen, the accounting inconsistencies of the last failed
-- operation). Each is a base table with the owning session's key and an updatable view that
-- shows the current session's rows; the module works on the view only.
--
-- The key is the backend pid plus the moment the session first asked for it, kept in a
-- session setting. A pid alone is reused by later sessions, which would then inherit rows a
-- crashed session left behind. If the transaction that first sets the key rolls back, the
-- setting reverts together with every row written under it, so rows never lose their owner.

CREATE FUNCTION vordo.sessao_atual() RETURNS text
LANGUAGE plpgsql VOLATILE
AS $$
DECLARE
    v_sessao text := current_setting('vordo.v_sessao', true);
BEGIN
    IF v_sessao IS NULL OR v_sessao = '' THEN
        v_sessao := pg_backend_pid()::text || '-'
                    || to_char(clock_timestamp(), 'YYYYMMDDHH24MISSUS');
        PERFORM set_config('vordo.v_sessao', v_sessao, false);
    END IF;
    RETURN v_sessao;
END;
$$;

-- Name/value rows a host leaves for the module (names beginning with "*BDE*" carry the
-- connection parameters, ordered by n_value).
CREATE TABLE vordo.vordo_session_dados (
    sessao   text          NOT NULL DEFAULT vordo.sessao_atual(),
    pid      integer       NOT NULL DEFAULT pg_backend_pid(),
    name     varchar(100)  NOT NULL,
    n_value  numeric,
    c_value  varchar(4000)
);
CREATE INDEX vordo_session_dados_sessao_ix ON vordo.vordo_session_dados (sessao, name);

CREATE VIEW vordo.vordo_session AS
SELECT name, n_value, c_value
  FROM vordo.vordo_session_dados
 WHERE sessao = (SELECT vordo.sessao_atual());

-- Key lists that screens join as an IN clause: a caller clears its key, inserts one value
-- per row under it and joins on c.chave. Exactly one value column is filled per row; an
-- empty text arrives as NULL, so a row may also carry none.
CREATE TABLE vordo.clausula_in_dados (
    sessao    text          NOT NULL DEFAULT vordo.sessao_atual(),
    pid       integer       NOT NULL DEFAULT pg_backend_pid(),
    chave     integer       NOT NULL,
    numero    numeric,
    data      date,
    caracter  varchar(4000),
    CONSTRAINT clausula_in_um_valor_ck CHECK (num_nonnulls(numero, data, caracter) <= 1)
);
CREATE INDEX clausula_in_dados_sessao_ix ON vordo.clausula_in_dados (sessao, chave);

CREATE VIEW vordo.clausula_in AS
SELECT chave, numero, data, caracter
  FROM vordo.clausula_in_dados
 WHERE sessao = (SELECT vordo.sessao_atual());

-- Global configuration: a single row.
CREATE TABLE vordo.config_vordo (
    id_config_vordo          smallint     NOT NULL DEFAULT 1,
    versao_controle_estoque  numeric(2)   NOT NULL DEFAULT 1,
    utiliza_rendimento       numeric(1)   NOT NULL DEFAULT 0,
    imprimir_etq_quarteio    numeric(1),
    arquivo_balanca_desossa  varchar(255),
    gerar_estoque_abate      varchar(1),
    CONSTRAINT config_vordo_pk PRIMARY KEY (id_config_vordo),
    CONSTRAINT config_vordo_unica_ck CHECK (id_config_vordo = 1),
    CONSTRAINT config_vordo_versao_ck CHECK (versao_controle_estoque IN (1, 2)),
    CONSTRAINT config_vordo_rendimento_ck CHECK (utiliza_rendimento IN (0, 1))
);

-- Rights denied to a database user on the editing screens (I insert, U update, D delete).
-- No row means the right is granted.
CREATE TABLE vordo.restricao_usuario (
    usuario   varchar(63) NOT NULL,
    operacao  varchar(1)  NOT NULL,
    CONSTRAINT restricao_usuario_pk PRIMARY KEY (usuario, operacao),
    CONSTRAINT restricao_usuario_operacao_ck CHECK (operacao IN ('I', 'U', 'D')),
    CONSTRAINT restricao_usuario_maiuscula_ck CHECK (usuario = upper(usuario))
);

-- Companies a database user may work in. A user without rows may work in every company.
CREATE TABLE vordo.usuario_empresa (
    usuario         varchar(63) NOT NULL,
    codigo_empresa  integer     NOT NULL,
    CONSTRAINT usuario_empresa_pk PRIMARY KEY (usuario, codigo_empresa),
    CONSTRAINT usuario_empresa_maiuscula_ck CHECK (usuario = upper(usuario))
);

-- The database users, as the supervisor login looks them up (user_id is the role's oid;
-- username is the role name exactly as the server stores it).
CREATE VIEW vordo.all_users AS
SELECT r.rolname::text AS username,
       r.oid::bigint   AS user_id
  FROM pg_catalog.pg_roles r
 WHERE r.rolcanlogin;
