#!/usr/bin/env bash
# The short shift with a failover: a primary with a synchronous standby, both started here in a
# folder of their own with the test template's roles and data; the stations name the standby
# first, so that only the choice of the server that takes writes sends them to the primary.
# Halfway through, the primary dies and the standby is promoted; every invariant is checked on
# the promoted standby. Argument: vordo_turno's path. Skipped without the test cluster that
# scripts/test starts.
set -euo pipefail
turno="$1"
if [ -z "${VORDO_TEST_PGPORT:-}" ]; then
  echo "no test database (run through scripts/test)"
  exit 77
fi
source "$(dirname "${BASH_SOURCE[0]}")/../../scripts/lib.sh"

scratch="$(mktemp -d)"
pair="$(pg_reachable_dir "$scratch/par")"
cleanup() {
  cluster_stop "$pair/standby"
  cluster_stop "$pair/primario"
  rm -rf "$pair" "$scratch"
}
trap cleanup EXIT

password="$VORDO_TEST_ADMIN_PASSWORD"
primary_port="$(free_port 55400)"
standby_port="$(free_port $((primary_port + 1)))"
# The shift's database: the test template's roles and data, loaded into the primary.
test_cluster() { PGPASSWORD="$password" "$@" -h "$VORDO_TEST_PGHOST" -p "$VORDO_TEST_PGPORT" -U "$VORDO_TEST_ADMIN_USER"; }
primary() { PGPASSWORD="$password" "$@" -h 127.0.0.1 -p "$primary_port" -U postgres; }
if ! cluster_pair "$pair" "$password" "$primary_port" "$standby_port"; then
  tail -n 20 "$pair"/*/server.log
  exit 1
fi
test_cluster pg_dumpall --roles-only | grep -v '^\(CREATE\|ALTER\) ROLE postgres' | primary psql -d postgres -qX >/dev/null
primary createdb -T template0 vordo
test_cluster pg_dump -d "${VORDO_TEST_TEMPLATE:-vordo_template}" | primary psql -d vordo -qX -v ON_ERROR_STOP=1 >/dev/null

status=0
VORDO_TURNO_ADMIN_PASSWORD="$password" VORDO_DB_PASSWORD="${VORDO_OPERADOR_PASSWORD:-operador}" PG_BIN="$PG_BIN" \
  "$turno" --stations 2 --minutes 1 --failover --server "127.0.0.1:$standby_port,127.0.0.1:$primary_port/vordo" \
  --primary-data "$pair/primario/data" --standby-data "$pair/standby/data" --admin-user postgres \
  --work-dir "$scratch/turno" | tee "$scratch/saida.txt" || status=$?
if [ "$status" -ne 0 ]; then
  # What the stations said, for the failure's report.
  for f in "$scratch"/turno/*/estacao-*/host.log; do
    [ -s "$f" ] && { echo "== $f"; tail -n 30 "$f"; }
  done
fi
exit "$status"
