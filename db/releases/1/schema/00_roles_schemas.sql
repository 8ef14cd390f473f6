-- Cluster roles and the schemas of the ERP database.
--
-- Roles live in the cluster, not in the database, so they are created only when missing and
-- every database built here shares them. The login passwords come from the environment of
-- the loader (VORDO_OPERADOR_PASSWORD, VORDO_SUPERVISOR_PASSWORD) and reach the server as
-- psql variables; they are never written into a file.

\getenv operador_senha VORDO_OPERADOR_PASSWORD
\getenv supervisor_senha VORDO_SUPERVISOR_PASSWORD
\if :{?operador_senha}
\else
\set operador_senha ''
\endif
\if :{?supervisor_senha}
\else
\set supervisor_senha ''
\endif
-- The statements that carry the passwords must never reach the server's log, whatever the
-- server's logging settings: this session stops logging statement texts for them (a
-- superuser's right) and logs them again right after.
SET log_statement = 'none';
SET log_min_duration_statement = -1;
SET log_min_duration_sample = -1;
SET log_transaction_sample_rate = 0;
SET log_min_error_statement = 'panic';
SET debug_print_parse = off;
SET debug_print_rewritten = off;
SET debug_print_plan = off;
-- An unset or empty variable falls back to the role's name.
SELECT coalesce(nullif(:'operador_senha', ''), 'operador') AS operador_senha,
       coalesce(nullif(:'supervisor_senha', ''), 'supervisor') AS supervisor_senha \gset

SELECT 'CREATE ROLE vordo_user NOLOGIN'
 WHERE NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'vordo_user') \gexec
SELECT 'CREATE ROLE operador LOGIN INHERIT'
 WHERE NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'operador') \gexec
SELECT 'CREATE ROLE supervisor LOGIN INHERIT'
 WHERE NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'supervisor') \gexec

ALTER ROLE operador LOGIN INHERIT PASSWORD :'operador_senha';
ALTER ROLE supervisor LOGIN INHERIT PASSWORD :'supervisor_senha';
RESET log_statement;
RESET log_min_duration_statement;
RESET log_min_duration_sample;
RESET log_transaction_sample_rate;
RESET log_min_error_statement;
RESET debug_print_parse;
RESET debug_print_rewritten;
RESET debug_print_plan;
\unset operador_senha
\unset supervisor_senha

SELECT format('GRANT vordo_user TO %I', r.rolname)
  FROM pg_roles r
 WHERE r.rolname IN ('operador', 'supervisor')
   AND NOT pg_has_role(r.rolname, 'vordo_user', 'MEMBER') \gexec

-- Data schemas of the ERP.
CREATE SCHEMA vordo;
CREATE SCHEMA vordo_pcp;
CREATE SCHEMA vordo_pec;
CREATE SCHEMA vordo_ven;
CREATE SCHEMA vordo_mat;
CREATE SCHEMA vordo_fis;
CREATE SCHEMA vordo_rh;

-- One schema per stored package: a package routine pkg_x.routine is the function
-- pkg_x.routine, and its package variables are session settings named pkg_x.v_name.
CREATE SCHEMA pkg_vordo;
CREATE SCHEMA pkg_erro;
CREATE SCHEMA pkg_rpl;
CREATE SCHEMA pkg_historico_horas_tabela_pcp;
CREATE SCHEMA pkg_linha_producao;
CREATE SCHEMA pkg_lote_entrada;
CREATE SCHEMA pkg_conta_corrente_lote;
CREATE SCHEMA pkg_quarteio;
CREATE SCHEMA pkg_regra_quarteio_automatico;
CREATE SCHEMA pkg_pallet;
CREATE SCHEMA pkg_parametro_balanca_item;
CREATE SCHEMA pkg_pesagem_desossa;
CREATE SCHEMA pkg_layout_exp;
CREATE SCHEMA pkg_item_pedido_lote;
CREATE SCHEMA pkg_item_recepcao_produto;
CREATE SCHEMA pkg_inconsistencia_contabil;
