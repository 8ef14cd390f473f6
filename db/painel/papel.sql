-- The line board's login: it reads what the stations write and may change nothing.
--
-- The role lives in the cluster, so it is created only when missing. Its password comes from
-- the loader's environment (VORDO_PAINEL_PASSWORD, default the role's name) as a psql variable
-- and is never written into a file or the server's log.

\getenv painel_senha VORDO_PAINEL_PASSWORD
\if :{?painel_senha}
\else
\set painel_senha ''
\endif
SET log_statement = 'none';
SET log_min_duration_statement = -1;
SET log_min_duration_sample = -1;
SET log_transaction_sample_rate = 0;
SET log_min_error_statement = 'panic';
SET debug_print_parse = off;
SET debug_print_rewritten = off;
SET debug_print_plan = off;
SELECT coalesce(nullif(:'painel_senha', ''), 'vordo_painel') AS painel_senha \gset
SELECT 'CREATE ROLE vordo_painel LOGIN NOINHERIT'
 WHERE NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'vordo_painel') \gexec
ALTER ROLE vordo_painel LOGIN NOINHERIT NOSUPERUSER NOCREATEDB NOCREATEROLE PASSWORD :'painel_senha';
RESET log_statement;
RESET log_min_duration_statement;
RESET log_min_duration_sample;
RESET log_transaction_sample_rate;
RESET log_min_error_statement;
RESET debug_print_parse;
RESET debug_print_rewritten;
RESET debug_print_plan;
\unset painel_senha

-- Every transaction of the board is read-only, whatever a statement would try.
ALTER ROLE vordo_painel SET default_transaction_read_only = on;

-- Only what the board shows, and only to read it.
GRANT USAGE ON SCHEMA vordo_pcp, vordo_pec, vordo_ven TO vordo_painel;
GRANT SELECT ON vordo_pcp.linha_producao, vordo_pcp.tabela_pcp, vordo_pcp.ordem_producao,
                vordo_pcp.historico_horas_tabela_pcp, vordo_pcp.lote_entrada,
                vordo_pcp.controle_parada_producao, vordo_pcp.categoria_parada,
                vordo_pcp.categoria_parada_motivo, vordo_pcp.turno, vordo_ven.produto,
                vordo_pec.pesagem_desossa, vordo_pec.pesagem_desossa_total,
                vordo_pec.pesagem_desossa_log
   TO vordo_painel;
