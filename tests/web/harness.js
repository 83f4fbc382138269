// Shared by the browser tests and benchmarks: a static server for build-web/ on a free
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
const site = process.env.TREVANT_WEB_DIR || path.join(repo, "build-web");

const types = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript",
  ".wasm": "application/wasm",
};

function serve(root = site) {
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, "http://x").pathname);
    const file = path.join(root, name.endsWith("/") ? name + "index.html" : name);
    if (!file.startsWith(root) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, {
      "Content-Type": types[path.extname(file)] || "application/octet-stream",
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

// Waits until the program sleeps on an empty key queue (or shows its end).
async function settled(page) {
  await page.waitForFunction(() => document.body.dataset.idle === "1", { timeout: 20000 });
}

async function open(browser, url) {
  const page = await browser.newPage();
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

// Keys in the headless program's notation: "\r" is Enter, "\x7f" Backspace, "\x03"
// Ctrl+Break; everything else is typed as it stands.
async function typeKeys(page, keys) {
  for (const ch of keys) {
    if (ch === "\r") await page.keyboard.press("Enter");
    else if (ch === "\x7f") await page.keyboard.press("Backspace");
    else if (ch === "\x03") {
      await page.keyboard.down("Control");
      await page.keyboard.press("KeyC");
      await page.keyboard.up("Control");
    } else await page.keyboard.type(ch);
  }
  await settled(page);
}

// The canvas as colour numbers 0-15 (-1 for a colour not in the palette).
async function canvasPicture(page) {
  return page.evaluate(() => {
    const canvas = document.getElementById("screen");
    const data = canvas.getContext("2d").getImageData(0, 0, canvas.width, canvas.height).data;
    return { width: canvas.width, height: canvas.height, rgba: Array.from(data) };
  });
}

module.exports = { repo, site, serve, launch, open, settled, typeKeys, canvasPicture };
