// The designer page in headless Chromium: for each design of a table its parts list,
// verdict and findings are what `trevant design --format json` says for the same options;
// a link opens the same design; each download is the command's output byte for byte.
"use strict";

const { test } = require("node:test");
const assert = require("node:assert/strict");
const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");
const { spawnSync } = require("node:child_process");
const h = require("./harness.js");

let server;
let browser;
h.session((started, launched) => {
  server = started;
  browser = launched;
});

const options = { volts: "--volts", amps: "--amps", tolerance: "--tolerance",
                  polarity: "--polarity", circuit: "--circuit", "vin-max": "--vin-max",
                  ambient: "--ambient" };

// `trevant design` for these fields: its status, standard output and standard error; for
// "svg" and "kicad" the file --svg or --kicad writes in place of the output.
function command(fields, format) {
  const args = ["design"];
  for (const [name, value] of Object.entries(fields)) args.push(options[name], value);
  if (format !== "svg" && format !== "kicad") {
    const run = spawnSync(h.nativeBinary, [...args, "--format", format]);
    return { status: run.status, out: run.stdout, err: run.stderr.toString("utf8") };
  }
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), "trevant-svg-"));
  try {
    const file = path.join(folder, "schematic");
    // Dated by the same clock as the page's download: today, in UTC.
    const env = { ...process.env, SOURCE_DATE_EPOCH: String(Math.floor(Date.now() / 1000)) };
    const run = spawnSync(h.nativeBinary, [...args, `--${format}`, file], { env });
    const out = run.status === 0 ? fs.readFileSync(file) : Buffer.alloc(0);
    return { status: run.status, out, err: run.stderr.toString("utf8") };
  } finally {
    fs.rmSync(folder, { recursive: true, force: true });
  }
}

function address(fields) {
  return new URLSearchParams(fields).toString();
}

async function openDesigner(url) {
  const page = await browser.newPage();
  page.errors = [];
  page.on("pageerror", (error) => page.errors.push(String(error)));
  await page.goto(url);
  await page.waitForFunction(() => document.body.dataset.state === "ready", { timeout: 20000 });
  return page;
}

// What the page shows: the parts list, the verdict and the findings.
function shown(page) {
  return page.evaluate(() => ({
    parts: Array.from(document.querySelectorAll("#parts tbody tr"),
                      (row) => Array.from(row.cells, (cell) => cell.textContent)),
    verdict: document.getElementById("verdict").dataset.verdict,
    verdictText: document.getElementById("verdict").textContent,
    findings: Array.from(document.querySelectorAll("#findings li"), (item) => ({
      key: item.dataset.key,
      status: item.dataset.status,
      text: item.querySelector(".text").textContent,
    })),
  }));
}

function expectedOf(json) {
  const count = (status) => json.review.findings.filter((f) => f.status === status).length;
  return {
    // The complete circuit lists like parts in one row, with their count and rating.
    parts: json.complete
      ? json.complete.parts.map((p) => [p.references, String(p.quantity), p.value,
                                        p.part + (p.class ? `, ${p.class}` : ""), p.description])
      : json.parts.map((p) => [p.reference, "1", p.text, p.part, p.description]),
    verdict: json.review.verdict,
    counts: `${count("unsafe")} unsafe, ${count("warning")} warnings, ${count("ok")} OK`,
    findings: json.review.findings.map((f) => ({ key: f.key, status: f.status, text: f.text })),
  };
}

// The references a row of the parts list names: "R601-R604" is R601, R602, R603 and R604.
function referencesOf(text) {
  const range = /^([A-Z]+)(\d+)-\1(\d+)$/.exec(text);
  if (!range) return [text];
  const names = [];
  for (let n = Number(range[2]); n <= Number(range[3]); ++n) names.push(range[1] + n);
  return names;
}

const designs = [
  { volts: "12", amps: "2", tolerance: "5" },
  { volts: "-12", amps: "1.5", polarity: "negative" },
  { volts: "5", amps: "0.1", tolerance: "10", "vin-max": "30", ambient: "70" },
  { volts: "19", amps: "3", "vin-max": "35" },
  { volts: "9", amps: "0.5", polarity: "negative", ambient: "-20" },
  { volts: "12", amps: "2", circuit: "complete" },
  { volts: "-15", amps: "4", polarity: "negative", circuit: "complete", "vin-max": "30" },
];

for (const fields of designs) {
  test(`the designer opened at #${address(fields)} shows the command's design`, async () => {
    const answer = command(fields, "json");
    assert.equal(answer.status, 0, answer.err);
    const expected = expectedOf(JSON.parse(answer.out.toString("utf8")));
    const page = await openDesigner(`${server.url}designer.html#${address(fields)}`);
    try {
      const seen = await shown(page);
      assert.deepEqual(seen.parts, expected.parts);
      assert.equal(seen.verdict, expected.verdict);
      assert.ok(seen.verdictText.includes(expected.counts), seen.verdictText);
      assert.deepEqual(seen.findings, expected.findings);
      // The schematic of the circuit asked for, with every part of its list.
      const drawn = await page.$$eval("#schematic svg g.part",
                                      (all) => all.map((g) => g.dataset.reference).sort());
      assert.deepEqual(drawn, expected.parts.flatMap((p) => referencesOf(p[0])).sort());
      const label = await page.$eval("#schematic", (e) => e.getAttribute("aria-label"));
      assert.match(label, fields.circuit ? /complete circuit/ : /drawn circuit/);
      assert.deepEqual(page.errors, []);
    } finally {
      await page.close();
    }
  });
}

// Typed into the fields, the results follow at each key; the address then holds the
// design, and opening it shows the same.
test("typing recomputes, and the address opens the same design", async () => {
  const page = await openDesigner(`${server.url}designer.html`);
  try {
    await page.focus("#volts");
    await page.keyboard.down("Control");
    await page.keyboard.press("KeyA");
    await page.keyboard.up("Control");
    await page.keyboard.type("15");
    await page.keyboard.press("Tab");
    assert.equal(await page.evaluate(() => document.activeElement.id), "amps");
    await page.keyboard.press("Backspace");
    await page.keyboard.type("2.5");
    await page.select("#tolerance", "5");
    const fields = { volts: "15", amps: "2.5", tolerance: "5" };
    const expected = expectedOf(JSON.parse(command(fields, "json").out.toString("utf8")));
    const seen = await shown(page);
    assert.deepEqual(seen.parts, expected.parts);
    assert.deepEqual(seen.findings, expected.findings);

    const link = page.url();
    assert.match(link, /#volts=15&amps=2\.5&tolerance=5$/);
    const again = await openDesigner(link);
    try {
      assert.deepEqual(await shown(again), seen);
      assert.equal(await again.$eval("#volts", (e) => e.value), "15");
    } finally {
      await again.close();
    }
  } finally {
    await page.close();
  }
});

// The voltage's sign chooses the polarity, as on the command line: a minus sign typed
// gives the negative design, not a refusal, and so does a link with no polarity in it.
test("a minus sign in the voltage selects the negative regulator", async () => {
  const expected = expectedOf(JSON.parse(command({ volts: "-12", amps: "2" }, "json")
                                         .out.toString("utf8")));
  const page = await openDesigner(`${server.url}designer.html#amps=2`);
  try {
    await page.click("#volts", { clickCount: 3 });
    await page.keyboard.type("-12");
    const seen = await shown(page);
    assert.deepEqual(seen.parts, expected.parts);
    assert.equal(seen.verdict, expected.verdict);
    assert.equal(await page.$eval("input[name=polarity]:checked", (e) => e.value), "negative");
    assert.match(page.url(), /#volts=-12&amps=2&polarity=negative$/);
    await page.click("#volts", { clickCount: 3 });
    await page.keyboard.type("12");
    await shown(page);
    assert.equal(await page.$eval("input[name=polarity]:checked", (e) => e.value), "positive");
  } finally {
    await page.close();
  }
  const linked = await openDesigner(`${server.url}designer.html#volts=-12&amps=2`);
  try {
    assert.deepEqual((await shown(linked)).parts, expected.parts);
    assert.equal(await linked.$eval("input[name=polarity]:checked", (e) => e.value), "negative");
  } finally {
    await linked.close();
  }
});

// A value the command refuses: its message beside the field, and no design.
const refusals = [
  { fields: { volts: "25", amps: "1" }, field: "volts" },
  { fields: { volts: "-12", amps: "12", polarity: "negative" }, field: "amps" },
  { fields: { volts: "12", amps: "1", ambient: "300" }, field: "ambient" },
  { fields: { volts: "12", amps: "1", "vin-max": "abc" }, field: "vin-max" },
];

for (const { fields, field } of refusals) {
  test(`a refused ${field}: the command's reason beside the field`, async () => {
    const answer = command(fields, "json");
    assert.equal(answer.status, 2);
    const reason = answer.err.trim().replace(/^trevant design: /, "");
    const page = await openDesigner(`${server.url}designer.html#${address(fields)}`);
    try {
      assert.equal(await page.$eval(`#${field}-refusal`, (e) => e.textContent), reason);
      assert.equal(await page.$eval(`#${field}`, (e) => e.getAttribute("aria-invalid")), "true");
      assert.equal(await page.$eval("#verdict", (e) => e.dataset.verdict), "");
      assert.deepEqual((await shown(page)).parts, []);
    } finally {
      await page.close();
    }
  });
}

// The page `trevant design` writes with --report into `file` for the options the page
// shows in its command (`shown`, one word each), run as "trevant" in a folder of its own,
// at the second the downloaded `page` names as its run (which must be the time it was
// made), so that the command line and the time are the page's.
function nativeReport(shown, file, page) {
  const when = /<th>Run<\/th><td>(\d{4}-\d\d-\d\d) (\d\d:\d\d:\d\d) UTC</.exec(page.toString("utf8"));
  assert.ok(when, "the report names its run's time");
  const seconds = Date.parse(`${when[1]}T${when[2]}Z`) / 1000;
  assert.ok(Math.abs(seconds - Date.now() / 1000) < 600, `run at ${when[1]} ${when[2]}`);
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), "trevant-report-"));
  try {
    const run = spawnSync(h.nativeBinary, ["design", ...shown, "--report", file], {
      argv0: "trevant", cwd: folder,
      env: { ...process.env, SOURCE_DATE_EPOCH: String(seconds) } });
    const out = run.status === 0 ? fs.readFileSync(path.join(folder, file)) : Buffer.alloc(0);
    return { status: run.status, out, err: run.stderr.toString("utf8") };
  } finally {
    fs.rmSync(folder, { recursive: true, force: true });
  }
}

// Each download button gives the bytes the command prints in its format, for the drawn
// and the complete circuit alike. The complete circuit's JSON holds the loop's phase margin as the C library's
// trigonometry gives it, whose last bits differ between the browser's C library and the
// native one: that file is compared number by number to one part in 1e12.
const downloads = [
  { fields: { volts: "-15", amps: "1", tolerance: "5", polarity: "negative", ambient: "55" },
    formats: ["json", "csv", "spice", "text", "report", "bom", "svg", "kicad"], close: [] },
  { fields: { volts: "9", amps: "3", circuit: "complete" },
    formats: ["json", "csv", "spice", "text", "report", "bom", "svg", "kicad"], close: ["json"] },
];

function assertClose(actual, expected, where) {
  if (typeof expected === "number" && typeof actual === "number") {
    assert.ok(Math.abs(actual - expected) <= 1e-12 * Math.abs(expected), `${where}: ${actual}`);
  } else if (expected !== null && typeof expected === "object") {
    assert.deepEqual(Object.keys(actual), Object.keys(expected), where);
    for (const key of Object.keys(expected)) assertClose(actual[key], expected[key], `${where}.${key}`);
  } else {
    assert.equal(actual, expected, where);
  }
}

for (const { fields, formats, close } of downloads) {
  test(`each download at #${address(fields)} is the command's output byte for byte`, async () => {
    const page = await openDesigner(`${server.url}designer.html#${address(fields)}`);
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), "trevant-downloads-"));
    try {
      const session = await page.createCDPSession();
      await session.send("Browser.setDownloadBehavior",
                         { behavior: "allow", downloadPath: folder, eventsEnabled: true });
      const buttons = await page.$$eval(".downloads button",
                                        (all) => all.map((b) => [b.dataset.format, b.dataset.file]));
      assert.deepEqual(buttons.map(([format]) => format),
                       ["json", "csv", "spice", "text", "report", "bom", "svg", "kicad"]);
      const enabled = await page.$$eval(".downloads button:enabled",
                                        (all) => all.map((b) => b.dataset.format));
      assert.deepEqual(enabled, formats);
      for (const [format, file] of buttons.filter(([format]) => formats.includes(format))) {
        const done = new Promise((resolve) => {
          session.on("Browser.downloadProgress", (event) => {
            if (event.state === "completed") resolve();
          });
        });
        await page.click(`.downloads button[data-format="${format}"]`);
        await done;
        const bytes = fs.readFileSync(path.join(folder, file));
        const shown = await page.$eval("#command", (e) => e.textContent.split(" ").slice(2));
        const expected = format === "report" ? nativeReport(shown, file, bytes)
          : command(fields, format);
        assert.equal(expected.status, 0, expected.err);
        if (close.includes(format)) {
          assertClose(JSON.parse(bytes), JSON.parse(expected.out), file);
        } else {
          assert.ok(bytes.equals(expected.out), file);
        }
      }
    } finally {
      await page.close();
      fs.rmSync(folder, { recursive: true, force: true });
    }
  });
}

// Every field has a label, the verdict is announced, the page fits a phone's width, and
// the two pages link to each other.
test("labels, the announced verdict, a narrow window and the links", async () => {
  const page = await openDesigner(`${server.url}designer.html`);
  try {
    await page.setViewport({ width: 320, height: 700 });
    const seen = await page.evaluate(() => ({
      unlabelled: Array.from(document.querySelectorAll("#fields input, #fields select"))
        .filter((e) => e.labels.length === 0 || !e.labels[0].textContent.trim())
        .map((e) => e.id || e.name),
      verdict: [document.getElementById("verdict").getAttribute("role"),
                document.getElementById("verdict").getAttribute("aria-live")],
      wide: document.documentElement.scrollWidth,
      dialogue: document.querySelector('a[href="index.html"]') !== null,
      simulation: document.getElementById("simulation").textContent,
    }));
    assert.deepEqual(seen.unlabelled, []);
    assert.deepEqual(seen.verdict, ["status", "polite"]);
    assert.ok(seen.wide <= 320, `${seen.wide} px wide in a 320 px window`);
    assert.ok(seen.dialogue);
    assert.match(seen.simulation, /ngspice.*does not run in a web page/s);
    await page.goto(server.url);
    assert.ok(await page.$('a[href="designer.html"]'));
  } finally {
    await page.close();
  }
});

test("the designer opened from file://", async () => {
  const page = await openDesigner(`file://${h.site}/designer.html#volts=12&amps=2`);
  try {
    const expected = expectedOf(JSON.parse(command({ volts: "12", amps: "2" }, "json").out));
    assert.deepEqual((await shown(page)).parts, expected.parts);
  } finally {
    await page.close();
  }
});
