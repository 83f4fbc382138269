// The report's schematic as Chromium shows it at the device-pixel ratios screens have:
// every wire drawn and every label set large enough to read, in screenshots.
"use strict";

const test = require("node:test");
const assert = require("node:assert/strict");
const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");
const { spawnSync } = require("node:child_process");
const { repo, launch, decodedInPage } = require("./harness");

const binary = process.env.TREVANT_BINARY || path.join(repo, "build", "trevant");

// Below this a label's figures run together on a screen ("R4" reads like "R1").
const smallestText = 7.5;  // CSS pixels
const ratios = [1, 1.5, 2];

function writeReport(folder, volts) {
  const file = path.join(folder, `report${volts}.html`);
  const run = spawnSync(binary, ["design", "--volts", volts, "--amps", "2", "--tolerance", "5",
    "--report", file]);
  assert.equal(run.status, 0, String(run.stderr));
  return file;
}

// The drawing's wires and pin leads as segments, and its texts with their sizes, in CSS
// pixels of the page.
function measure() {
  const svg = document.querySelector("svg.schematic");
  const matrix = svg.getScreenCTM();
  const at = (x, y) => {
    const p = new DOMPoint(x, y).matrixTransform(matrix);
    return [p.x, p.y];
  };
  const segments = [];
  for (const wire of svg.querySelectorAll("polyline.wire")) {
    const points = wire.getAttribute("points").trim().split(/\s+/)
      .map((pair) => at(...pair.split(",").map(Number)));
    for (let i = 1; i < points.length; ++i) segments.push([points[i - 1], points[i]]);
  }
  for (const lead of svg.querySelectorAll("line.lead")) {
    const n = (name) => Number(lead.getAttribute(name));
    segments.push([at(n("x1"), n("y1")), at(n("x2"), n("y2"))]);
  }
  const texts = [...svg.querySelectorAll("text")].map((text) => {
    const box = text.getBoundingClientRect();
    return { text: text.textContent, size: Number(text.getAttribute("font-size")) * matrix.a,
      box: [box.left, box.top, box.right, box.bottom] };
  });
  return { segments, texts, width: svg.getBoundingClientRect().width };
}

async function screenshotPixels(page) {
  const png = await page.screenshot({ encoding: "base64" });
  const pixels = await decodedInPage(page, png, (width, height, data) => {
    const grey = [];
    for (let i = 0; i < data.length; i += 4) grey.push((data[i] + data[i + 1] + data[i + 2]) / 3);
    return { width, height, grey };
  });
  return { png: Buffer.from(png, "base64"), ...pixels };
}

// The darkest pixel within `reach` device pixels of a point given in CSS pixels.
function darkest(pixels, ratio, [x, y], reach) {
  let least = 255;
  const cx = Math.round(x * ratio), cy = Math.round(y * ratio);
  for (let dy = -reach; dy <= reach; ++dy) {
    for (let dx = -reach; dx <= reach; ++dx) {
      const px = cx + dx, py = cy + dy;
      if (px >= 0 && py >= 0 && px < pixels.width && py < pixels.height)
        least = Math.min(least, pixels.grey[py * pixels.width + px]);
    }
  }
  return least;
}

// Every wire inked along its length (a wire that drops out leaves white between its
// ends); every text large enough and inked.
function checkDrawing(drawing, pixels, ratio) {
  const faults = [];
  for (const [a, b] of drawing.segments) {
    for (let t = 0.1; t < 0.95; t += 0.1) {
      const p = [a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t];
      if (darkest(pixels, ratio, p, 2) > 170) faults.push(`no ink at (${p.map(Math.round)})`);
    }
  }
  for (const { text, size, box } of drawing.texts) {
    if (size < smallestText) faults.push(`"${text}" set at ${size.toFixed(1)} px`);
    const middle = [(box[0] + box[2]) / 2, (box[1] + box[3]) / 2];
    const reach = Math.ceil(((box[2] - box[0]) / 2) * ratio);
    if (darkest(pixels, ratio, middle, reach) > 100) faults.push(`"${text}" not inked`);
  }
  return faults;
}

for (const volts of ["12", "-12"]) {
  test(`the report's schematic legible at ratios 1, 1.5 and 2 (${volts} V, 2 A)`, async () => {
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), "trevant-report-"));
    const browser = await launch();
    try {
      const file = writeReport(folder, volts);
      for (const ratio of ratios) {
        const page = await browser.newPage();
        await page.setViewport({ width: 800, height: 700, deviceScaleFactor: ratio });
        await page.goto("file://" + file);
        const drawing = await page.evaluate(measure);
        assert.ok(drawing.segments.length > 30, "the drawing's wires are marked");
        assert.ok(drawing.texts.length > 25, "the drawing's labels are there");
        const pixels = await screenshotPixels(page);
        const shots = process.env.TREVANT_SHOTS_DIR;
        if (shots) fs.writeFileSync(path.join(shots, `report${volts}-x${ratio}.png`), pixels.png);
        assert.deepEqual(checkDrawing(drawing, pixels, ratio), [], `at ratio ${ratio}`);
        await page.close();
      }
    } finally {
      await browser.close();
      fs.rmSync(folder, { recursive: true, force: true });
    }
  });
}
