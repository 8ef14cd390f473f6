#!/usr/bin/env bash
# The demo's basic path, walked on the installed package only (packaging/ci-package.sh runs it):
# vordo-desossa-demo starts the station
# on its private database with the simulated devices; through the host's operator mode the order
# list opens, order 1 is started ("Iniciar") and opens in "Leitor"; a box label read by the
# simulated reader is weighed at once; the weighing's row is in the database and its labels
# reached the simulated label printer. Needs VORDO_STATE: the demo's state folder, one that the
# database server's user can enter.
#   demo-walk.sh
set -euo pipefail
: "${VORDO_STATE:?the demo state folder}"

log() { printf '[walk] %s\n' "$*" >&2; }
fail() { log "FAILED: $*"; exit 1; }

work="$(mktemp -d)"
chmod 755 "$work"
export TMPDIR="$work"
coproc STATION { QT_QPA_PLATFORM=offscreen exec vordo-desossa-demo --operator 2>"$work/demo.log"; }
station_pid="$STATION_PID"
exec {station_in}>&"${STATION[1]}" {station_out}<&"${STATION[0]}"
finish() {
  printf 'quit\n' >&"$station_in" 2>/dev/null || true
  local i
  for i in $(seq 100); do kill -0 "$station_pid" 2>/dev/null || break; sleep 0.1; done
  kill "$station_pid" 2>/dev/null || true
  vordo-desossa-demo --stop >/dev/null 2>&1 || true
  rm -rf "$work"
}
trap finish EXIT

# expect REGEX SECONDS: reads the host's reports until one matches.
expect() {
  local deadline=$((SECONDS + $2)) line
  while [ "$SECONDS" -lt "$deadline" ]; do
    IFS= read -r -t 1 -u "$station_out" line || continue
    printf '< %s\n' "$line" >>"$work/transcript"
    [[ "$line" =~ $1 ]] && return 0
  done
  cat "$work/demo.log" "$work/transcript" >&2 2>/dev/null || true
  return 1
}

# The demo's database, as its administrator (VORDO_STATE is a folder the server's user can enter).
state_sql() {
  PGPASSWORD="$(sed -n 's/^admin_password=//p' "$VORDO_STATE/secrets")" \
    psql -h 127.0.0.1 -p "$(cat "$VORDO_STATE/port")" -U postgres -d vordo -qAtX -v ON_ERROR_STOP=1 -c "$1"
}

expect $'^window\tF_PesagemDesossa\t' 300 || fail "the order list did not open"
log "the order list opened"
printf 'click btnIniciar\n' >&"$station_in"
expect $'^window\tF_PesagemDesossaDetalhe\t' 60 || fail "order 1 did not open"
log "order 1 opened at the weighing station"
before="$(state_sql "SELECT count(*) FROM vordo_pec.pesagem_desossa WHERE id_ordem_producao = 1")"

reader=""
for candidate in "$VORDO_STATE"/devices/leitor.cmd "$work"/vordo-demo.*/devices/leitor.cmd; do
  [ -p "$candidate" ] && reader="$candidate" && break
done
[ -n "$reader" ] || fail "the simulated reader's control pipe was not found"
printf 'label 00010500\n' >"$reader"
expect $'^confirmed\t' 60 || fail "the box 00010500 read in \"Leitor\" was not weighed"
log "box 00010500 weighed: ${BASH_REMATCH[0]:-confirmed}"

after="$(state_sql "SELECT count(*) FROM vordo_pec.pesagem_desossa WHERE id_ordem_producao = 1")"
[ "$after" -eq $((before + 1)) ] || fail "order 1 has $after weighings, not $((before + 1))"
label="$(state_sql "SELECT etiqueta_rastreabilidade FROM vordo_pec.pesagem_desossa WHERE id_ordem_producao = 1
                    ORDER BY id_pesagem_desossa DESC LIMIT 1")"
[ "$label" = 00010500 ] || fail "the last weighing of order 1 names label \"$label\", not 00010500"
labels="$VORDO_STATE/etiquetas.zpl"
grep -q '\^XZ' "$labels" 2>/dev/null || fail "no label reached the simulated printer"
log "its row is in the database and $(grep -o '\^XZ' "$labels" | wc -l) label(s) reached the printer"
echo "demo walk: 1 passed, 0 failed"
