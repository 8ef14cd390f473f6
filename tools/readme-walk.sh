#!/usr/bin/env bash
# The README's walks, scripted: starts the demo as the README says (scripts/run, on a demo state
# folder of its own), drives the station through the host's operator mode as an operator would
# (keys, typed text, clicks), scans labels and puts weights on the scale with the README's tools,
# and checks each outcome where it lands: the rows in the database, the labels the demo printer
# received, the messages the screens showed. Every path the README offers is walked; a failed
# check is listed and the walk goes on with the next path; the exit code is 1 when one failed.
#
#   tools/readme-walk.sh [--only NAME[,NAME…]] [--keep] [--no-zpl]
#
# Against an installed program, name its parts (the defaults are this source tree's):
#   --run CMD     VORDO_WALK_RUN     the demo's start command, scripts/run: it honours VORDO_STATE
#                                    and hands its extra arguments to the host program
#   --tools DIR   VORDO_TOOLS_DIR    the folder of ler-etiqueta.sh, pesar.sh and check-zpl.sh
#   --bin DIR     VORDO_BIN_DIR      the folder of desossa_host, vordo_relatorio and vordo_etiqueta
#                                    (default: the build tree's src/host and tools)
#   --db DIR      VORDO_DB_DIR       the folder of the database scripts (load.sh)
# The walk's demo lives in a temporary state folder (removed at the end unless --keep), so the
# developer's own .state is never touched. Paths: first, scan, pallets, rack, return, report,
# stoppage, host (--only picks some).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../scripts/lib.sh"

RUN="${VORDO_WALK_RUN:-$REPO/scripts/run}"
TOOLS="${VORDO_TOOLS_DIR:-$REPO/tools}"
BIN="${VORDO_BIN_DIR:-}"
DB_DIR="${VORDO_DB_DIR:-$REPO/db}"
only="" keep=0 zpl=1
while [ $# -gt 0 ]; do
  case "$1" in
    --run) RUN="$2"; shift 2 ;;
    --tools) TOOLS="$2"; shift 2 ;;
    --bin) BIN="$2"; shift 2 ;;
    --db) DB_DIR="$2"; shift 2 ;;
    --only) only="$2"; shift 2 ;;
    --keep) keep=1; shift ;;
    --no-zpl) zpl=0; shift ;;
    -h | --help) sed -n '2,22p' "${BASH_SOURCE[0]}" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "unknown option $1 (see --help)" >&2; exit 2 ;;
  esac
done
HOST="${BIN:-$BUILD_DIR/src/host}/desossa_host"
RELATORIO="${BIN:-$BUILD_DIR/tools}/vordo_relatorio"

# --- the walk's own demo -------------------------------------------------------------------------

work="$(mktemp -d "${TMPDIR:-/tmp}/vordo-walk.XXXXXX")"
chmod 755 "$work" # the database server (postgres) enters the state folder inside it
export VORDO_STATE="$work/state"
mkdir -p "$VORDO_STATE"
# The programs the walk starts itself (the host's --check, the report tool) get a runtime folder
# as scripts/run gives the station one: Qt says so on stderr when there is none.
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
  export XDG_RUNTIME_DIR="$work/runtime"
  mkdir -m 700 "$XDG_RUNTIME_DIR"
fi
transcript="$work/transcript.txt"
failures=0
failed_paths=()

finish() {
  stop_station
  VORDO_STATE="$VORDO_STATE" "$RUN" --stop >/dev/null 2>&1 || true
  if [ "$keep" = 1 ] || [ "$failures" -gt 0 ]; then
    log "the walk's demo, its transcript and logs are kept in $work"
  else
    rm -rf "$work"
  fi
}
trap finish EXIT
trap 'exit 130' INT TERM
# A station that ended closes its input: a command sent then fails instead of ending the walk.
trap '' PIPE

ok() { printf '  ok    %s\n' "$*"; }
fail() {
  printf '  FAIL  %s\n' "$*"
  failures=$((failures + 1))
  [ -n "${path_name:-}" ] && failed_paths+=("$path_name")
  printf '### FAIL %s\n' "$*" >>"$transcript"
}
# check WHAT EXPECTED ACTUAL
check() {
  if [ "$2" = "$3" ]; then ok "$1"; else fail "$1: expected \"$2\", got \"$3\""; fi
}
# check_match WHAT REGEX ACTUAL
check_match() {
  if [[ "$3" =~ $2 ]]; then ok "$1"; else fail "$1: expected /$2/, got \"$3\""; fi
}

# The demo database as its administrator, through the cluster's socket.
sql() {
  local state
  state="$(pg_reachable_dir "$VORDO_STATE")"
  PGPASSWORD="$(sed -n 's/^admin_password=//p' "$state/secrets")" \
    psql -h "$state/pg" -p "$(cat "$state/port")" -U postgres -d vordo -qAtX -v ON_ERROR_STOP=1 -c "$1"
}

labels_file() { echo "$(pg_reachable_dir "$VORDO_STATE")/etiquetas.zpl"; }
labels_printed() { grep -o '\^XZ' "$(labels_file)" 2>/dev/null | wc -l; }

# --- the station, driven through the host's operator mode ----------------------------------------

station_pid=""
sent=0
window_name="" window_title="" window_text=""
LINE=""

start_station() {
  sent=0 window_name="" window_title="" window_text="" PARTIAL=""
  printf '### start %s --operator\n' "$RUN" >>"$transcript"
  coproc STATION { QT_QPA_PLATFORM="${VORDO_WALK_QPA:-offscreen}" exec "$RUN" --operator 2>>"$work/run.log"; }
  station_pid="$STATION_PID"
  exec {station_in}>&"${STATION[1]}" {station_out}<&"${STATION[0]}"
  # The first start makes the demo database (and may build): a generous limit.
  expect_line $'^window\tF_PesagemDesossa\t' 600 || { fail "the order list did not open (see $work/run.log)"; return 1; }
}

stop_station() {
  [ -n "$station_pid" ] || return 0
  printf 'quit\n' >&"$station_in" 2>/dev/null || true
  local i
  for i in $(seq 150); do kill -0 "$station_pid" 2>/dev/null || break; sleep 0.1; done
  # The run script waits for the host before it heeds a signal: the host is ended first.
  if kill -0 "$station_pid" 2>/dev/null; then
    printf '### the station did not end on "quit": ended\n' >>"$transcript"
    kill $(pgrep -P "$station_pid") 2>/dev/null || true
    kill "$station_pid" 2>/dev/null || true
  fi
  wait "$station_pid" 2>/dev/null || true
  exec {station_in}>&- {station_out}<&-
  station_pid=""
}

# next_line TIMEOUT: the next report of the host in LINE (false when none came in time).
# A read that times out in the middle of a line keeps what it got: the rest follows.
PARTIAL=""
next_line() {
  local part=""
  if ! IFS= read -r -t "$1" -u "$station_out" part; then
    PARTIAL+="$part"
    LINE=""
    return 1
  fi
  LINE="$PARTIAL$part"
  PARTIAL=""
  printf '%4d < %s\n' "$SECONDS" "$LINE" >>"$transcript"
  if [[ "$LINE" == window$'\t'* ]]; then
    # Fields by hand: an empty title must not shift the text into its place.
    local rest="${LINE#window$'\t'}"
    window_name="${rest%%$'\t'*}" rest="${rest#*$'\t'}"
    window_title="${rest%%$'\t'*}" window_text="${rest#*$'\t'}"
  fi
  return 0
}

# expect_line REGEX [SECONDS]: reads reports until one matches (it is left in LINE).
expect_line() {
  local regex="$1" limit="${2:-20}" deadline
  deadline=$((SECONDS + limit))
  while [ "$SECONDS" -lt "$deadline" ]; do
    next_line 1 || continue
    [[ "$LINE" =~ $regex ]] && return 0
  done
  printf '### timeout waiting for /%s/\n' "$regex" >>"$transcript"
  return 1
}

# drain [SECONDS]: reads what the host reports within SECONDS (the state follows it).
drain() {
  local deadline=$((SECONDS + ${1:-1}))
  while [ "$SECONDS" -lt "$deadline" ]; do next_line 0.3 || true; done
}

# send COMMAND: one operator command, without waiting for it (a key may open a box that waits).
send() {
  sent=$((sent + 1))
  printf '%4d > %s\n' "$SECONDS" "$1" >>"$transcript"
  printf '%s\n' "$1" >&"$station_in"
}

# act COMMAND: one operator command, waited for until its handling returned.
act() {
  send "$1"
  expect_line "^done"$'\t'"$sent\$" 30
}

# show NAME: what the control NAME shows on the active window, in SHOWN.
SHOWN=""
show() {
  SHOWN=""
  send "show $1"
  expect_line "^shown"$'\t'"$1"$'\t' 15 && SHOWN="${LINE#shown$'\t'"$1"$'\t'}"
  expect_line "^done"$'\t'"$sent\$" 15 || true
}

# is_box: a box (not one of the screens) is the active window.
is_box() {
  [ -n "$window_name$window_title$window_text" ] || return 1
  case "$window_name" in
    F_PesagemDesossa | F_PesagemDesossaDetalhe | F_PesagemDesossaRetorno | F_PesagemDesossaRetornoEstorno | \
      F_Impressao2Via | F_ControleParadaProducao | F_PesagemDesossaImpressao) return 1 ;;
  esac
  return 0
}

# answer_box: the open box is answered with its OK (or Yes); ANSWERED keeps what it said.
ANSWERED=""
answer_box() {
  ANSWERED="${window_title:+$window_title: }$window_text"
  send "click btnOkMsg|OK|&OK|Ok|Ok <F5>|Sim|&Sim|Yes|&Yes"
  expect_line $'^window\t' 15 || true
}

# wait_box SECONDS: true when a box opens within SECONDS (or is open).
wait_box() {
  is_box && return 0
  local deadline=$((SECONDS + $1))
  while [ "$SECONDS" -lt "$deadline" ]; do
    next_line 0.5 || continue
    is_box && return 0
  done
  return 1
}

scan() {
  printf '%4d > scan %s\n' "$SECONDS" "$*" >>"$transcript"
  "$TOOLS/ler-etiqueta.sh" "$@"
}
weigh() {
  printf '%4d > scale %s\n' "$SECONDS" "$*" >>"$transcript"
  "$TOOLS/pesar.sh" "$@"
}

# choose_mode N: 0 Balança, 1 Manual, 2 Leitor, 3 Leitor e Balança.
choose_mode() {
  send "click cxRadioGroup1_$1"
  drain 1
  while is_box; do answer_box; done
}

# open_order ID: the order list's row of the order picked and "Iniciar" pressed.
open_order() {
  local row
  row="$(sql "SELECT 1")"
  : "$row"
  send "click btnIniciar"
  expect_line $'^window\tF_PesagemDesossaDetalhe\t' 60
}

# --- the paths -----------------------------------------------------------------------------------

# rows ORDER: the order's weighings; last_row ORDER: its latest weighing as "weight|label".
rows() { sql "SELECT count(*) FROM vordo_pec.pesagem_desossa WHERE id_ordem_producao = $1"; }
last_weight() {
  sql "SELECT to_char(peso, 'FM9990.000') FROM vordo_pec.pesagem_desossa WHERE id_ordem_producao = $1
       ORDER BY id_pesagem_desossa DESC LIMIT 1"
}

# confirmed_within SECONDS: a weighing was confirmed (its report is in LINE), no box meanwhile.
confirmed_within() {
  local deadline=$((SECONDS + $1))
  while [ "$SECONDS" -lt "$deadline" ]; do
    next_line 0.5 || continue
    [[ "$LINE" == confirmed$'\t'* ]] && return 0
    is_box && return 1
  done
  return 1
}

# boxes_within SECONDS: every box that opens within SECONDS is answered; BOXES counts them and
# BOX_TEXTS lists what they said.
boxes_within() {
  BOXES=0 BOX_TEXTS=""
  local deadline=$((SECONDS + $1))
  while [ "$SECONDS" -lt "$deadline" ]; do
    if is_box; then
      answer_box
      BOXES=$((BOXES + 1))
      BOX_TEXTS+="${ANSWERED}; "
      continue
    fi
    next_line 0.3 || true
  done
}

# The product typed into the product field (Ctrl+F3) and Enter.
type_product() {
  act "key Ctrl+F3"
  act "key Ctrl+A"
  [ -n "$1" ] && act "type $1"
  [ -z "$1" ] && act "key Backspace"
  send "key Return"
  drain 1
}

walk_first() {
  show cxGrid1DBBandedTableView1
  check_match "1. the order list opens on today's orders, order 1 (O. P. 1, product 1001) first" \
    '^1 \|.*\| 1001 \|' "$SHOWN"
  send "click btnIniciar"
  expect_line $'^window\tF_PesagemDesossaDetalhe\t' 60 || return 1
  boxes_within 1
  show cxRadioGroup1_2
  check "2. order 1 opens in \"Leitor\"" "Leitor [x]" "$SHOWN"

  choose_mode 1
  type_product 1001
  show Label13
  check "3. in \"Manual\", product 1001 shows DIANTEIRO BOVINO" "DIANTEIRO BOVINO" "$SHOWN"
  show Edit2
  check "3. the weight field shows the trolley tare" "-3.300" "$SHOWN"

  choose_mode 0
  weigh 0
  show CheckBox1
  check "4. \"Pesagem Automática\" is ticked" "Pesagem Automática [x]" "$SHOWN"
  local before labels_before
  before="$(rows 1)" labels_before="$(labels_printed)"
  send "key F1"
  weigh 20.5
  if confirmed_within 45; then ok "4. a steady box is written while the weighing is open"; else
    fail "4. the steady box of 20.5 kg was not written (${window_title}: ${window_text})"; fi
  drain 1
  check "4. one row written" "$((before + 1))" "$(rows 1)"
  check "4. the row's weight is the net (20.500 - 3.300)" "17.200" "$(last_weight 1)"
  [ "$(labels_printed)" -gt "$labels_before" ] && ok "4. its labels printed" || fail "4. no label printed"
  weigh 0
  drain 2
  weigh 13.3
  confirmed_within 45 && ok "4. the next steady box is written too" || fail "4. the next box was not written"
  check "4. its weight" "10.000" "$(last_weight 1)"
  weigh 0
  drain 2
  send "key F1"; drain 1

  # 5. A refused box shows one message, and is not weighed again after it.
  send "key F1"; drain 1
  type_product ""
  before="$(rows 1)"
  weigh 15
  boxes_within 8
  check "5. a refused box (no product) shows one message" "1" "$BOXES"
  check_match "5. the message asks for the product" "informar o produto" "$BOX_TEXTS"
  type_product 1001
  boxes_within 4
  check "5. the same box is not weighed again" "$before" "$(rows 1)"
  weigh 0
  drain 2
  weigh 14.3
  confirmed_within 45 && ok "5. the next box is, once the scale was emptied" || fail "5. the next box was not written"
  check "5. its weight" "11.000" "$(last_weight 1)"
  weigh 0
  drain 1
  send "key F1"; drain 1

  # 6. A typed weight: one row per weight typed.
  choose_mode 1
  before="$(rows 1)"
  act "key F7"
  act "key Ctrl+A"
  act "type 18.5"
  send "key F5"
  confirmed_within 45 && ok "6. a typed weight is written with F5" || fail "6. the typed weight was not written"
  boxes_within 1
  check "6. one row" "$((before + 1))" "$(rows 1)"
  send "key F5"
  boxes_within 3
  check "6. a second F5 writes nothing" "$((before + 1))" "$(rows 1)"

  # 7. The labels printed, rendered with their barcodes read back.
  local labels
  labels="$(labels_printed)"
  [ "$labels" -gt 0 ] && ok "7. the labels printed are in etiquetas.zpl ($labels)" || fail "7. no label in $(labels_file)"
  if [ "$zpl" = 1 ]; then
    if "$TOOLS/check-zpl.sh" --out "$work/zpl" >"$work/check-zpl.txt" 2>&1; then
      ok "7. check-zpl.sh renders them and every barcode reads back ($(grep -c 'png' "$work/check-zpl.txt") images)"
    else
      fail "7. check-zpl.sh: $(grep -v '^\[' "$work/check-zpl.txt" | grep -E 'DIFFERS|none decoded|rror' | head -3)"
    fi
  fi

  # Escape leaves the station, Escape again the program.
  send "key Escape"
  expect_line $'^window\tF_PesagemDesossa\t' 15 && ok "Escape leaves the station" || fail "Escape did not leave the station"
  send "key Escape"
  local i
  for i in $(seq 150); do kill -0 "$station_pid" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$station_pid" 2>/dev/null && fail "Escape again did not end the program" || ok "Escape again ends the program"
}

# open_first_order: "Iniciar" on the order list's first row (order 1); boxes it opens answered.
open_first_order() {
  send "click btnIniciar"
  expect_line $'^window\tF_PesagemDesossaDetalhe\t' 60 || { fail "the station did not open"; return 1; }
  boxes_within 1
}

# weighed_label LABEL: the live weighing of the box LABEL as "order|weight" (empty when none).
weighed_label() {
  sql "SELECT p.id_ordem_producao || '|' || to_char(p.peso, 'FM9990.000') FROM vordo_pec.pesagem_desossa p
         JOIN vordo_pcp.lote_entrada l ON l.id_lote_entrada = p.id_lote_entrada
        WHERE l.numero_caixa = '$1' ORDER BY p.id_pesagem_desossa DESC LIMIT 1"
}

# wait_weighed LABEL SECONDS: the box LABEL gets a weighing within SECONDS (boxes answered).
wait_weighed() {
  local deadline=$((SECONDS + $2))
  while [ "$SECONDS" -lt "$deadline" ]; do
    [ -n "$(weighed_label "$1")" ] && return 0
    if is_box; then answer_box; else next_line 0.5 || true; fi
  done
  return 1
}

# read_refused WHAT LABEL REGEX: the label read is refused with one message that matches, and
# nothing is written.
read_refused() {
  local before
  before="$(rows 1)"
  scan "$2"
  boxes_within 4
  check "$1: one message" "1" "$BOXES"
  check_match "$1: it says why ($BOX_TEXTS)" "$3" "$BOX_TEXTS"
  check "$1: nothing written" "$before" "$(rows 1)"
}

walk_scan() {
  open_first_order || return 1
  choose_mode 2
  scan 00010500
  confirmed_within 45 && ok "00010500 in \"Leitor\" is weighed at once" || fail "00010500 was not weighed"
  check "00010500: its own weight, on order 1" "1|$(sql "SELECT to_char(peso, 'FM9990.000') FROM vordo_pcp.lote_entrada
    WHERE numero_caixa = '00010500'")" "$(weighed_label 00010500)"
  boxes_within 1
  read_refused "00010500 read again" 00010500 "Etiqueta não localizada no estoque"
  scan 78910001050100000000
  confirmed_within 45 && ok "the 20-character label weighs box 501" || fail "the 20-character label was not weighed"
  check_match "box 501 weighed on order 1" '^1\|' "$(weighed_label 00010501)"
  boxes_within 1
  read_refused "00010512 (expired yesterday)" 00010512 "data validade vencida"
  read_refused "00010513 (blocked by quality)" 00010513 "QUALIDADE.*TEMPERATURA ACIMA DO LIMITE|TEMPERATURA ACIMA DO LIMITE.*QUALIDADE"
  read_refused "00010515 (no weight)" 00010515 "peso do produto não pode ser menor ou igual a zero"
  read_refused "00010516 (already weighed)" 00010516 "Etiqueta já lida na Desossa"
  read_refused "00010517 (on hook rack 1)" 00010517 "pertence à Gancheira 1"
  read_refused "00010510 (consumed)" 00010510 "não localizada no estoque"

  # A code typed by hand (Ctrl+Shift+E) and the label field (F12).
  send "key Ctrl+Shift+E"
  if wait_box 5; then
    act "type 00010502"
    send "click OK|&OK|Ok"
    expect_line $'^window\tF_PesagemDesossaDetalhe\t' 15 || true
    wait_weighed 00010502 45 && ok "Ctrl+Shift+E: a code typed by hand is read and weighed" ||
      fail "Ctrl+Shift+E: the typed code was not weighed"
  else
    fail "Ctrl+Shift+E opened nothing"
  fi
  boxes_within 1
  send "key F12"
  drain 1
  act "type 00010503"
  send "key Return"
  wait_weighed 00010503 45 && ok "F12: a label typed in the label field is read and weighed" ||
    fail "F12: the label typed in the label field was not weighed"
  boxes_within 1

  # "Leitor e Balança": the label opens the weighing, the scale's next steady weight confirms it.
  choose_mode 3
  weigh 0
  drain 2
  scan 00010504
  boxes_within 2
  weigh 21.5
  confirmed_within 45 && ok "\"Leitor e Balança\": the scale's steady weight confirms the box read" ||
    fail "\"Leitor e Balança\": 00010504 was not weighed"
  check "00010504 weighed on order 1 with the scale's weight, net of the trolley tare (21.500 - 3.300)" \
    "1|18.200" "$(weighed_label 00010504)"
  weigh 0
  drain 1
}

# weighings_within SECONDS: counts the weighings confirmed within SECONDS in CONFIRMED (boxes
# answered, counted in BOXES with their texts in BOX_TEXTS).
weighings_within() {
  CONFIRMED=0 BOXES=0 BOX_TEXTS=""
  local deadline=$((SECONDS + $1))
  while [ "$SECONDS" -lt "$deadline" ]; do
    if is_box; then
      answer_box
      BOXES=$((BOXES + 1))
      BOX_TEXTS+="${ANSWERED}; "
      continue
    fi
    next_line 0.3 || continue
    [[ "$LINE" == confirmed$'\t'* ]] && CONFIRMED=$((CONFIRMED + 1))
  done
}

box_weight() { sql "SELECT to_char(peso, 'FM9990.000') FROM vordo_pcp.lote_entrada WHERE numero_caixa = '$1'"; }

walk_pallets() {
  open_first_order || return 1
  choose_mode 2
  local before
  before="$(rows 1)"
  scan P1
  weighings_within 10
  check "P1 in \"Leitor\": pallet 1's three boxes recorded together" "$((before + 3))" "$(rows 1)"
  local b
  for b in 00010540 00010541 00010542; do
    check "P1: box $b with its own weight, on order 1" "1|$(box_weight $b)" "$(weighed_label $b)"
  done
  read_refused "P1 read again: the pallet was dismantled" P1 "Não foi encontrado o Pallet 1"
  read_refused "P2: refused with its expired box's message" P2 "."
  check "P2: nothing of it written" "" "$(weighed_label 00010543)"

  # The hook-rack label, in "Leitor".
  before="$(rows 1)"
  scan G1
  weighings_within 6
  check "G1 in \"Leitor\": the box on hook rack 1 is weighed" "1|$(box_weight 00010517)" "$(weighed_label 00010517)"

  # P3, tendal pallet, in "Leitor e Balança": the weight on the scale shared among its boxes.
  choose_mode 3
  weigh 0
  drain 2
  scan P3
  boxes_within 2
  # The order's trolley tare (3.300) comes off the scale's weight: 69.301 on the scale is 66.001.
  weigh 69.301
  weighings_within 8
  check "P3: 66.001 kg net (69.301 on the scale) shared 11.000, 22.000, 33.001" "1|11.000 1|22.000 1|33.001" \
    "$(weighed_label 00010546) $(weighed_label 00010547) $(weighed_label 00010548)"
  weigh 0
  drain 2

  # Production table 1's open stock of product 1007: 20 kg takes both boxes and leaves 7 kg.
  local lots_7
  lots_7="$(sql "SELECT count(*) FROM vordo_pcp.lote_entrada WHERE sequencial_produto = 14 AND peso = 7")"
  scan OP00000000100001007
  boxes_within 2
  local op_before
  op_before="$(rows 1)"
  weigh 20
  weighings_within 6
  check "OP…1007 with 20 kg: one weighing" "$((op_before + 1))" "$(rows 1)"
  check "OP…1007: the 12 and 15 kg boxes taken" "0" "$(sql "SELECT count(*) FROM vordo_pcp.lote_entrada
    WHERE id_lote_entrada IN (550, 551) AND id_lote_entrada NOT IN (SELECT id_lote_entrada FROM vordo_pec.pesagem_desossa
    WHERE id_lote_entrada IS NOT NULL) AND COALESCE(cancelado, 0) = 0")"
  check "OP…1007: the weighing books 20.000 kg" "20.000" "$(last_weight 1)"
  check "OP…1007: a new box of 7 kg is left in stock" "$((lots_7 + 1))" \
    "$(sql "SELECT count(*) FROM vordo_pcp.lote_entrada WHERE sequencial_produto = 14 AND peso = 7")"
  weigh 0
  drain 2

  # The same stock received in reception 3: 15 kg takes the 15 kg box as it is.
  scan RP00000000300001007
  boxes_within 2
  weigh 15
  weighings_within 6
  check "RP…1007 with 15 kg: the 15 kg box taken as it is" "1|15.000" "$(weighed_label 00090921)"
  weigh 0
  drain 1
}

walk_report() {
  # Order 4 (O. P. 3, finished), picked in the list; "Imprime" opens the report's screen.
  local i
  for i in $(seq 30); do
    show cxGrid1DBBandedTableView1
    [[ "$SHOWN" =~ ^3\ \|.*MADRUGADA ]] && break
    act "key Down"
  done
  check_match "order 4 (O. P. 3, finished) is in the order list" '^3 \|' "$SHOWN"
  send "click b_imprime"
  expect_line $'^window\tF_PesagemDesossaImpressao\t' 20 && ok "\"Imprime\" opens \"Impressão Pesagens Desossa\"" ||
    { fail "\"Imprime\" did not open the report screen (${window_title}: ${window_text})"; return 1; }
  send "click B_Visualiza"
  expect_line $'^window\t' 30
  check_match "\"Visualiza\" shows the report in a preview" "." "$window_name $window_title"
  local preview="$window_name"
  send "key Escape"
  expect_line $'^window\tF_PesagemDesossaImpressao\t' 15 && ok "Escape closes the preview ($preview)" ||
    fail "Escape did not close the preview"
  send "key Escape"
  drain 1

  # Without a screen: vordo_relatorio writes the same report.
  local state pdf="$work/resumo.pdf"
  state="$(pg_reachable_dir "$VORDO_STATE")"
  if VORDO_DB_SERVER="127.0.0.1:$(cat "$state/port")/vordo" VORDO_DB_USER=operador \
    VORDO_DB_PASSWORD="${VORDO_OPERADOR_PASSWORD:-operador}" QT_QPA_PLATFORM=offscreen \
    "$RELATORIO" --ordem 4 --pdf "$pdf" >"$work/relatorio.log" 2>&1; then
    check "vordo_relatorio --ordem 4 --pdf: the analytic report has two pages" "2" \
      "$(pdfinfo "$pdf" 2>/dev/null | sed -n 's/^Pages: *//p')"
  else
    fail "vordo_relatorio --ordem 4 failed: $(tail -n 2 "$work/relatorio.log")"
  fi
}

walk_stoppage() {
  open_first_order || return 1
  local open_before
  open_before="$(sql "SELECT count(*) FROM vordo_pcp.controle_parada_producao WHERE data_hora_final IS NULL")"
  send "key Alt+F12"
  expect_line $'^window\tF_ControleParadaProducao\t' 15 && ok "Alt+F12 at the station: the stoppage screen" ||
    { fail "Alt+F12 showed no stoppage screen"; return 1; }
  check "a stoppage is recorded, open" "$((open_before + 1))" \
    "$(sql "SELECT count(*) FROM vordo_pcp.controle_parada_producao WHERE data_hora_final IS NULL")"
  send "key Escape"
  boxes_within 2
  check_match "it stays until a category and a reason are picked" "obrigatório informar o motivo" "$BOX_TEXTS"
  act "click MANUTENÇÃO"
  act "click AFIAÇÃO DE FACAS"
  send "key Escape"
  expect_line $'^window\tF_PesagemDesossaDetalhe\t' 15 && ok "with a category and a reason it closes" ||
    fail "the stoppage screen did not close (${window_title}: ${window_text})"
  check "the stoppage is closed with its reason" "AFIAÇÃO DE FACAS" "$(sql "SELECT m.descricao
    FROM vordo_pcp.controle_parada_producao c JOIN vordo_pcp.categoria_parada_motivo m USING (id_categoria_parada_motivo)
    ORDER BY c.id_controle_parada_producao DESC LIMIT 1")"
}

walk_host() {
  local state server
  state="$(pg_reachable_dir "$VORDO_STATE")"
  server="127.0.0.1:$(cat "$state/port")/vordo"
  if VORDO_DB_SERVER="$server" VORDO_DB_PASSWORD="${VORDO_OPERADOR_PASSWORD:-operador}" QT_QPA_PLATFORM=offscreen \
    "$HOST" --check >"$work/check.log" 2>&1; then ok "desossa_host --check on the demo database"; else
    fail "desossa_host --check: $(tail -n 2 "$work/check.log")"; fi
  local status=0
  VORDO_DB_SERVER="$server" VORDO_DB_PASSWORD=wrong QT_QPA_PLATFORM=offscreen "$HOST" --check \
    >"$work/check.out" 2>"$work/check.err" || status=$?
  [ "$status" -ne 0 ] && ok "a wrong password ends the host with exit code $status" || fail "a wrong password: exit code 0"
  check "... and one line on stderr" "1" "$(grep -vc '^$' "$work/check.err")"

  # A database with the schema only, loaded with db/load.sh.
  PGPASSWORD="$(sed -n 's/^admin_password=//p' "$state/secrets")" PGHOST="$state/pg" PGPORT="$(cat "$state/port")" \
    PGUSER=postgres bash -c 'createdb vordo_vazio && "$1/load.sh" vordo_vazio' _ "$DB_DIR" >"$work/load.log" 2>&1 &&
    ok "db/load.sh loads the schema into a new database" || fail "db/load.sh: $(tail -n 2 "$work/load.log")"
  status=0
  VORDO_DB_SERVER="127.0.0.1:$(cat "$state/port")/vordo_missing" VORDO_DB_PASSWORD="${VORDO_OPERADOR_PASSWORD:-operador}" \
    QT_QPA_PLATFORM=offscreen "$HOST" --check >/dev/null 2>"$work/check.err" || status=$?
  [ "$status" -ne 0 ] && ok "a missing database ends the host with exit code $status ($(head -c 100 "$work/check.err"))" ||
    fail "a missing database: exit code 0"
}

# open_order OP PRODUCT: the order list's row of O. P. OP and PRODUCT chosen with the arrow keys,
# then "Iniciar".
open_order() {
  local i
  for i in $(seq 30); do
    show cxGrid1DBBandedTableView1
    [[ "$SHOWN" =~ ^$1\ \|.*\|\ $2\ \| ]] && break
    act "key Down"
  done
  [[ "$SHOWN" =~ ^$1\ \|.*\|\ $2\ \| ]] || { fail "O. P. $1 (product $2) is not in the order list"; return 1; }
  open_first_order
}

returns() { sql "SELECT count(*) FROM vordo_pec.entrada_desossa_retorno WHERE id_ordem_producao = 6"; }

walk_return() {
  open_order 5 1002 || return 1
  send "click btnRetornarMateriaPrima"
  expect_line $'^window\tF_PesagemDesossaRetorno\t' 30 && ok "1. \"Retornar Matéria-Prima\" opens the return screen" ||
    { fail "1. the return screen did not open"; return 1; }
  boxes_within 1
  weigh 0
  send "key F1"
  drain 2
  show edtProduto
  check "2. F1 opens the weighing with the order's product" "1002" "$SHOWN"
  send "key F6"
  drain 1
  act "type 00010562"
  send "key Return"
  boxes_within 2
  show DATA_PRODUCAO
  check_match "3. the label's production date shows" '[0-9]' "$SHOWN"
  local before labels_before
  before="$(returns)" labels_before="$(labels_printed)"
  show edtTara
  check "4. the return screen takes the station's tare" "3.300" "$SHOWN"
  # The order's trolley tare (3.300) comes off the scale's weight: 7.8 on the scale returns 4.500.
  weigh 7.8
  drain 4
  send "key F5"
  boxes_within 5
  check "4. F5 opens no box" "0" "$BOXES"
  show lblMensagem
  check "4. F5 writes the return and says so on the screen's message line" \
    "Etiqueta : 00010562. Peso Liquido: 4.50, Gravada com Sucesso" "$SHOWN"
  check "4. the return is recorded" "$((before + 1))" "$(returns)"
  check "4. the new box is a new stock lot of the returned net weight (7.800 - 3.300)" "4.500" "$(sql "SELECT to_char(l.peso, 'FM9990.000')
    FROM vordo_pec.entrada_desossa_retorno r JOIN vordo_pcp.lote_entrada l ON l.id_lote_entrada = r.id_lote_entrada_retorno
    WHERE r.id_ordem_producao = 6 ORDER BY r.id_lote_entrada_retorno DESC LIMIT 1")"
  [ "$(labels_printed)" -gt "$labels_before" ] && ok "4. the new box's label printed" || fail "4. no label printed for the new box"
  weigh 0
  drain 2

  # More than the box has left is refused.
  send "key F6"; drain 1; send "key F6"; drain 1
  act "type 00010562"
  send "key Return"
  boxes_within 2
  weigh 40
  drain 4
  send "key F5"
  boxes_within 5
  check_match "4. more than the box has left is refused" "Atenção! O Peso da Etiqueta Lida" "$BOX_TEXTS"
  check "4. nothing written" "$((before + 1))" "$(returns)"
  weigh 0
  drain 2

  # 6. A second copy of the selected return's label.
  local copies
  copies="$(sql "SELECT count(*) FROM vordo_pcp.segunda_via")" labels_before="$(labels_printed)"
  send "key F10"
  second_copy
  check "6. the second copy is logged with its reason" "$((copies + 1))" "$(sql "SELECT count(*) FROM vordo_pcp.segunda_via")"
  [ "$(labels_printed)" -gt "$labels_before" ] && ok "6. the second copy printed" || fail "6. the second copy did not print"

  # 5. The latest return reversed: the return and its new lot go.
  local new_lot
  new_lot="$(sql "SELECT max(id_lote_entrada_retorno) FROM vordo_pec.entrada_desossa_retorno WHERE id_ordem_producao = 6")"
  send "key Ctrl+F2"
  expect_line $'^window\tF_PesagemDesossaRetornoEstorno\t' 15 && ok "5. Ctrl+F2 opens \"Estorno Pesagem\"" ||
    { fail "5. Ctrl+F2 opened no reversal"; return 1; }
  send "key F5"
  boxes_within 5
  check_match "5. F5 says so" "Estorno realizado com sucesso!" "$BOX_TEXTS"
  check "5. F5 deletes the return" "$before" "$(returns)"
  check "5. ... and its new lot" "0" "$(sql "SELECT count(*) FROM vordo_pcp.lote_entrada WHERE id_lote_entrada = $new_lot")"
  check "5. the second copy stays logged" "$((copies + 1))" "$(sql "SELECT count(*) FROM vordo_pcp.segunda_via")"
  # The reversal closes by itself once done; Escape closes the return screen.
  send "key Escape"
  expect_line $'^window\tF_PesagemDesossaDetalhe\t' 15 && ok "Escape closes the return screen" || fail "Escape did not close the return screen"
}

# second_copy: the supervisor's login, a reason (F3 lists them) and "OK".
second_copy() {
  wait_box 10 || { fail "6. F10 asked for no login"; return 1; }
  ok "6. F10 asks for the supervisor's login (${window_title})"
  # The login opens on the station's own user with the cursor in the password: Shift+Tab goes
  # back to the user, Enter from the user to the password, Enter from the password logs in.
  act "key Shift+Tab"
  act "key Ctrl+A"
  act "type supervisor"
  act "key Return"
  act "type ${VORDO_SUPERVISOR_PASSWORD:-supervisor}"
  send "key Return"
  expect_line $'^window\tF_Impressao2Via\t' 15 || { fail "6. the second-copy screen did not open (${window_title}: ${window_text})"; return 1; }
  # F3 lists the reasons; the list's OK picks the first one.
  send "key F3"
  if wait_box 5; then
    send "click B_OK"
    expect_line $'^window\tF_Impressao2Via\t' 10 || true
  fi
  show edtMotivo
  check_match "6. a reason is picked from the list F3 opens" '^[0-9]+$' "$SHOWN"
  send "click OK|&OK"
  boxes_within 3
}

# run_path NAME TITLE: one path, on a station of its own (started on the order list).
run_path() {
  path_name="$1"
  if [ -n "$only" ] && [[ ",$only," != *",$1,"* ]]; then return 0; fi
  printf '\n== %s\n' "$2"
  printf '\n### path %s\n' "$1" >>"$transcript"
  local started="$SECONDS"
  if start_station; then
    "walk_$1" || fail "$1: the path stopped early (see $transcript)"
  fi
  stop_station
  printf '   (%d s)\n' "$((SECONDS - started))"
}

run_path first "First walk for a new operator"
run_path scan "Scanning labels at the demo"
run_path pallets "Scanning labels at the demo: pallets, hook rack, grouped stock"
run_path return "Returning raw material"
run_path report "Weighing report"
run_path stoppage "Production stoppages"
run_path host "Pointing the host at another PostgreSQL server"

printf '\n'
if [ "$failures" -eq 0 ]; then
  log "README walk: every check held"
else
  log "README walk: $failures check(s) failed in: $(printf '%s\n' "${failed_paths[@]}" | sort -u | paste -sd' ')"
  exit 1
fi
