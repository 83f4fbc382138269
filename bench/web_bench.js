#!/usr/bin/env node
// The program in a web page, in headless Chromium: page load to the first picture (cold,
// from a local server, a new browser profile each time), a key to its echo on the canvas,
// the page's work while it waits for a key, and the module's size raw and compressed.
// Build first with scripts/web.sh --build-only.
//
//   node bench/web_bench.js [--runs N]
"use strict";

const fs = require("node:fs");
const path = require("node:path");
const zlib = require("node:zlib");
const h = require("../tests/web/harness.js");

const runsAt = process.argv.indexOf("--runs");
const runs = runsAt > 0 ? Number(process.argv[runsAt + 1]) : 10;

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

function summary(name, values, unit) {
  const max = Math.max(...values);
  console.log(`${name}: median ${median(values).toFixed(1)} ${unit}, max ${max.toFixed(1)} ${unit}` +
    ` (${values.length} runs)`);
}

// A fresh browser for each load, so nothing is cached or compiled ahead.
async function firstPicture(server) {
  const browser = await h.launch();
  try {
    const page = await browser.newPage();
    await page.goto(server.url);
    await h.settled(page);
    return await page.evaluate(() => window.trevantTiming.firstPicture);
  } finally {
    await browser.close();
  }
}

// Digits typed into the voltage field and taken back, one key at a time.
async function keyToEcho(server, count) {
  const browser = await h.launch();
  try {
    const page = await h.open(browser, server.url);
    await h.typeKeys(page, "\r1\r");
    const times = [];
    for (let i = 0; i < count; ++i) {
      await h.typeKeys(page, i % 2 === 0 ? "1" : "\x7f");
      times.push(await page.evaluate(() => window.trevantTiming.keyToPicture));
    }
    return times;
  } finally {
    await browser.close();
  }
}

// Time the page spends on tasks over a few seconds of waiting for a key.
async function idle(server, seconds) {
  const browser = await h.launch();
  try {
    const page = await h.open(browser, server.url);
    await h.typeKeys(page, "\r1\r");
    const before = await page.metrics();
    await new Promise((resolve) => setTimeout(resolve, seconds * 1000));
    const after = await page.metrics();
    const ms = (after.TaskDuration - before.TaskDuration) * 1000;
    console.log(`idle at a line: ${(ms / seconds).toFixed(2)} ms of tasks a second (${seconds} s)`);
  } finally {
    await browser.close();
  }
}

function sizes() {
  const wasm = fs.readFileSync(path.join(h.site, "trevant.wasm"));
  const kb = (n) => `${(n / 1024).toFixed(1)} KiB`;
  const gzip = zlib.gzipSync(wasm, { level: 9 }).length;
  const brotli = zlib.brotliCompressSync(wasm, {
    params: { [zlib.constants.BROTLI_PARAM_QUALITY]: 11 },
  }).length;
  console.log(`trevant.wasm: ${kb(wasm.length)} raw, ${kb(gzip)} gzip -9, ${kb(brotli)} brotli`);
  const js = fs.readFileSync(path.join(h.site, "trevant.js"));
  console.log(`trevant.js: ${kb(js.length)} raw, ${kb(zlib.gzipSync(js, { level: 9 }).length)} gzip -9`);
}

(async () => {
  const server = await h.serve();
  try {
    const loads = [];
    for (let i = 0; i < runs; ++i) loads.push(await firstPicture(server));
    summary("page load to first picture", loads, "ms");
    summary("key to echo", await keyToEcho(server, runs * 10), "ms");
    await idle(server, 5);
    sizes();
  } finally {
    server.close();
  }
})().catch((error) => {
  console.error(error);
  process.exit(1);
});
