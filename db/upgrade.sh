#!/usr/bin/env bash
# Brings a database built by an earlier release to the schema version of the files beside it:
#   db/upgrade.sh DBNAME            applies every missing change, each in one transaction
#   db/upgrade.sh --status DBNAME   prints the database's schema version and this one's
# Connects with the caller's libpq settings (PGHOST, PGPORT, PGUSER: a superuser or the owner of
# the ERP's schemas). Run twice, the second run finds nothing to do. A database of a newer
# schema than these files is refused and left alone. A change that waits longer than
# VORDO_UPGRADE_LOCK_TIMEOUT (default 10s) for a table that a station holds is rolled back:
# the stations keep working and the upgrade can be run again when they are stopped.
set -euo pipefail

usage() { echo "usage: $0 [--status] DBNAME" >&2; exit 2; }

status_only=0
dbname=
for arg in "$@"; do
  case "$arg" in
    --status) status_only=1 ;;
    -h|--help) usage ;;
    -*) echo "$0: unknown option $arg" >&2; usage ;;
    *) [ -z "$dbname" ] || usage; dbname="$arg" ;;
  esac
done
[ -n "$dbname" ] || usage

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$here/versao.sh"
target="$(schema_version "$here")"
lock_timeout="${VORDO_UPGRADE_LOCK_TIMEOUT:-10s}"

say() { printf '%s\n' "$*"; }
die() { printf '%s: %s\n' "$0" "$1" >&2; exit "${2:-1}"; }
sql() { psql -X -q -A -t -v ON_ERROR_STOP=1 -d "$dbname" "$@"; }
now() { date +%s.%N; }
seconds_since() { awk -v a="$1" -v b="$(now)" 'BEGIN { printf "%.2f", b - a }'; }

[ "$(sql -c "SELECT to_regclass('vordo_pec.pesagem_desossa') IS NOT NULL")" = t ] ||
  die "database $dbname holds no VORDO deboning schema: build it with $here/load.sh" 3

# A database of the first release has no version table yet: it is version 1.
if [ "$(sql -c "SELECT to_regclass('vordo.versao_esquema') IS NOT NULL")" = t ]; then
  current="$(sql -c "SELECT coalesce(max(versao), 1) FROM vordo.versao_esquema")"
else
  current=0
fi

if [ "$status_only" -eq 1 ]; then
  say "database $dbname: schema version $((current > 0 ? current : 1)); these files: schema version $target"
  exit 0
fi

if [ "$current" -gt "$target" ]; then
  die "database $dbname is at schema version $current, newer than the $target these files build: it was made by a later release; upgrade it with that release's upgrade.sh, never with this one" 4
fi
if [ "$current" -eq "$target" ]; then
  say "database $dbname is already at schema version $target: nothing to do"
  exit 0
fi

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT

# Before each step: the wait for a table is bounded, and the version is checked under a lock that
# a second upgrade running at the same time waits for.
cat > "$scratch/antes.sql" <<'SQL'
SET LOCAL lock_timeout = :'lock_timeout';
SELECT set_config('vordo.versao_anterior', :'de', true) \g /dev/null
LOCK TABLE vordo.versao_esquema IN SHARE ROW EXCLUSIVE MODE;
DO $$
BEGIN
    IF (SELECT max(versao) FROM vordo.versao_esquema) IS DISTINCT FROM current_setting('vordo.versao_anterior')::integer THEN
        RAISE EXCEPTION 'the schema version changed while this upgrade ran: run it again';
    END IF;
END $$;
SQL
# After it: the new version, then how long the transaction has held its locks and which tables
# it holds exclusively (readers wait for those too).
cat > "$scratch/depois.sql" <<'SQL'
INSERT INTO vordo.versao_esquema (versao, descricao) VALUES (:'para', :'descricao');
SELECT to_char(extract(epoch FROM clock_timestamp() - transaction_timestamp()), 'FM9990.00') || ' s|' ||
       coalesce(string_agg(DISTINCT l.relation::regclass::text, ', '), 'none')
  FROM pg_locks l
 WHERE l.pid = pg_backend_pid() AND l.locktype = 'relation' AND l.mode = 'AccessExclusiveLock'
   AND l.relation::regclass::text NOT LIKE 'pg\_%';
SQL

# step DESCRIPTION FROM TO FILE…: the files and the version row in one transaction.
step() {
  local descricao="$1" de="$2" para="$3" started out last files=()
  shift 3
  for f in "$@"; do files+=(-f "$f"); done
  started="$(now)"
  if ! out="$(psql -X -q -A -t -1 -v ON_ERROR_STOP=1 -v lock_timeout="$lock_timeout" -v de="$de" \
    -v para="$para" -v descricao="$descricao" -d "$dbname" "${files[@]}" -f "$scratch/depois.sql")"; then
    die "step to schema version $para ($descricao) failed and was rolled back: database $dbname stays at version $de"
  fi
  last="$(printf '%s\n' "$out" | tail -n 1)"
  say "schema version $para ($descricao): $(seconds_since "$started") s; locks held ${last%%|*}, exclusively on: ${last#*|}"
}

total_started="$(now)"
if [ "$current" -eq 0 ]; then
  # The version table itself, as load.sh makes it.
  printf "SET LOCAL lock_timeout = :'lock_timeout';\n" > "$scratch/antes-da-tabela.sql"
  step "first release: its version recorded" 0 1 "$scratch/antes-da-tabela.sql" "$here/vordo/versao_esquema.sql"
  current=1
fi
while IFS= read -r script; do
  name="$(basename "$script" .sql)"
  para=$((10#${name%%_*}))
  [ "$para" -gt "$current" ] || continue
  [ "$para" -eq $((current + 1)) ] || die "no change script brings schema version $current to $((current + 1))"
  step "${name#*_}" "$current" "$para" "$scratch/antes.sql" "$script"
  current="$para"
done < <(change_scripts "$here")

say "database $dbname upgraded to schema version $current in $(seconds_since "$total_started") s"
