#!/usr/bin/env bash
# Checks a database built with db/load.sh --demo:
#   db/tests/check.sh DBNAME
# Connects like load.sh (PGHOST, PGPORT, PGUSER: a superuser) for the SQL checks, then logs
# in over TCP as the station roles with their passwords (VORDO_OPERADOR_PASSWORD,
# VORDO_SUPERVISOR_PASSWORD, default the role's name) on VORDO_CHECK_TCP_HOST
# (default 127.0.0.1) and PGPORT. Exits non-zero at the first failed check.
set -euo pipefail

[ $# -eq 1 ] || { echo "usage: $0 DBNAME" >&2; exit 2; }
db="$1"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
tcp_host="${VORDO_CHECK_TCP_HOST:-127.0.0.1}"

falhou() { echo "FALHOU: $*" >&2; exit 1; }
ok() { echo "ok: $*"; }
sql() { psql -X -q -A -t -v ON_ERROR_STOP=1 -d "$db" "$@"; }

psql -X -q -v ON_ERROR_STOP=1 -d "$db" -f "$here/check.sql"

# vordo_session is private to the connection: a row that one open session wrote exists in
# the database but is invisible to a second session, and stays invisible after the first
# one has gone.
coproc SESSAO_A { psql -X -q -A -t -v ON_ERROR_STOP=1 -d "$db" 2>&1; }
echo "INSERT INTO vordo.vordo_session (name, n_value, c_value) VALUES ('*BDE*CHECK PRIVADO', 1, 'a');
SELECT count(*) FROM vordo.vordo_session WHERE name = '*BDE*CHECK PRIVADO';" >&"${SESSAO_A[1]}"
read -r -t 20 vistas_a <&"${SESSAO_A[0]}" || falhou "a primeira sessão não respondeu"
[ "$vistas_a" = 1 ] || falhou "a sessão não vê a própria linha: $vistas_a"
[ "$(sql -c "SELECT count(*) FROM vordo.vordo_session_dados WHERE name = '*BDE*CHECK PRIVADO'")" = 1 ] ||
  falhou "a linha da primeira sessão não está gravada"
[ "$(sql -c "SELECT count(*) FROM vordo.vordo_session WHERE name = '*BDE*CHECK PRIVADO'")" = 0 ] ||
  falhou "a segunda sessão vê a linha da primeira"
echo '\q' >&"${SESSAO_A[1]}"
wait "$SESSAO_A_PID" || falhou "a primeira sessão terminou com erro"
[ "$(sql -c "SELECT count(*) FROM vordo.vordo_session WHERE name = '*BDE*CHECK PRIVADO'")" = 0 ] ||
  falhou "uma nova sessão herdou a linha da sessão encerrada"
sql -c "DELETE FROM vordo.vordo_session_dados WHERE name = '*BDE*CHECK PRIVADO'" >/dev/null
ok "vordo_session privada entre conexões"

# Station logins over TCP with the configured passwords.
entrar() { # user password statement...
  local user="$1" password="$2"; shift 2
  PGPASSWORD="$password" psql -X -q -A -t -v ON_ERROR_STOP=1 -h "$tcp_host" -U "$user" -d "$db" "$@"
}
operador_senha="${VORDO_OPERADOR_PASSWORD:-operador}"
supervisor_senha="${VORDO_SUPERVISOR_PASSWORD:-supervisor}"

ordens="$(entrar operador "$operador_senha" -c "SET ROLE vordo_user" \
  -c "SELECT count(*) FROM vordo_pcp.ordem_producao o JOIN vordo_pec.pesagem_desossa p USING (id_ordem_producao)")"
[ "${ordens:-0}" -gt 0 ] || falhou "operador não lê ordens e pesagens: $ordens"
usuario="$(entrar operador "$operador_senha" -c "SET ROLE vordo_user" \
  -c 'DO $$ BEGIN PERFORM pkg_vordo.set_empresa(3); END $$' \
  -c "SELECT upper(session_user) || ' ' || pkg_vordo.get_empresa() || ' ' || vordo.permissao_empresa(1)")"
[ "$usuario" = "OPERADOR 3 1" ] || falhou "sessão do operador: $usuario"
if entrar operador "$operador_senha" -c "SELECT count(*) FROM vordo.vordo_session_dados" >/dev/null 2>&1; then
  falhou "operador lê a tabela de todas as sessões"
fi
if entrar operador "senha-errada-$RANDOM" -c "SELECT 1" >/dev/null 2>&1; then
  falhou "operador entrou com senha errada"
fi
[ "$(entrar supervisor "$supervisor_senha" -c "SELECT count(*) FROM vordo_pcp.tabela_pcp")" -gt 0 ] ||
  falhou "supervisor não lê tabelas de produção"
ok "login do operador e do supervisor por TCP"
