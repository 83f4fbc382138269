#!/usr/bin/env node
// The two web pages in headless Chromium, served as scripts/web.sh serves them
// (scripts/serve_site.py, gzip): each page's load to its first picture (cold: a new
// browser and profile each time), the bytes it transfers, the dialogue's key to echo and
// its CPU at rest before any key and after a bell, and the designer's changed field to
// its new results. Build first with scripts/web.sh --build-only.
//
//   node bench/web_bench.js [--runs N]
"use strict";

const fs = require("node:fs");
const h = require("../tests/web/harness.js");

const runsAt = process.argv.indexOf("--runs");
const runs = runsAt > 0 ? Number(process.argv[runsAt + 1]) : 10;

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

function summary(name, values, unit) {
  const max = Math.max(...values);
  console.log(`${name}: median ${median(values).toFixed(2)} ${unit}, max ${max.toFixed(2)} ${unit}` +
    ` (${values.length} runs)`);
}

async function withBrowser(work) {
  const browser = await h.launch();
  try {
    return await work(browser);
  } finally {
    await browser.close();
  }
}

// The first picture of a page and the bytes it transferred (compressed, headers aside).
async function coldLoad(url, ready) {
  return withBrowser(async (browser) => {
    const page = await browser.newPage();
    const session = await page.createCDPSession();
    await session.send("Network.enable");
    let bytes = 0;
    const sizes = new Map();
    session.on("Network.responseReceived", (e) => sizes.set(e.requestId, e.response.encodedDataLength));
    session.on("Network.loadingFinished", (e) => {
      bytes += e.encodedDataLength - (sizes.get(e.requestId) || 0);
    });
    await page.goto(url);
    await page.waitForFunction(ready, { timeout: 20000 });
    await new Promise((resolve) => setTimeout(resolve, 200));
    return { ms: await page.evaluate(() => window.trevantTiming.firstPicture), bytes };
  });
}

async function loads(name, url, ready) {
  const times = [];
  let bytes = 0;
  for (let i = 0; i < runs; ++i) {
    const load = await coldLoad(url, ready);
    times.push(load.ms);
    bytes = load.bytes;
  }
  summary(`${name}: load to first picture`, times, "ms");
  console.log(`${name}: ${(bytes / 1024).toFixed(1)} KiB transferred (gzip)`);
}

// Digits typed into the voltage field and taken back, one key at a time.
async function keyToEcho(url, count) {
  return withBrowser(async (browser) => {
    const page = await h.open(browser, url);
    await h.typeKeys(page, "\r1\r");
    const times = [];
    for (let i = 0; i < count; ++i) {
      await h.typeKeys(page, i % 2 === 0 ? "1" : "\x7f");
      times.push(await page.evaluate(() => window.trevantTiming.keyToPicture));
    }
    return times;
  });
}

// Each change to the designer's current field, from its input event to the results shown
// (the handler's end, as the page records it) and to the end of the browser's next frame
// (its style, layout and paint of them: the first task after that frame's callbacks). The
// keys take the current from 2 A to 25 A, which is refused, and back: every other change
// is a new design.
async function fieldToResults(url, count) {
  return withBrowser(async (browser) => {
    const page = await browser.newPage();
    await page.goto(url);
    await page.waitForFunction(() => document.body.dataset.state === "ready");
    await page.evaluate(() => {
      window.framed = [];
      window.addEventListener("input", (event) => {
        requestAnimationFrame(() => setTimeout(() => {
          window.framed.push(performance.now() - event.timeStamp);
        }));
      }, true);
    });
    await page.focus("#amps");
    const times = { all: [], design: [], refused: [], framed: [] };
    for (let i = 0; i < count; ++i) {
      const shown = Number(await page.evaluate(() => document.body.dataset.shown));
      await page.keyboard.press(i % 2 === 0 ? "5" : "Backspace");
      await page.waitForFunction((n) => Number(document.body.dataset.shown) > n &&
                                 window.framed.length > n - 1, {}, shown);
      const ms = await page.evaluate(() => window.trevantTiming.lastChange);
      times.all.push(ms);
      (i % 2 === 0 ? times.refused : times.design).push(ms);
    }
    times.framed = await page.evaluate(() => window.framed);
    return times;
  });
}

// The browser's CPU over `seconds` of rest, in clock ticks a second.
async function restingCpu(browser, seconds) {
  const pid = browser.process().pid;
  const before = cpuTicks(pid);
  await new Promise((resolve) => setTimeout(resolve, seconds * 1000));
  return (cpuTicks(pid) - before) / seconds;
}

// CPU ticks (1/100 s) of the browser's process tree, from /proc.
function cpuTicks(root) {
  const stats = new Map();
  for (const name of fs.readdirSync("/proc")) {
    if (!/^\d+$/.test(name)) continue;
    try {
      const text = fs.readFileSync(`/proc/${name}/stat`, "utf8");
      const fields = text.slice(text.lastIndexOf(")") + 2).split(" ");
      stats.set(name, { ppid: fields[1], ticks: Number(fields[11]) + Number(fields[12]) });
    } catch {
      // gone meanwhile
    }
  }
  let total = 0;
  const stack = [String(root)];
  while (stack.length) {
    const pid = stack.pop();
    total += stats.get(pid)?.ticks || 0;
    for (const [child, stat] of stats) if (stat.ppid === pid) stack.push(child);
  }
  return total;
}

async function idleAroundBell(url, seconds) {
  return withBrowser(async (browser) => {
    const page = await h.open(browser, url);
    await new Promise((resolve) => setTimeout(resolve, 1000));
    const before = await restingCpu(browser, seconds);
    await h.typeKeys(page, "\r1\r25\r");
    await new Promise((resolve) => setTimeout(resolve, 1000));
    const after = await restingCpu(browser, seconds);
    console.log(`dialogue at rest: ${before.toFixed(2)} CPU ticks/s before any key, ` +
      `${after.toFixed(2)} after a bell (${seconds} s each; 100 ticks = one core)`);
  });
}

(async () => {
  const server = await h.serveCompressed();
  try {
    await loads("dialogue", server.url, () => document.body.dataset.idle === "1");
    await loads("designer", `${server.url}designer.html`,
                () => document.body.dataset.state === "ready");
    summary("dialogue: key to echo", await keyToEcho(server.url, runs * 10), "ms");
    const changes = await fieldToResults(`${server.url}designer.html#volts=12&amps=2`, runs * 10);
    summary("designer: changed field to results", changes.all, "ms");
    summary("designer: changed field to results, a design", changes.design, "ms");
    summary("designer: changed field to results, a refusal", changes.refused, "ms");
    summary("designer: changed field to the next frame's end", changes.framed, "ms");
    await idleAroundBell(server.url, 10);
  } finally {
    server.close();
  }
})().catch((error) => {
  console.error(error);
  process.exit(1);
});
