// The dialogue page as a user meets it: keys the browser would take for itself, the sound
// between bells, the picture's size and sharpness at any window and pixel ratio, leaving
// with a design under way, and what a screen reader is given.
"use strict";

const { test } = require("node:test");
const assert = require("node:assert/strict");
const h = require("./harness.js");

let server;
let browser;
h.session((started, launched) => {
  server = started;
  browser = launched;
});

async function expectSameScreen(page, keys) {
  const snapshot = h.nativeSnapshot(keys);
  const expected = h.withTypingCursor(await h.pngColours(page, snapshot.png), snapshot);
  assert.equal(h.difference(await h.canvasColours(page), expected), null, JSON.stringify(keys));
  return snapshot;
}

// Typed as in a form, "12 Tab 2": the Tab stays with the program, which drops it as the PC
// did, and the keys after it still reach the program.
test("Tab and Shift+Tab stay with the program", async () => {
  const page = await h.open(browser, server.url);
  try {
    await h.typeKeys(page, "\r1\r12");
    await page.keyboard.press("Tab");
    await h.typeKeys(page, [{ hold: ["Shift"], press: "Tab" }, "2\r"]);
    const focus = await page.evaluate(() => ({
      page: document.hasFocus(),
      on: document.activeElement.tagName,
    }));
    assert.deepEqual(focus, { page: true, on: "BODY" });
    await expectSameScreen(page, "\r1\r12\t2\r");
    assert.deepEqual(page.errors, []);
  } finally {
    await page.close();
  }
});

// Records each AudioContext the page makes.
function keepAudioContexts() {
  window.trevantContexts = [];
  const Real = window.AudioContext;
  window.AudioContext = class extends Real {
    constructor(...args) {
      super(...args);
      window.trevantContexts.push(this);
    }
  };
}

// A running audio context costs CPU even in silence: it runs only while a bell sounds.
test("the sound is suspended before the first bell and after each one", async () => {
  const page = await h.open(browser, server.url, { beforeLoad: keepAudioContexts });
  try {
    const states = () => page.evaluate(() => window.trevantContexts.map((c) => c.state));
    await h.typeKeys(page, "\r1\r");
    await page.waitForFunction(() => window.trevantContexts[0]?.state === "suspended",
                               { timeout: 3000 });
    await h.typeKeys(page, "25\r");
    assert.ok(Number(await page.evaluate(() => document.body.dataset.bells)) > 0);
    await page.waitForFunction(() => window.trevantContexts[0].state === "running");
    await page.waitForFunction(() => window.trevantContexts[0].state === "suspended",
                               { timeout: 3000 });
    assert.deepEqual(await states(), ["suspended"]);
  } finally {
    await page.close();
  }
});

async function canvasBox(page) {
  return page.$eval("#screen", (c) => {
    const r = c.getBoundingClientRect();
    return { left: r.left, top: r.top, right: r.right, bottom: r.bottom, width: r.width,
             height: r.height, backing: [c.width, c.height] };
  });
}

// One scale for all screens, the largest whole number at which 640x480 fits: the text
// screens are not drawn larger than the results.
test("the text screens and the results at one scale", async () => {
  const page = await browser.newPage();
  try {
    await page.setViewport({ width: 1920, height: 950 });
    await page.goto(server.url);
    await h.settled(page);
    const text = await canvasBox(page);
    await h.typeKeys(page, "\r1\r12\r5\r5\r");
    const results = await canvasBox(page);
    assert.deepEqual([text.width, text.height], [640, 400]);
    assert.deepEqual([results.width, results.height], [640, 480]);
  } finally {
    await page.close();
  }
});

// Narrower than the screen, the page shows all of it smaller rather than cropping it.
for (const width of [320, 500]) {
  test(`the whole screen in a window ${width} px wide`, async () => {
    const page = await browser.newPage();
    try {
      await page.setViewport({ width, height: 640 });
      await page.goto(server.url);
      await h.settled(page);
      for (const keys of ["", "\r1\r12\r5\r5\r"]) {
        await h.typeKeys(page, keys);
        const box = await canvasBox(page);
        assert.ok(box.left >= 0 && box.right <= width && box.top >= 0 && box.bottom <= 640,
                  `${JSON.stringify(box)} in a ${width}x640 window`);
        assert.ok(box.width >= width - 10, `${box.width} px of ${width}`);
        assert.ok(Math.abs(box.width / box.height - box.backing[0] / box.backing[1]) < 0.01);
      }
    } finally {
      await page.close();
    }
  });
}

// At any device-pixel ratio each picture pixel is a square of whole device pixels, every
// row and column of them on the screen.
const ratios = [
  { ratio: 1.25, width: 1003, height: 721, keys: "\r1\r12\r5\r5\r", scale: 1 },
  { ratio: 1.25, width: 1920, height: 950, keys: "", scale: 2 },
  { ratio: 3, width: 800, height: 600, keys: "", scale: 3 },
  { ratio: 1.5, width: 1100, height: 800, keys: "\r", scale: 2 },
];

for (const { ratio, width, height, keys, scale } of ratios) {
  test(`the picture exact at a device-pixel ratio of ${ratio} in ${width}x${height}`, async () => {
    const page = await browser.newPage();
    try {
      await page.setViewport({ width, height, deviceScaleFactor: ratio });
      await page.goto(server.url);
      await h.settled(page);
      await h.typeKeys(page, keys);
      const snapshot = h.nativeSnapshot(keys);
      const expected = h.withTypingCursor(await h.pngColours(page, snapshot.png), snapshot);
      const shown = await h.displayedDifference(page, expected);
      assert.deepEqual(shown.shot, [Math.round(width * ratio), Math.round(height * ratio)]);
      assert.equal(shown.scale, scale);
      assert.equal(shown.count, 0, `first differing device pixel at ${shown.first}`);
    } finally {
      await page.close();
    }
  });
}

// Reloading or closing the page asks first once keys have been typed, and not before.
test("leaving a design under way asks first", async () => {
  const page = await h.open(browser, server.url);
  const asked = [];
  page.on("dialog", async (dialog) => {
    asked.push(dialog.type());
    await dialog.accept();
  });
  try {
    await page.reload();
    await h.settled(page);
    assert.deepEqual(asked, []);
    await h.typeKeys(page, "\r1\r12");
    await page.reload();
    await h.settled(page);
    assert.deepEqual(asked, ["beforeunload"]);
  } finally {
    await page.close();
  }
});

function named(node, role) {
  if (node.role === role) return node;
  for (const child of node.children || []) {
    const found = named(child, role);
    if (found) return found;
  }
  return null;
}

// The canvas has a name, and the screen's text is in a live region, row by row as the
// snapshots hold it.
test("the screen for a screen reader", async () => {
  const page = await h.open(browser, server.url);
  try {
    const tree = await page.accessibility.snapshot();
    assert.match(named(tree, "image")?.name || named(tree, "img")?.name || "", /TREVANT screen/);
    for (const keys of ["", "\r1\r12\r5\r5\r"]) {
      await h.typeKeys(page, keys);
      const live = await page.$eval("#screen-text", (e) => ({
        live: e.getAttribute("aria-live"),
        rows: Array.from(e.children, (row) => row.textContent),
      }));
      const soFar = keys ? "\r1\r12\r5\r5\r" : "";
      const rows = h.nativeSnapshot(soFar).txt.split("\n").slice(0, -1).map((r) => r.trimEnd());
      assert.equal(live.live, "polite");
      assert.deepEqual(live.rows, rows);
    }
  } finally {
    await page.close();
  }
});
