#!/usr/bin/env bash
# Puts a chosen weight on the running demo's simulated scale (COM1), which scripts/run started:
# the box settles and stays on the scale until the next command.
#   tools/pesar.sh 66.001     a box of 66.001 kg (three decimals, as the demo scale sends them)
#   tools/pesar.sh 0          the scale emptied; it stays empty
#   tools/pesar.sh --cycle    random boxes of 8 to 30 kg again, as at the start
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../scripts/lib.sh"

case "${1:-}" in
  --cycle) command="cycle" ;;
  [0-9]*)
    [[ "$1" =~ ^[0-9]{1,3}(\.[0-9]{1,3})?$ ]] || { echo "$1: a weight in kg, at most 999.999" >&2; exit 2; }
    command="weight $1" ;;
  *) echo "usage: $0 KG | --cycle" >&2; exit 2 ;;
esac
control="$(pg_reachable_dir "${VORDO_STATE:-$REPO/.state}")/devices/balanca.cmd"
if [ ! -p "$control" ]; then
  echo "no demo scale is running ($control is missing): start scripts/run first" >&2
  exit 1
fi
printf '%s\n' "$command" > "$control"
