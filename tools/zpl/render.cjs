// Renders ZPL label files to PNG images, one per label (4 x 2 inch, 8 dots/mm):
//   node render.cjs OUT_DIR FILE...
// Prints one line per label: the image's path, then, tab-separated, the data of each barcode
// field the label carries (^FD of a ^B… field).
// A file may hold many labels (a printer's whole output): commands outside ^XA … ^XZ (a graphic
// downloaded with ~DG) go before every label after them, as the printer keeps them in memory.
// A printer reads a format with ^CI27 as Windows-1252 and one with ^CI28 as UTF-8. The renderer
// takes text and handles UTF-8 only, so a ^CI27 label is decoded here (its letters are Latin-1,
// which Windows-1252 shares) and rendered as the same text under ^CI28.
const { ready } = require("zpl-renderer-js");
const fs = require("node:fs");
const path = require("node:path");

function labels(text) {
  const found = [];
  let before = "";
  let last = 0;
  for (const m of text.matchAll(/\^XA[\s\S]*?\^XZ/g)) {
    before += text.slice(last, m.index).trim();
    found.push(before + m[0]);
    last = m.index + m[0].length;
  }
  return found;
}

function barcodeData(label) {
  const data = [];
  for (const m of label.matchAll(/\^B(?!Y)[A-Z0-9][^^]*(?:\^(?!FD|FS)[^^]*)*\^FD([\s\S]*?)\^FS/g)) data.push(m[1]);
  return data;
}

(async () => {
  const [outDir, ...files] = process.argv.slice(2);
  const { api } = await ready;
  for (const file of files) {
    const bytes = fs.readFileSync(file);
    const text = bytes.includes("^CI27") ? bytes.toString("latin1") : bytes.toString("utf8");
    const base = path.basename(file, path.extname(file));
    const all = labels(text);
    for (const [i, label] of all.entries()) {
      const zpl = label.replaceAll("^CI27", "^CI28");
      const png = await api.zplToBase64Async(zpl, 101.6, 50.8, 8);
      const name = all.length > 1 ? `${base}-${String(i + 1).padStart(3, "0")}.png` : `${base}.png`;
      const out = path.join(outDir, name);
      fs.writeFileSync(out, Buffer.from(png, "base64"));
      console.log([out, ...barcodeData(label)].join("\t"));
    }
  }
  process.exit(0);
})().catch((e) => {
  console.error(e);
  process.exit(1);
});
