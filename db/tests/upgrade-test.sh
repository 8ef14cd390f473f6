#!/usr/bin/env bash
# The upgrade, tried on data: for each release kept under db/releases/, a database of that
# release with the demo data and VORDO_UPGRADE_WEIGHINGS weighings (100 000) is upgraded by
# db/upgrade.sh, then
#   - its schema equals a fresh db/load.sh --demo (pg_dump --schema-only, normalised);
#   - every row survived: the rows of every table that was there, and the weighings' count and
#     sum of weights per order, equal before and after;
#   - a second run finds nothing to do and changes nothing;
#   - a database newer than the files is refused and left as it was.
# Prints how long each upgrade took and how long its steps held their locks.
# Runs in the test cluster of scripts/test (VORDO_TEST_PGHOST, _PGPORT, _ADMIN_USER,
# _ADMIN_PASSWORD).
set -euo pipefail

db_dir="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
weighings="${VORDO_UPGRADE_WEIGHINGS:-100000}"
export PGHOST="${VORDO_TEST_PGHOST:?run through scripts/test}" PGPORT="${VORDO_TEST_PGPORT:?}"
export PGUSER="${VORDO_TEST_ADMIN_USER:-postgres}" PGPASSWORD="${VORDO_TEST_ADMIN_PASSWORD:-}"
export PGOPTIONS="-c client_min_messages=warning"

failures=0
fail() { echo "FAILED: $*" >&2; failures=$((failures + 1)); }
ok() { echo "ok: $*"; }
sql() { local db="$1"; shift; psql -X -q -A -t -v ON_ERROR_STOP=1 -d "$db" "$@"; }

scratch="$(mktemp -d)"
databases=()
cleanup() {
  local db
  for db in "${databases[@]}"; do
    psql -X -q -d postgres -c "DROP DATABASE IF EXISTS \"$db\" WITH (FORCE)" >/dev/null 2>&1 || true
  done
  rm -rf "$scratch"
}
trap cleanup EXIT

new_database() {
  local db="$1"
  databases+=("$db")
  psql -X -q -v ON_ERROR_STOP=1 -d postgres -c "DROP DATABASE IF EXISTS \"$db\" WITH (FORCE)" -c "CREATE DATABASE \"$db\"" >/dev/null
}

# The schema as pg_dump writes it, without comments, settings and the dump's random guard key, and with each table's columns
# and constraints sorted: a column that a change adds comes last in the table, where a fresh load
# may have it elsewhere.
normalised_schema() {
  pg_dump --schema-only --no-comments "$1" | awk '
    /^--/ || /^$/ || /^SET / || /^SELECT pg_catalog.set_config/ || /^\\(un)?restrict / { next }
    /^CREATE TABLE .*\($/ { print; inside = 1; n = 0; next }
    inside && /^\);?/ {
      cmd = "LC_ALL=C sort"
      for (i = 1; i <= n; i++) print lines[i] | cmd
      close(cmd); print; inside = 0; next
    }
    inside { sub(/,$/, ""); lines[++n] = $0; next }
    { print }'
}

# Every table's row count, and the weighings' count and weight per order.
rows() {
  sql "$1" <<'SQL'
SELECT format('%s.%s %s', table_schema, table_name,
              (xpath('/row/c/text()', query_to_xml(format('SELECT count(*) AS c FROM %I.%I', table_schema, table_name),
                                                   false, true, '')))[1]::text)
  FROM information_schema.tables
 WHERE table_type = 'BASE TABLE' AND (table_schema LIKE 'vordo%' OR table_schema LIKE 'pkg\_%')
 ORDER BY 1;
SELECT format('order %s: %s weighings, %s kg', id_ordem_producao, count(*), sum(peso))
  FROM vordo_pec.pesagem_desossa GROUP BY id_ordem_producao ORDER BY id_ordem_producao;
SQL
}

schema_version() { sql "$1" -c "SELECT max(versao) FROM vordo.versao_esquema"; }

current="$(bash -c 'source "$1/versao.sh"; schema_version "$1"' _ "$db_dir")"
fresh="upgrade_fresh_$$"
new_database "$fresh"
bash "$db_dir/load.sh" --demo "$fresh"
normalised_schema "$fresh" > "$scratch/fresh.schema"
[ "$(schema_version "$fresh")" = "$current" ] || fail "a fresh load records schema version $(schema_version "$fresh"), not $current"

releases=("$db_dir"/releases/*/)
[ -d "${releases[0]}" ] || { echo "FAILED: no release under $db_dir/releases" >&2; exit 1; }
for release in "${releases[@]}"; do
  name="$(basename "$release")"
  db="upgrade_from_${name}_$$"
  echo "== release $name with $weighings weighings"
  new_database "$db"
  SECONDS=0
  bash "$release/load.sh" --demo "$db"
  echo "release $name loaded in ${SECONDS} s"
  SECONDS=0
  sql "$db" -v quantidade="$weighings" -f "$db_dir/tests/pesagens-em-massa.sql" >/dev/null
  sql "$db" -c "VACUUM ANALYZE" >/dev/null
  echo "$weighings weighings written in ${SECONDS} s"
  rows "$db" > "$scratch/$name.before"
  echo "$(grep -c '^order ' "$scratch/$name.before") orders, $(sql "$db" -c "SELECT count(*) FROM vordo_pec.pesagem_desossa") weighings before the upgrade"

  if bash "$db_dir/upgrade.sh" "$db" | tee "$scratch/$name.upgrade"; then
    ok "release $name upgraded"
  else
    fail "the upgrade of release $name failed"
    continue
  fi
  [ "$(schema_version "$db")" = "$current" ] || fail "release $name upgraded to schema version $(schema_version "$db"), not $current"

  rows "$db" > "$scratch/$name.after"
  # Tables that the upgrade added are not compared; every table of before must be there unchanged.
  if missing="$(grep -vxF -f "$scratch/$name.after" "$scratch/$name.before")" && [ -n "$missing" ]; then
    fail "release $name: rows changed by the upgrade (before, then after):"
    printf '%s\n' "$missing" >&2
    grep -F -f <(printf '%s\n' "$missing" | cut -d' ' -f1-2) "$scratch/$name.after" >&2 || true
  else
    ok "release $name: every table's rows and every order's weighings and weight kept"
  fi

  normalised_schema "$db" > "$scratch/$name.schema"
  if diff -u "$scratch/fresh.schema" "$scratch/$name.schema" > "$scratch/$name.diff"; then
    ok "release $name: upgraded schema equals a fresh load"
  else
    fail "release $name: upgraded schema differs from a fresh load (- fresh, + upgraded):"
    cat "$scratch/$name.diff" >&2
  fi

  again="$(bash "$db_dir/upgrade.sh" "$db")"
  if [[ "$again" == *"nothing to do"* ]] && [ "$(rows "$db")" = "$(cat "$scratch/$name.after")" ] &&
    [ "$(normalised_schema "$db")" = "$(cat "$scratch/$name.schema")" ]; then
    ok "release $name: a second upgrade finds nothing to do and changes nothing"
  else
    fail "release $name: a second upgrade said \"$again\" or changed the database"
  fi
done

# A database of a later release is refused and left as it was.
sql "$fresh" -c "INSERT INTO vordo.versao_esquema (versao, descricao) VALUES ($current + 1, 'a later release')"
set +e
refusal="$(bash "$db_dir/upgrade.sh" "$fresh" 2>&1)"
status=$?
set -e
if [ "$status" -ne 0 ] && [[ "$refusal" == *"schema version $((current + 1)), newer than the $current"* ]] &&
  [ "$(schema_version "$fresh")" = "$((current + 1))" ]; then
  ok "a newer database is refused: $refusal"
else
  fail "a newer database was not refused (exit $status): $refusal"
fi

if [ "$failures" -ne 0 ]; then
  echo "$failures check(s) failed" >&2
  exit 1
fi
echo "upgrade test passed"
