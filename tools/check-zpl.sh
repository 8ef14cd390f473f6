#!/usr/bin/env bash
# Renders printed labels with an independent ZPL renderer and reads their barcodes back: each
# label of the file (by default the demo printer's output, .state/etiquetas.zpl) becomes a PNG
# image, listed with the barcodes zbarimg decodes in it beside the data the label's barcode
# fields carry, and shown side by side in OUT_DIR/index.html.
#   tools/check-zpl.sh [FILE.zpl] [--out DIR]
# Installs what it needs: node, npm and zbar-tools with apt, the renderer (zpl-renderer-js, its
# version and checksum pinned by tools/zpl/package-lock.json) with npm ci.
# Exits 1 when a label's barcode cannot be decoded or decodes otherwise than its data.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../scripts/lib.sh"

file="" out=""
while [ $# -gt 0 ]; do
  case "$1" in
    --out) out="$2"; shift 2 ;;
    -h | --help) sed -n '2,9p' "${BASH_SOURCE[0]}" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) file="$1"; shift ;;
  esac
done
file="${file:-$(pg_reachable_dir "${VORDO_STATE:-$REPO/.state}")/etiquetas.zpl}"
[ -s "$file" ] || { echo "$file: no labels to render (the demo writes them when it weighs)" >&2; exit 1; }
out="${out:-$(mktemp -d "${TMPDIR:-/tmp}/vordo-zpl.XXXXXX")}"
mkdir -p "$out"

# Only what is missing: node and npm may come from elsewhere than Debian's packages.
PACKAGES=()
needed=()
command -v node >/dev/null || needed+=(nodejs)
command -v npm >/dev/null || needed+=(npm)
command -v zbarimg >/dev/null || needed+=(zbar-tools)
ensure_packages "${needed[@]}"
# The renderer is installed next to its lock file, or in the user's cache when the tools folder
# is read-only (an installed package).
zpl_dir="$REPO/tools/zpl"
if [ ! -w "$zpl_dir" ]; then
  cache="${XDG_CACHE_HOME:-$HOME/.cache}/vordo-desossa/zpl"
  mkdir -p "$cache"
  cp "$zpl_dir"/package.json "$zpl_dir"/package-lock.json "$zpl_dir"/render.cjs "$cache"/
  zpl_dir="$cache"
fi
if [ ! -d "$zpl_dir/node_modules/zpl-renderer-js" ]; then
  log "installing the ZPL renderer (npm ci in $zpl_dir)"
  (cd "$zpl_dir" && npm ci --no-audit --no-fund --silent >&2)
fi

html() { local t="${1//&/&amp;}"; t="${t//</&lt;}"; printf '%s' "${t//>/&gt;}"; }
sorted() { tr '\t' '\n' | sed '/^$/d' | LC_ALL=C sort | paste -sd' '; }

status=0
rows=""
while IFS=$'\t' read -r png expected; do
  decoded="$(zbarimg --quiet --raw "$png" 2>/dev/null | sorted || true)"
  expected="$(printf '%s' "$expected" | sorted)"
  if [ -z "$expected" ] && [ -z "$decoded" ]; then
    verdict="no barcode"
  elif [ "$decoded" = "$expected" ]; then
    verdict="ok"
  else
    verdict="DIFFERS"
    status=1
  fi
  printf '%s\tbarcode: %s\t(label data: %s)\t%s\n' "$(basename "$png")" "${decoded:-none decoded}" \
    "${expected:-none}" "$verdict"
  rows+="<tr><td><img src=\"$(basename "$png")\"></td><td>$(html "${decoded:-none decoded}")</td>"
  rows+="<td>$(html "${expected:-none}")</td><td>$verdict</td></tr>"
done < <(node "$zpl_dir/render.cjs" "$out" "$file")
printf '<!doctype html><meta charset="utf-8"><title>%s</title><table border="1">%s%s</table>\n' \
  "$(basename "$file")" "<tr><th>label</th><th>barcode decoded</th><th>label data</th><th></th></tr>" "$rows" \
  > "$out/index.html"
echo "images and index.html in $out"
exit "$status"
