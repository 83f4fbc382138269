// The program in a web page, typed at through the keyboard of a headless Chromium: each
// screen it waits on must be, pixel for pixel, the native program's snapshot of the same
// keys (with the typing cursor the snapshots leave out).
"use strict";

const { test } = require("node:test");
const assert = require("node:assert/strict");
const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");
const h = require("./harness.js");

let server;
let browser;
h.session((started, launched) => {
  server = started;
  browser = launched;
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
  // Each key changes what is entered (17): one taken wrongly gives another number, or one
  // that is refused.
  {
    name: "Esc, Home, Del, Ins, End, Left and Right in a line",
    keys: "\r1\r9\x1b35\x1b[H\x1b[3~\x1b[2~1\x1b[F\x1b[D\x1b[2~2\x1b[H\x1b[C7\r",
  },
  // AltGr reaches a page as Ctrl+Alt; what it types is a character like any other.
  {
    name: "a character typed with AltGr",
    keys: "\r1\r12\r",
    web: ["\r1\r1", { hold: ["Control", "Alt"], press: "2" }, "\r"],
  },
];

for (const { name, keys, web = keys } of dialogues) {
  test(name, async () => {
    const page = await h.open(browser, server.url);
    try {
      await h.typeKeys(page, web);
      const snapshot = await expectSameScreen(page, keys);
      const bells = Number(await page.evaluate(() => document.body.dataset.bells || 0));
      assert.equal(bells, snapshot.json.beeps, "bells rung");
      assert.deepEqual(page.errors, []);
    } finally {
      await page.close();
    }
  });
}

// Break says so and waits for any key before the program ends. A PC keyboard's
// Ctrl+Break reaches a page as Ctrl+Cancel, or as Ctrl+Pause.
const endings = [
  { name: "Ctrl+C while a value is typed", keys: "\r1\r12\x03x", status: 130 },
  {
    name: "Ctrl+Break (Cancel) while a value is typed",
    keys: "\r1\r12\x03x",
    web: ["\r1\r12", { hold: ["Control"], press: "Cancel" }, "x"],
    status: 130,
  },
  {
    name: "Ctrl+Break (Pause) in the menu",
    keys: "\r\x03\r",
    web: ["\r", { hold: ["Control"], press: "Pause" }, "\r"],
    status: 130,
  },
  {
    name: "Ctrl+Shift+C on the title screen",
    keys: "\x03\r",
    web: [{ hold: ["Control", "Shift"], press: "KeyC" }, "\r"],
    status: 130,
  },
  { name: "choice 3 from the menu", keys: "\r3\r", status: 0 },
];

for (const { name, keys, web = keys, status } of endings) {
  test(`${name} ends the program; Enter starts it again`, async () => {
    const page = await h.open(browser, server.url);
    try {
      await h.typeKeys(page, web);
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

// The page is one canvas under the program's name and the keys it takes, all of it from
// the page's own folder; the canvas is scaled by a whole number, the largest that fits.
const viewports = [
  { width: 700, height: 600, scale: 1 },
  { width: 1400, height: 1100, scale: 2 },
  { width: 2000, height: 1600, scale: 3 },
];

for (const { width, height, scale } of viewports) {
  test(`the page in a ${width}x${height} window`, async () => {
    const page = await browser.newPage();
    const requests = [];
    page.on("request", (request) => requests.push(request.url()));
    try {
      await page.setViewport({ width, height });
      await page.goto(server.url);
      await h.settled(page);
      const shown = await page.evaluate(() => {
        const canvas = document.querySelector("canvas");
        return {
          title: document.title,
          name: document.querySelector("h1").textContent,
          keys: document.getElementById("keys").textContent,
          canvases: document.querySelectorAll("canvas").length,
          size: [canvas.width, canvas.height],
          shownSize: [canvas.getBoundingClientRect().width, canvas.getBoundingClientRect().height],
          smoothing: getComputedStyle(canvas).imageRendering,
        };
      });
      assert.equal(shown.title, "TREVANT");
      assert.equal(shown.name, "TREVANT");
      assert.match(shown.keys, /Enter.*Backspace.*Del.*Home.*End.*Ins.*Esc.*Ctrl\+C.*Ctrl\+Break/s);
      assert.equal(shown.canvases, 1);
      assert.deepEqual(shown.size, [640 * scale, 400 * scale]);
      assert.deepEqual(shown.shownSize, [640 * scale, 400 * scale]);
      assert.ok(["pixelated", "crisp-edges"].includes(shown.smoothing), `${shown.smoothing}: smoothed`);
      const elsewhere = requests.filter((url) => !url.startsWith(server.url) && !url.startsWith("data:"));
      assert.deepEqual(elsewhere, []);
    } finally {
      await page.close();
    }
  });
}

// A page missing a file of the module says which, rather than staying blank.
const missing = [
  { name: "served without trevant.wasm", file: "trevant.wasm", served: true },
  { name: "opened from file:// without trevant-wasm.js", file: "trevant-wasm.js", served: false },
];

for (const { name, file, served } of missing) {
  test(`a page ${name} says so`, async () => {
    const root = fs.mkdtempSync(path.join(os.tmpdir(), "trevant-site-"));
    for (const kept of ["index.html", "page.js", "trevant.js", "trevant.wasm", "trevant-wasm.js"]) {
      if (kept !== file) fs.copyFileSync(path.join(h.site, kept), path.join(root, kept));
    }
    const copy = served ? await h.serve(root) : null;
    const page = await browser.newPage();
    try {
      await page.goto(served ? copy.url : `file://${root}/index.html`);
      await page.waitForFunction(() => document.body.dataset.state === "failed", { timeout: 20000 });
      const notice = await page.$eval("#ended", (e) => e.offsetParent !== null && e.innerText);
      assert.match(notice, /could not run/);
      assert.match(notice, new RegExp(file.replace(".", "\\.")));
    } finally {
      await page.close();
      copy?.close();
      fs.rmSync(root, { recursive: true, force: true });
    }
  });
}

// A server that does not know .wasm files still serves a page that runs.
test("the page from a server that calls trevant.wasm octet-stream", async () => {
  const plain = await h.serve(h.site, { ".wasm": "application/octet-stream" });
  let page;
  try {
    page = await h.open(browser, plain.url);
    await h.typeKeys(page, "\r");
    await expectSameScreen(page, "\r");
  } finally {
    await page?.close();
    plain.close();
  }
});

// Records the sounds a page makes: each AudioContext made (and whether the user had just
// done something then) and each tone started.
function listenToAudio() {
  const heard = { contexts: [], tones: [] };
  window.trevantHeard = heard;
  const Real = window.AudioContext;
  window.AudioContext = class extends Real {
    constructor(...args) {
      super(...args);
      heard.contexts.push({ byUser: navigator.userActivation.isActive });
    }
    createOscillator() {
      const oscillator = super.createOscillator();
      const start = oscillator.start.bind(oscillator);
      const stop = oscillator.stop.bind(oscillator);
      const tone = {};
      oscillator.start = (when = 0) => {
        Object.assign(tone, { type: oscillator.type, hz: oscillator.frequency.value, when });
        heard.tones.push(tone);
        start(when);
      };
      oscillator.stop = (when = 0) => {
        tone.until = when;
        stop(when);
      };
      return oscillator;
    }
  };
}

// Browsers forbid sound before the user has done something: the page makes none until a
// key, and then a refused value rings one short square-wave tone per bell.
test("the bell: nothing before a key, then a short square wave", async () => {
  const page = await h.open(browser, server.url, { beforeLoad: listenToAudio });
  try {
    const heard = () => page.evaluate(() => window.trevantHeard);
    assert.deepEqual(await heard(), { contexts: [], tones: [] });
    await h.typeKeys(page, "\r1\r");
    assert.deepEqual((await heard()).contexts, [{ byUser: true }]);
    assert.deepEqual((await heard()).tones, []);

    await h.typeKeys(page, "25\r");
    const { tones } = await heard();
    assert.equal(tones.length, h.nativeSnapshot("\r1\r25\r").json.beeps);
    for (const tone of tones) {
      assert.equal(tone.type, "square");
      assert.ok(tone.hz >= 200 && tone.hz <= 2000, `a beep's pitch, not ${tone.hz} Hz`);
      const length = tone.until - tone.when;
      assert.ok(length > 0.05 && length <= 0.5, `a short tone, not ${length} s`);
    }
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
