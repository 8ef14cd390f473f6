#!/usr/bin/env bash
# Checks the demo's label layouts with an independent ZPL renderer: makes one label of each
# with vordo_etiqueta, renders them to PNG (zpl-renderer-js from npm, under tools/zpl) and
# decodes their barcodes with zbarimg. Needs node/npm, zbar-tools and a database with the demo
# (VORDO_DB_SERVER, VORDO_DB_USER, VORDO_DB_PASSWORD as for the host program).
#   tools/check-zpl.sh [OUT_DIR]
set -euo pipefail
repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
etiqueta="${VORDO_BUILD_DIR:-$repo/build}/tools/vordo_etiqueta"
out="${1:-$(mktemp -d /tmp/vordo-zpl.XXXXXX)}"
mkdir -p "$out"

[ -d "$repo/tools/zpl/node_modules" ] || (cd "$repo/tools/zpl" && npm install --no-audit --no-fund --silent)

"$etiqueta" --layout 1 --param ID_PESAGEM_DESOSSA="${PESAGEM:-3}" > "$out/linha.zpl"
"$etiqueta" --layout 4 --param DATA_PRODUCAO="$(date +%F)" --param DATA_ABATE="$(date -d yesterday +%F)" \
  --param LOTE=0042 --param DIA=3 > "$out/destino.zpl"
"$etiqueta" --layout 3 --param NUMERO_CAIXA=00004321 --param CODIGO_PRODUTO=1002 --param PESO_LIQUIDO=18.2 \
  --param PESO_BRUTO=19 --param DATA_PRODUCAO="$(date +%F)" --param DATA_VALIDADE="$(date -d '+7 days' +%F)" \
  > "$out/caixa.zpl"

node "$repo/tools/zpl/render.cjs" "$out" "$out/linha.zpl" "$out/destino.zpl" "$out/caixa.zpl"
for png in "$out"/linha.png "$out"/caixa.png; do
  printf '%s: ' "$(basename "$png")"
  zbarimg --quiet "$png" 2>/dev/null || echo "no barcode decoded"
done
echo "labels and images in $out"
