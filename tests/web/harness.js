// Shared by the browser tests and benchmarks: a static server for build-web/site/ on a free
// loopback port, Debian's Chromium started headless with a fresh profile, and helpers
// that type into the page and read back its canvas.
"use strict";

const fs = require("node:fs");
const http = require("node:http");
const os = require("node:os");
const path = require("node:path");
const { execFileSync } = require("node:child_process");
const puppeteer = require("puppeteer-core");

const repo = path.resolve(__dirname, "../..");
const site = process.env.TREVANT_WEB_DIR || path.join(repo, "build-web", "site");

// What the build lays in the page's folder.
const siteFiles = ["index.html", "page.js", "trevant.js", "trevant.wasm", "trevant-wasm.js",
                   "designer.html", "designer-page.js", "designer.js", "designer.wasm",
                   "designer-wasm.js", "designer-files.js", "designer-files.wasm",
                   "designer-files-wasm.js"];

const types = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript",
  ".wasm": "application/wasm",
};

// `contentTypes` stands in for the types above, by file extension.
function serve(root = site, contentTypes = {}) {
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, "http://x").pathname);
    const file = path.join(root, name.endsWith("/") ? name + "index.html" : name);
    if (!file.startsWith(root) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, {
      "Content-Type": { ...types, ...contentTypes }[path.extname(file)] || "application/octet-stream",
      "Cache-Control": "no-store",
    });
    fs.createReadStream(file).pipe(response);
  });
  return new Promise((resolve) => {
    server.listen(0, "127.0.0.1", () => {
      resolve({ url: `http://127.0.0.1:${server.address().port}/`, close: () => server.close() });
    });
  });
}

// scripts/serve_site.py on the folder, as scripts/web.sh serves it (gzip where accepted).
function serveCompressed(root = site) {
  const child = require("node:child_process").spawn(
    "python3", [path.join(repo, "scripts", "serve_site.py"), root],
    { stdio: ["ignore", "pipe", "inherit"] });
  return new Promise((resolve, reject) => {
    child.stdout.once("data", (line) => {
      resolve({ url: String(line).trim(), close: () => child.kill() });
    });
    child.once("exit", (code) => reject(new Error(`serve_site.py ended with ${code}`)));
  });
}

function chromiumPath() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const name of ["chromium", "chromium-browser", "google-chrome"]) {
    try {
      return execFileSync("sh", ["-c", `command -v ${name}`], { encoding: "utf8" }).trim();
    } catch {
      // not this one
    }
  }
  throw new Error("no chromium on PATH (set CHROMIUM to its path)");
}

async function launch() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "trevant-chromium-"));
  const args = [
    "--headless",
    "--disable-gpu",
    "--no-first-run",
    "--disable-background-networking",
    "--disable-component-update",
    "--disable-sync",
    `--user-data-dir=${profile}`,
  ];
  // Chromium refuses to start as root with its sandbox; users never run it so.
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  const browser = await puppeteer.launch({
    executablePath: chromiumPath(),
    headless: true,
    args,
    defaultViewport: { width: 1400, height: 1100 },
  });
  const close = browser.close.bind(browser);
  browser.close = async () => {
    await close();
    fs.rmSync(profile, { recursive: true, force: true });
  };
  return browser;
}

// Waits until the program sleeps on an empty key queue (or shows its end); a page that
// could not run the program fails at once, with what it says.
async function settled(page) {
  await page.waitForFunction(
    () => document.body.dataset.idle === "1" || document.body.dataset.state === "failed",
    { timeout: 20000 });
  const state = await page.evaluate(() => ({
    state: document.body.dataset.state,
    reason: document.getElementById("ended-reason").textContent,
  }));
  if (state.state === "failed") throw new Error(`the page failed: ${state.reason}`);
}

// `beforeLoad`, if given, runs in the page before any of its scripts.
async function open(browser, url, { beforeLoad } = {}) {
  const page = await browser.newPage();
  if (beforeLoad) await page.evaluateOnNewDocument(beforeLoad);
  const errors = [];
  page.on("pageerror", (error) => errors.push(String(error.stack || error)));
  page.on("console", (message) => {
    if (message.type() === "error") errors.push(message.text());
  });
  page.errors = errors;
  await page.goto(url);
  await settled(page);
  return page;
}

// The editing keys as the headless program takes them from a VT100 terminal, and the
// browser key each stands for.
const escapeKeys = [
  ["\x1b[3~", "Delete"],
  ["\x1b[2~", "Insert"],
  ["\x1b[D", "ArrowLeft"],
  ["\x1b[C", "ArrowRight"],
  ["\x1b[H", "Home"],
  ["\x1b[F", "End"],
];

// Keys in the headless program's notation: "\r" is Enter, "\x7f" Backspace, "\x03"
// Ctrl+Break, the sequences above the editing keys, a lone ESC Esc; everything else is
// typed as it stands. An array may mix such strings with chords,
// { hold: ["Control", "Alt"], press: "2" }.
async function typeKeys(page, keys) {
  for (const part of Array.isArray(keys) ? keys : [keys]) {
    if (typeof part === "string") await typeText(page, part);
    else await chord(page, part.hold, part.press);
  }
  await settled(page);
}

async function typeText(page, text) {
  for (let i = 0; i < text.length;) {
    const escape = escapeKeys.find(([sequence]) => text.startsWith(sequence, i));
    if (escape) {
      await page.keyboard.press(escape[1]);
      i += escape[0].length;
      continue;
    }
    const ch = text[i++];
    if (ch === "\r") await page.keyboard.press("Enter");
    else if (ch === "\x7f") await page.keyboard.press("Backspace");
    else if (ch === "\x1b") await page.keyboard.press("Escape");
    else if (ch === "\x03") await chord(page, ["Control"], "KeyC");
    else await page.keyboard.type(ch);
  }
}

async function chord(page, hold, press) {
  for (const key of hold) await page.keyboard.down(key);
  await page.keyboard.press(press);
  for (const key of [...hold].reverse()) await page.keyboard.up(key);
}

// The picture on the canvas, one value a picture pixel. The canvas holds it enlarged by a
// whole number: a pixel whose square is not one colour reads as alpha 0 (no colour).
async function canvasPicture(page) {
  return page.evaluate(() => {
    const canvas = document.getElementById("screen");
    const width = Number(canvas.dataset.width);
    const height = Number(canvas.dataset.height);
    const scale = canvas.width / width;
    const data = canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height).data;
    const rgba = new Array(width * height * 4);
    const word = (x, y) => {
      const at = 4 * (y * canvas.width + x);
      return ((data[at] << 16) | (data[at + 1] << 8) | data[at + 2]) * 256 + data[at + 3];
    };
    for (let y = 0; y < height; ++y) {
      for (let x = 0; x < width; ++x) {
        const at = 4 * (y * scale * canvas.width + x * scale);
        const i = 4 * (y * width + x);
        for (let c = 0; c < 4; ++c) rgba[i + c] = data[at + c];
        const corner = word(x * scale, y * scale);
        if (word(x * scale + scale - 1, y * scale + scale - 1) !== corner ||
            word(x * scale + scale - 1, y * scale) !== corner) rgba[i + 3] = 0;
      }
    }
    return { width, height, scale, rgba };
  });
}

// The site served and a browser started before a test file's first test, both ended after
// its last; `use` is given the two as they start.
function session(use) {
  const { before, after } = require("node:test");
  let server;
  let browser;
  before(async () => {
    server = await serve();
    browser = await launch();
    use(server, browser);
  });
  after(async () => {
    await browser?.close();
    server?.close();
  });
}

module.exports = { repo, site, siteFiles, serve, serveCompressed, launch, open, settled, typeKeys, canvasPicture, session };

// The native program run headless on the same keys: the snapshot of the screen it ended
// on while awaiting more input, or, with `last`, the one written as it ended.
const nativeBinary =
  process.env.TREVANT_BINARY || path.join(repo, "build", "trevant");

function nativeSnapshot(keys, { last = false } = {}) {
  const binary = nativeBinary;
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), "trevant-snapshots-"));
  try {
    const run = require("node:child_process").spawnSync(
      binary, ["--headless", "--snapshots", dir], { input: Buffer.from(keys, "latin1") });
    if (run.error) throw run.error;
    const jsons = fs.readdirSync(dir).filter((n) => n.endsWith(".json")).sort();
    const snapshots = jsons.map((n) => ({
      base: path.join(dir, n.slice(0, -5)),
      json: JSON.parse(fs.readFileSync(path.join(dir, n), "utf8")),
    }));
    const waits = snapshots.filter((s) => s.json.event !== "exit");
    const chosen = last ? snapshots[snapshots.length - 1] : waits[waits.length - 1];
    const read = (ext) => fs.readFileSync(chosen.base + ext);
    return {
      json: chosen.json,
      png: read(".png"),
      txt: read(".txt").toString("utf8"),
      attr: chosen.json.mode === "text" ? read(".attr").toString("utf8").split("\n") : null,
      status: run.status,
    };
  } finally {
    fs.rmSync(dir, { recursive: true, force: true });
  }
}

// A PNG (base64) decoded by the browser itself and handed, in the page, to `reduce`: a
// function of the image's width, height and RGBA bytes and of `args`, run there so that
// only what it returns comes back.
async function decodedInPage(page, base64, reduce, ...args) {
  return page.evaluate(async (base64, reduceSource, ...args) => {
    const image = new Image();
    image.src = "data:image/png;base64," + base64;
    await image.decode();
    const canvas = document.createElement("canvas");
    canvas.width = image.width;
    canvas.height = image.height;
    const context = canvas.getContext("2d");
    context.drawImage(image, 0, 0);
    const data = context.getImageData(0, 0, image.width, image.height).data;
    const reduce = (0, eval)("(" + reduceSource + ")");
    return reduce(image.width, image.height, data, ...args);
  }, base64, reduce.toString(), ...args);
}

// A PNG decoded by the browser itself, as colour numbers (-1 for a colour outside the
// palette), like canvasColours.
async function pngColours(page, png) {
  return decodedInPage(page, png.toString("base64"),
                       (width, height, data) => ({ width, height, rgba: Array.from(data) }))
    .then(toColours);
}

const palette = [
  0x000000, 0x0000aa, 0x00aa00, 0x00aaaa, 0xaa0000, 0xaa00aa, 0xaa5500, 0xaaaaaa,
  0x555555, 0x5555ff, 0x55ff55, 0x55ffff, 0xff5555, 0xff55ff, 0xffff55, 0xffffff,
];

function toColours({ width, height, rgba }) {
  const colours = new Int8Array(width * height);
  for (let i = 0; i < colours.length; ++i) {
    const rgb = (rgba[4 * i] << 16) | (rgba[4 * i + 1] << 8) | rgba[4 * i + 2];
    colours[i] = rgba[4 * i + 3] === 255 ? palette.indexOf(rgb) : -1;
  }
  return { width, height, colours };
}

async function canvasColours(page) {
  return toColours(await canvasPicture(page));
}

// The typing cursor a window shows while a line is read, and the snapshots leave out:
// scan lines 13 and 14 of the cursor's cell, in the colour a typed character takes there.
function withTypingCursor(picture, snapshot) {
  const { json, attr } = snapshot;
  if (json.event !== "line") return picture;
  const rows = json.mode === "text" ? 25 : 30;
  const row = Math.min(Math.max(json.cursor.row, 1), rows);
  const col = Math.min(Math.max(json.cursor.col, 1), 80);
  const colour = attr
    ? parseInt(attr[row - 1][(col - 1) * 2 + 1], 16)
    : json.colors.fg;
  for (const line of [13, 14]) {
    const y = (row - 1) * 16 + line;
    for (let x = (col - 1) * 8; x < col * 8; ++x) picture.colours[y * picture.width + x] = colour;
  }
  return picture;
}

// Where two pictures differ: nothing when they are the same, else the size or the first
// differing pixel and how many differ.
function difference(actual, expected) {
  if (actual.width !== expected.width || actual.height !== expected.height) {
    return `size ${actual.width}x${actual.height}, expected ${expected.width}x${expected.height}`;
  }
  let first = -1;
  let count = 0;
  for (let i = 0; i < actual.colours.length; ++i) {
    if (actual.colours[i] !== expected.colours[i]) {
      if (first < 0) first = i;
      ++count;
    }
  }
  if (count === 0) return null;
  const x = first % actual.width;
  const y = Math.floor(first / actual.width);
  return `${count} pixels differ, the first at (${x}, ${y}): ` +
    `${actual.colours[first]} instead of ${expected.colours[first]}`;
}

Object.assign(module.exports, { nativeBinary, nativeSnapshot, pngColours, canvasColours, withTypingCursor,
                                difference });

// The page as the screen shows it (a screenshot, in device pixels) against a picture of
// colour numbers enlarged by the canvas's scale at the canvas's place: how many device
// pixels differ, and where the first is.
async function displayedDifference(page, picture) {
  const shot = await page.screenshot({ encoding: "base64" });
  return decodedInPage(page, shot, (width, height, data, expected, palette) => {
    const shown = { width, height, data };
    const canvas = document.getElementById("screen");
    const rect = canvas.getBoundingClientRect();
    const left = Math.round(rect.left * devicePixelRatio);
    const top = Math.round(rect.top * devicePixelRatio);
    const scale = Math.round((rect.width * devicePixelRatio) / expected.width);
    let count = 0;
    let first = null;
    for (let y = -1; y <= expected.height * scale; ++y) {
      for (let x = -1; x <= expected.width * scale; ++x) {
        const s = 4 * ((top + y) * shown.width + left + x);
        const inside = x >= 0 && y >= 0 && x < expected.width * scale && y < expected.height * scale;
        // Around the picture, the page's black.
        const rgb = inside
          ? palette[expected.colours[Math.floor(y / scale) * expected.width + Math.floor(x / scale)]]
          : 0;
        const same = [16, 8, 0].every((c, i) => shown.data[s + i] === ((rgb >> c) & 255));
        if (!same) {
          if (first === null) first = [x, y];
          ++count;
        }
      }
    }
    return { count, first, scale, shot: [shown.width, shown.height] };
  }, { ...picture, colours: Array.from(picture.colours) }, palette);
}

Object.assign(module.exports, { displayedDifference, decodedInPage });
