// scripts/serve_site.py as scripts/web.sh runs it: the page's own folder and nothing else,
// on the loopback address, compressed where the browser accepts it.
"use strict";

const { test, before, after } = require("node:test");
const assert = require("node:assert/strict");
const fs = require("node:fs");
const http = require("node:http");
const path = require("node:path");
const zlib = require("node:zlib");
const h = require("./harness.js");

let server;
let address;

before(async () => {
  server = await h.serveCompressed();
  address = server.url;
});

after(() => server?.close());

function get(pathname, headers = {}) {
  const { hostname, port } = new URL(address);
  return new Promise((resolve, reject) => {
    http.get({ hostname, port, path: pathname, headers }, (response) => {
      const parts = [];
      response.on("data", (part) => parts.push(part));
      response.on("end", () => resolve({ status: response.statusCode, headers: response.headers,
                                         body: Buffer.concat(parts) }));
    }).on("error", reject);
  });
}

test("the build's page folder holds the page's files alone", () => {
  assert.deepEqual(fs.readdirSync(h.site).sort(), h.siteFiles.slice().sort());
  assert.match(address, /^http:\/\/127\.0\.0\.1:\d+\/$/);
});

test("each file gzip-compressed when accepted, as it is when not", async () => {
  for (const name of h.siteFiles) {
    const bytes = fs.readFileSync(path.join(h.site, name));
    const packed = await get("/" + name, { "Accept-Encoding": "gzip, deflate, br" });
    assert.equal(packed.status, 200, name);
    assert.equal(packed.headers["content-encoding"], "gzip", name);
    assert.ok(zlib.gunzipSync(packed.body).equals(bytes), name);
    const plain = await get("/" + name);
    assert.equal(plain.headers["content-encoding"], undefined, name);
    assert.ok(plain.body.equals(bytes), name);
  }
  const wasm = await get("/trevant.wasm");
  assert.equal(wasm.headers["content-type"], "application/wasm");
  const index = await get("/");
  assert.ok(index.body.equals(fs.readFileSync(path.join(h.site, "index.html"))));
});

test("nothing outside the page's folder, and no listings", async () => {
  for (const asked of ["/../cmake-host/trevant", "/%2e%2e/cmake-host/CMakeCache.txt",
                       "/..%2fcmake-wasm/CMakeCache.txt", "/cmake-host/", "/nothing.js"]) {
    assert.equal((await get(asked)).status, 404, asked);
  }
});

test("the page runs from it", async () => {
  const browser = await h.launch();
  try {
    const page = await h.open(browser, address);
    assert.deepEqual(page.errors, []);
  } finally {
    await browser.close();
  }
});
