#!/usr/bin/env bash
# What the line board costs while a simulated shift weighs and many pages watch it:
#   bench/painel.sh [--pages N] [--stations S] [--minutes M]      (50 pages, 8 stations, 2 minutes)
# Runs in the demo's private cluster (as scripts/run starts it) on a database of its own,
# vordo_painel_bench, made afresh from db/ with the demo data. Starts vordo_painel, opens N event
# streams on the shift's line and date (as N open pages do), runs tools/vordo_turno on the same
# database and prints: the notifications the database sent and the weighings written, the board's
# reads of the database, the events it wrote to the pages, and the server's CPU time as a share
# of one core over the shift.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../scripts/lib.sh"

pages=50 stations=8 minutes=2
while [ $# -gt 0 ]; do
  case "$1" in
    --pages) pages="$2"; shift 2 ;;
    --stations) stations="$2"; shift 2 ;;
    --minutes) minutes="$2"; shift 2 ;;
    *) echo "usage: $0 [--pages N] [--stations S] [--minutes M]" >&2; exit 2 ;;
  esac
done

ensure_packages
build
demo_database
db=vordo_painel_bench
psql -h "$DEMO_STATE/pg" -p "$DEMO_PORT" -U postgres -d postgres -qAtX \
  -c "DROP DATABASE IF EXISTS $db WITH (FORCE)" >/dev/null
load_database "$DEMO_STATE/pg" "$DEMO_PORT" "$db" --demo
sql() { psql -h "$DEMO_STATE/pg" -p "$DEMO_PORT" -U postgres -d "$db" -qAtX -c "$1"; }

work="$(mktemp -d "${TMPDIR:-/tmp}/vordo-painel-bench.XXXXXX")"
pids=()
cleanup() {
  local pid
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

port="$(free_port 8470)"
VORDO_PAINEL_PASSWORD="${VORDO_PAINEL_PASSWORD:-vordo_painel}" \
  "$BUILD_DIR/src/painel/vordo_painel" --server "127.0.0.1:$DEMO_PORT/$db" --port "$port" \
  >"$work/painel.out" 2>"$work/painel.err" &
painel=$!
pids+=("$painel")
for _ in $(seq 100); do grep -q http "$work/painel.out" 2>/dev/null && break; sleep 0.1; done
url="$(sed -n 's/^vordo_painel: //p' "$work/painel.out")"
log "board at $url, $pages pages"
for i in $(seq "$pages"); do
  curl -s -N "${url}eventos?linha=1" >"$work/pagina-$i.txt" &
  pids+=($!)
done
sleep 2

ticks() { awk '{print $14 + $15}' "/proc/$painel/stat"; }
hz="$(getconf CLK_TCK)"
max_id="$(sql "SELECT coalesce(max(id_pesagem_desossa), 0) FROM vordo_pec.pesagem_desossa")"
cpu0="$(ticks)"
t0="$(date +%s.%N)"
VORDO_TURNO_ADMIN_PASSWORD="$DEMO_ADMIN_PASSWORD" \
  VORDO_DB_PASSWORD="${VORDO_DB_PASSWORD:-${VORDO_OPERADOR_PASSWORD:-operador}}" \
  "$BUILD_DIR/tools/vordo_turno" --server "127.0.0.1:$DEMO_PORT/$db" --stations "$stations" --minutes "$minutes" \
  --work-dir "$work/turno" >"$work/turno.txt" 2>&1 || log "the shift reported a failure (see its figures below)"
t1="$(date +%s.%N)"
cpu1="$(ticks)"
kill -TERM "$painel"
wait "$painel" 2>/dev/null || true

written="$(sql "SELECT count(*) FROM vordo_pec.pesagem_desossa WHERE id_pesagem_desossa > $max_id")"
live="$(grep -c '^event: quadro' "$work/pagina-1.txt" || true)"
printf '\n== line board: %s pages, %s stations, %s minutes\n' "$pages" "$stations" "$minutes"
grep -E '^ +([0-9]+|station|total) |invariant holds|INVARIANT FAILED' "$work/turno.txt" || true
printf 'weighings of the shift still in the database (reversed ones are gone): %s\n' "$written"
sed -n 's/^vordo_painel: //p' "$work/painel.err"
printf 'events received by the first page: %s\n' "$live"
awk -v c0="$cpu0" -v c1="$cpu1" -v t0="$t0" -v t1="$t1" -v hz="$hz" 'BEGIN {
  cpu = (c1 - c0) / hz; wall = t1 - t0;
  printf "server CPU: %.2f s over %.1f s of shift = %.2f %% of one core\n", cpu, wall, 100 * cpu / wall }'
printf 'machine: %s cores, load %s\n' "$(nproc)" "$(cut -d' ' -f1-3 /proc/loadavg)"
