#!/usr/bin/env bash
# Scans labels at the running demo station: each argument is one label, sent by the simulated
# serial reader (COM2) that scripts/run started, as a real reader sends it.
#   tools/ler-etiqueta.sh 00010500            a demo box
#   tools/ler-etiqueta.sh 00010500 00010501   two boxes, one after the other
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../scripts/lib.sh"

[ $# -gt 0 ] || { echo "usage: $0 LABEL..." >&2; exit 2; }
control="$(pg_reachable_dir "${VORDO_STATE:-$REPO/.state}")/devices/leitor.cmd"
if [ ! -p "$control" ]; then
  echo "no demo station is reading labels ($control is missing): start scripts/run first" >&2
  exit 1
fi
for etiqueta in "$@"; do
  case "$etiqueta" in
    *[[:cntrl:]]*) echo "a label has no control characters: skipped" >&2; continue ;;
  esac
  printf 'label %s\n' "$etiqueta" > "$control"
done
