// Renders ZPL label files to PNG images: node render.cjs OUT_DIR FILE... (4 x 2 inch, 8 dots/mm).
// A printer reads a format with ^CI27 as Windows-1252 and one with ^CI28 as UTF-8. The renderer
// takes text and handles UTF-8 only, so a ^CI27 file is decoded here (its letters are Latin-1,
// which Windows-1252 shares) and rendered as the same text under ^CI28.
const { ready } = require("zpl-renderer-js");
const fs = require("node:fs");
const path = require("node:path");

(async () => {
  const [outDir, ...files] = process.argv.slice(2);
  const { api } = await ready;
  for (const file of files) {
    const bytes = fs.readFileSync(file);
    const cp1252 = bytes.includes("^CI27");
    const zpl = cp1252 ? bytes.toString("latin1").replaceAll("^CI27", "^CI28") : bytes.toString("utf8");
    const png = await api.zplToBase64Async(zpl, 101.6, 50.8, 8);
    const out = path.join(outDir, path.basename(file, path.extname(file)) + ".png");
    fs.writeFileSync(out, Buffer.from(png, "base64"));
    console.log(out);
  }
  process.exit(0);
})().catch((e) => {
  console.error(e);
  process.exit(1);
});
