// The program in a web page, typed at through the keyboard of a headless Chromium: each
// screen it waits on must be, pixel for pixel, the native program's snapshot of the same
// keys (with the typing cursor the snapshots leave out).
"use strict";

const { test, before, after } = require("node:test");
const assert = require("node:assert/strict");
const h = require("./harness.js");

let server;
let browser;

before(async () => {
  server = await h.serve();
  browser = await h.launch();
});

after(async () => {
  await browser?.close();
  server?.close();
});

async function expectSameScreen(page, keys, options) {
  const snapshot = h.nativeSnapshot(keys, options);
  const expected = h.withTypingCursor(await h.pngColours(page, snapshot.png), snapshot);
  const shown = await h.canvasColours(page);
  assert.equal(h.difference(shown, expected), null, `after keys ${JSON.stringify(keys)}`);
  return snapshot;
}

const dialogues = [
  { name: "title screen", keys: "" },
  { name: "main menu", keys: "\r" },
  { name: "positive design to its results", keys: "\r1\r12\r5\r5\r" },
  { name: "negative design to its results", keys: "\r2\r-12\r1.5\r1\r" },
  { name: "results back to the menu", keys: "\r1\r5\r0.1\r10\r\r" },
  // A line's edits show once it is entered: the next prompt's screen still holds them.
  { name: "Backspace over typed digits and past the start", keys: "\r1\r1\x7f\x7f12\x7f5\r" },
  { name: "a refused voltage", keys: "\r1\r25\r" },
];

for (const { name, keys } of dialogues) {
  test(name, async () => {
    const page = await h.open(browser, server.url);
    try {
      await h.typeKeys(page, keys);
      const snapshot = await expectSameScreen(page, keys);
      const bells = Number(await page.evaluate(() => document.body.dataset.bells || 0));
      assert.equal(bells, snapshot.json.beeps, "bells rung");
      assert.deepEqual(page.errors, []);
    } finally {
      await page.close();
    }
  });
}

// Ctrl+Break says so and waits for any key before the program ends.
const endings = [
  { name: "Ctrl+Break while a value is typed", keys: "\r1\r12\x03x", status: 130 },
  { name: "Ctrl+Break on the title screen", keys: "\x03\r", status: 130 },
  { name: "choice 3 from the menu", keys: "\r3\r", status: 0 },
];

for (const { name, keys, status } of endings) {
  test(`${name} ends the program; Enter starts it again`, async () => {
    const page = await h.open(browser, server.url);
    try {
      await h.typeKeys(page, keys);
      const state = await page.evaluate(() => ({ ...document.body.dataset }));
      assert.equal(state.state, "ended");
      assert.equal(Number(state.status), status);
      const snapshot = await expectSameScreen(page, keys, { last: true });
      assert.equal(snapshot.status, status);
      assert.ok(await page.$eval("#ended", (e) => e.offsetParent !== null), "the notice shows");

      await h.typeKeys(page, "\r");
      assert.equal(await page.evaluate(() => document.body.dataset.state), "running");
      await expectSameScreen(page, "");
      assert.deepEqual(page.errors, []);
    } finally {
      await page.close();
    }
  });
}

// Opened from a file, the page takes the module's bytes from a script instead of fetching
// them (which Chromium refuses there).
test("the page opened from file://", async () => {
  const page = await h.open(browser, `file://${h.site}/index.html`);
  try {
    await h.typeKeys(page, "\r");
    await expectSameScreen(page, "\r");
    assert.deepEqual(page.errors, []);
  } finally {
    await page.close();
  }
});

// A page waiting for a key sleeps on a promise: over two seconds it runs next to no task.
test("idle while a key is awaited", async () => {
  const page = await h.open(browser, server.url);
  try {
    await h.typeKeys(page, "\r1\r");
    const before = await page.metrics();
    await new Promise((resolve) => setTimeout(resolve, 2000));
    const after = await page.metrics();
    const busy = after.TaskDuration - before.TaskDuration;
    assert.ok(busy < 0.1, `the page was busy for ${busy.toFixed(3)} s of 2 s`);
  } finally {
    await page.close();
  }
});
