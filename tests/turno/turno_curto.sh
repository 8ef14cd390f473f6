#!/usr/bin/env bash
# Runs vordo_turno (its path is the argument) with two stations for one minute on a database
# copied from the test template, and fails when an invariant fails. Skipped without the test
# cluster that scripts/test starts.
set -euo pipefail
turno="$1"
if [ -z "${VORDO_TEST_PGPORT:-}" ]; then
  echo "no test database (run through scripts/test)"
  exit 77
fi
db="vordo_turno_$$"
admin() {
  PGPASSWORD="$VORDO_TEST_ADMIN_PASSWORD" psql -h "$VORDO_TEST_PGHOST" -p "$VORDO_TEST_PGPORT" \
    -U "$VORDO_TEST_ADMIN_USER" -d postgres -qAtX -v ON_ERROR_STOP=1 -c "$1" >/dev/null
}
admin "CREATE DATABASE $db TEMPLATE ${VORDO_TEST_TEMPLATE:-vordo_template}"
trap 'admin "DROP DATABASE IF EXISTS $db WITH (FORCE)"' EXIT
work="$(mktemp -d)"
trap 'admin "DROP DATABASE IF EXISTS $db WITH (FORCE)"; rm -rf "$work"' EXIT
status=0
VORDO_TURNO_ADMIN_PASSWORD="$VORDO_TEST_ADMIN_PASSWORD" VORDO_DB_PASSWORD="${VORDO_OPERADOR_PASSWORD:-operador}" \
  "$turno" --stations 2 --minutes 1 --server "$VORDO_TEST_PGHOST:$VORDO_TEST_PGPORT/$db" \
  --admin-user "$VORDO_TEST_ADMIN_USER" --work-dir "$work" || status=$?
if [ "$status" -ne 0 ]; then
  # What the stations said, for the failure's report.
  for f in "$work"/*/estacao-*/host.log; do
    [ -s "$f" ] && { echo "== $f"; tail -n 30 "$f"; }
  done
fi
exit "$status"
