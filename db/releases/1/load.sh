#!/usr/bin/env bash
# Builds the ERP database in an existing, empty database:
#   db/load.sh [--demo] DBNAME
# Connects with the caller's libpq settings (PGHOST, PGPORT, PGUSER: a superuser). Creates
# the cluster roles when missing, then runs every file of load-order.txt in order, each in
# one transaction; files under demo/ only with --demo. Stops at the first error.
# The login passwords come from VORDO_OPERADOR_PASSWORD and VORDO_SUPERVISOR_PASSWORD
# (default: the role's name).
set -euo pipefail

usage() { echo "usage: $0 [--demo] DBNAME" >&2; exit 2; }

demo=0
dbname=
for arg in "$@"; do
  case "$arg" in
    --demo) demo=1 ;;
    -h|--help) usage ;;
    -*) echo "$0: unknown option $arg" >&2; usage ;;
    *) [ -z "$dbname" ] || usage; dbname="$arg" ;;
  esac
done
[ -n "$dbname" ] || usage

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"

while IFS= read -r line || [ -n "$line" ]; do
  file="${line%%#*}"
  file="${file#"${file%%[![:space:]]*}"}"
  file="${file%"${file##*[![:space:]]}"}"
  [ -n "$file" ] || continue
  if [ "$demo" -eq 0 ] && [[ "$file" == demo/* ]]; then
    continue
  fi
  if [ ! -f "$here/$file" ]; then
    echo "$0: $file is listed in load-order.txt but does not exist" >&2
    exit 1
  fi
  # Query results (the demo's sequence settings) are of no interest; errors go to stderr.
  if ! psql -X -q -1 -v ON_ERROR_STOP=1 -d "$dbname" -f "$here/$file" >/dev/null; then
    echo "$0: loading $file into $dbname failed" >&2
    exit 1
  fi
done < "$here/load-order.txt"
