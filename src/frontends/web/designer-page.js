// The designer page: the fields as the options of `trevant design`, the answer of the
// module (designer.js, the same code as the command) shown as the parts list, the review
// and the schematic, again at each change; the downloads come from a second module
// (designer-files.js), fetched at the first. The fields live in the address, so a link
// reproduces the design.
"use strict";

var Module = (function () {
  const form = document.getElementById("fields");
  const verdict = document.getElementById("verdict");
  const findings = document.getElementById("findings");
  const partsBody = document.querySelector("#parts tbody");
  const schematic = document.getElementById("schematic");
  const otherRefusal = document.getElementById("other-refusal");

  // The fields in the order of the command line, each with its option and its default.
  const fields = [
    { name: "volts", option: "--volts", value: "12" },
    { name: "amps", option: "--amps", value: "1" },
    { name: "tolerance", option: "--tolerance", value: "1" },
    { name: "polarity", option: "--polarity", value: "positive" },
    { name: "circuit", option: "--circuit", value: "drawn" },
    { name: "vin-max", option: "--vin-max", value: "22" },
    { name: "ambient", option: "--ambient", value: "40" },
  ];
  // What each download is made of: --format's answer, or the file --svg or --kicad writes.
  const formats = { json: "json", csv: "csv", spice: "spice", text: "text", bom: "bom" };
  const sheets = { svg: 0, kicad: 1 };

  // For the tests and the benchmark: how long the latest change took to show (from its
  // input event, in milliseconds), and how many have been shown.
  const timing = { firstPicture: null, lastChange: null, shown: 0 };
  window.trevantTiming = timing;

  function valueOf(name) {
    const element = form.elements[name];
    return String(element.value).trim();
  }

  function setValue(name, value) {
    const element = form.elements[name];
    if (element instanceof RadioNodeList) {
      for (const radio of element) radio.checked = radio.value === value;
    } else {
      element.value = value;
    }
  }

  // The options for the fields as they stand: an empty field is an option not given.
  function options() {
    const args = [];
    for (const field of fields) {
      const value = valueOf(field.name);
      if (value !== "") args.push(field.option, value);
    }
    return args;
  }

  function shellWord(word) {
    return /^[\w.+-]+$/.test(word) ? word : "'" + word.replace(/'/g, "'\\''") + "'";
  }

  function commandLine(extra) {
    return ["trevant", "design"].concat(options(), extra).map(shellWord).join(" ");
  }

  // The latest answer of a module: its exit status and its bytes.
  function textOf(module, status) {
    const at = module.ccall("designerText", "number", [], []);
    const size = module.ccall("designerSize", "number", [], []);
    return { status: status, bytes: module.HEAPU8.slice(at, at + size) };
  }

  // The design for the fields as the command gives it in JSON, with its drawing.
  function results() {
    const args = options().concat(["--format", "json"]);
    return textOf(Module, Module.ccall("designerRun", "number", ["string"], [args.join("\n")]));
  }

  // The module that writes the downloads, fetched and started at the first that needs it.
  let filesModule = null;
  function files() {
    if (filesModule === null) {
      filesModule = loadScript("designer-files.js").then(function () {
        const compiled = compile("designer-files");
        return trevantDesignerFiles({
          noInitialRun: true,
          printErr: function (text) { console.error(text); },
          instantiateWasm: instantiateWith(compiled, function (error) {
            showRefusal("The downloads could not load: " + error);
          }),
        });
      });
      filesModule.catch(function () { filesModule = null; });
    }
    return filesModule;
  }

  // The module's answer for the options in a format: its exit status and its bytes.
  function run(module, format) {
    const args = options().concat(["--format", formats[format]]);
    return textOf(module, module.ccall("designerRun", "number", ["string"], [args.join("\n")]));
  }

  // The file --svg or --kicad writes, dated as the command dates it: the day of the run in
  // UTC ("2026-12-25").
  function sheet(module, kind) {
    const today = new Date().toISOString().slice(0, 10);
    return textOf(module, module.ccall("designerSheet", "number", ["string", "string", "number"],
                                       [options().join("\n"), today, sheets[kind]]));
  }

  const decoder = new TextDecoder();

  // The drawing comes from the module, never from the address or a field's text.
  let shownFigure = "";

  function showFigure() {
    const figure = Module.UTF8ToString(Module.ccall("designerFigure", "number", [], []));
    if (figure !== shownFigure) schematic.innerHTML = figure;
    shownFigure = figure;
    if (timing.firstPicture === null) timing.firstPicture = performance.now();
  }

  function clearRefusals() {
    for (const field of fields) {
      document.getElementById(field.name + "-refusal").textContent = "";
      const element = document.getElementById(field.name);
      if (element && element.tagName === "INPUT") element.removeAttribute("aria-invalid");
    }
    otherRefusal.textContent = "";
  }

  // The refusal beside the field of the option it names first, else below the fields.
  function showRefusal(text) {
    let named = null;
    let first = Infinity;
    for (const field of fields) {
      const at = text.indexOf(field.option);
      if (at >= 0 && at < first) {
        first = at;
        named = field;
      }
    }
    if (named === null) {
      otherRefusal.textContent = text;
      return;
    }
    document.getElementById(named.name + "-refusal").textContent = text;
    const element = document.getElementById(named.name);
    if (element && element.tagName === "INPUT") element.setAttribute("aria-invalid", "true");
  }

  const verdictWords = { ok: "OK", warning: "Warning", unsafe: "Unsafe" };

  function showVerdict(review) {
    const counts = { ok: 0, warning: 0, unsafe: 0 };
    for (const finding of review.findings) counts[finding.status] += 1;
    verdict.className = review.verdict;
    verdict.dataset.verdict = review.verdict;
    const worst = review.findings.find(function (f) { return f.key === review.worst; });
    setText(verdict, verdictWords[review.verdict] + ": " + counts.unsafe + " unsafe, " +
      counts.warning + " warnings, " + counts.ok + " OK" +
      (worst && review.verdict !== "ok" ? "; worst: " + worst.subject : ""));
  }

  // The text of an element, set only where it changed: a field's new value mostly
  // changes a few figures, and the rest of the page is left as it was.
  function setText(element, text) {
    if (element.textContent !== text) element.textContent = text;
  }

  // `count` children of `parent`, those missing made by `make`.
  function children(parent, count, make) {
    while (parent.children.length < count) parent.appendChild(make());
    while (parent.children.length > count) parent.lastChild.remove();
    return parent.children;
  }

  function findingItem() {
    const item = document.createElement("li");
    const status = document.createElement("span");
    const subject = document.createElement("strong");
    const text = document.createElement("span");
    text.className = "text";
    item.append(status, " ", subject, ": ", text);
    return item;
  }

  function showFindings(review) {
    const items = children(findings, review.findings.length, findingItem);
    review.findings.forEach(function (finding, i) {
      const item = items[i];
      item.dataset.key = finding.key;
      item.dataset.status = finding.status;
      const [status, subject, text] = item.children;
      status.className = "status " + finding.status;
      setText(status, verdictWords[finding.status]);
      setText(subject, finding.subject);
      setText(text, finding.text);
    });
  }

  // The parts as the command lists them: the drawn circuit's one a reference, the
  // complete circuit's a row of like parts with their count and rating.
  function partRows(design) {
    if (design.complete) {
      return design.complete.parts.map(function (p) {
        const rating = p["class"] ? ", " + p["class"] : "";
        return [p.references, String(p.quantity), p.value, p.part + rating, p.description];
      });
    }
    return design.parts.map(function (p) {
      return [p.reference, "1", p.text, p.part, p.description];
    });
  }

  function showParts(rows) {
    const shown = children(partsBody, rows.length, function () {
      return document.createElement("tr");
    });
    rows.forEach(function (texts, i) {
      const cells = children(shown[i], texts.length, function () {
        return document.createElement("td");
      });
      texts.forEach(function (text, j) { setText(cells[j], text); });
    });
  }

  // The findings, parts and drawing of the last design shown, taken off the page while a
  // value is refused: the next design mostly differs from it in a few figures, so they
  // come back and only those change, instead of the whole being made again.
  const shownParts = [findings, partsBody, schematic];
  let putAway = null;

  function showNoDesign(status) {
    verdict.className = "none";
    verdict.dataset.verdict = "";
    verdict.textContent = status === 2 ? "No design: a value is refused (see the fields)."
                                       : "No design: the program stopped.";
    if (putAway === null) {
      putAway = shownParts.map(function (element) { return Array.from(element.childNodes); });
    }
    for (const element of shownParts) element.replaceChildren();
  }

  function bringBack() {
    if (putAway === null) return;
    shownParts.forEach(function (element, i) { element.replaceChildren(...putAway[i]); });
    putAway = null;
  }

  function showCommands() {
    setText(document.getElementById("command"), commandLine([]));
    setText(document.getElementById("simulate-command"), commandLine(["--simulate"]));
    setText(document.getElementById("files-command"),
            commandLine(["--png", "design.png"]));
  }

  // The address for the fields: only those that differ from their defaults, so that a
  // link says what was chosen.
  function addressOf() {
    const parts = [];
    for (const field of fields) {
      const value = valueOf(field.name);
      if (value !== field.value) parts.push(field.name + "=" + encodeURIComponent(value));
    }
    return "#" + parts.join("&");
  }

  // The address and the link for the fields. Set before the results change: the new
  // address makes the browser bring the page's style up to date there and then, which
  // costs little before the results change and a whole restyle of them after.
  function showAddress() {
    const address = addressOf();
    document.getElementById("link").href = address;
    if (location.hash !== address && !(address === "#" && location.hash === "")) {
      history.replaceState(null, "", address === "#" ? location.pathname : address);
    }
  }

  // The voltage's sign chooses the polarity, as it does on the command line when no
  // --polarity is given: a minus sign typed selects "negative", and taking it away again
  // selects "positive". A polarity chosen against the sign is still refused beside it.
  let signedVolts = false;
  function followSign(event) {
    if (!event || !event.target || event.target.name !== "volts") return;
    const signed = valueOf("volts").startsWith("-");
    if (signed !== signedVolts) setValue("polarity", signed ? "negative" : "positive");
    signedVolts = signed;
  }

  function recompute(event) {
    const started = event && event.timeStamp ? event.timeStamp : performance.now();
    followSign(event);
    showAddress();
    clearRefusals();
    const answer = results();
    if (answer.status === 0) {
      const design = JSON.parse(decoder.decode(answer.bytes));
      bringBack();
      showVerdict(design.review);
      showFindings(design.review);
      showParts(partRows(design));
      schematic.setAttribute("aria-label", design.complete
        ? "The schematic of the complete circuit" : "The schematic of the drawn circuit");
      showFigure();
    } else {
      showRefusal(decoder.decode(answer.bytes));
      showNoDesign(answer.status);
    }
    for (const button of document.querySelectorAll(".downloads button")) {
      button.disabled = answer.status !== 0;
    }
    showCommands();
    timing.lastChange = performance.now() - started;
    timing.shown += 1;
    document.body.dataset.shown = String(timing.shown);
  }

  // Fields from the address: each one named there, the rest at their defaults.
  function readAddress() {
    const given = new URLSearchParams(location.hash.slice(1));
    for (const field of fields) {
      setValue(field.name, given.has(field.name) ? given.get(field.name) : field.value);
    }
    // A link that gives a negative voltage and no polarity is the negative design.
    signedVolts = valueOf("volts").startsWith("-");
    if (signedVolts && !given.has("polarity")) setValue("polarity", "negative");
  }

  // The page --report writes into `file`, dated by this computer's clock as the command
  // is by its own, and with the command line that writes it.
  function report(module, file) {
    const args = options().concat(["--report", file]);
    return textOf(module, module.ccall("designerReport", "number", ["string", "number"],
                               [args.join("\n"), Math.floor(Date.now() / 1000)]));
  }

  function download(button, module) {
    const format = button.dataset.format;
    const answer = format in sheets ? sheet(module, format)
      : format === "report" ? report(module, button.dataset.file) : run(module, format);
    if (answer.status !== 0) {
      showRefusal(decoder.decode(answer.bytes));
      return;
    }
    const link = document.createElement("a");
    link.href = URL.createObjectURL(new Blob([answer.bytes], { type: "application/octet-stream" }));
    link.download = button.dataset.file;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(function () { URL.revokeObjectURL(link.href); }, 60000);
  }

  function start() {
    readAddress();
    form.addEventListener("input", recompute);
    form.addEventListener("submit", function (event) { event.preventDefault(); });
    window.addEventListener("hashchange", function () {
      readAddress();
      recompute(null);
    });
    // A pointer or the focus on the downloads fetches their module ahead of a click.
    const downloads = document.querySelector(".downloads");
    for (const event of ["pointerover", "focusin"]) {
      downloads.addEventListener(event, function () { files().catch(function () {}); });
    }
    for (const button of document.querySelectorAll(".downloads button")) {
      button.addEventListener("click", function () {
        files().then(function (module) { download(button, module); });
      });
    }
    document.getElementById("copy").addEventListener("click", function () {
      const copied = document.getElementById("copied");
      navigator.clipboard.writeText(location.href).then(function () {
        copied.textContent = "Copied.";
      }, function () {
        copied.textContent = "Copy it from the address bar.";
      });
    });
    recompute(null);
    document.body.dataset.state = "ready";
  }

  function showFailure(text) {
    verdict.className = "none";
    verdict.textContent = "The designer could not run: " + text;
    document.body.dataset.state = "failed";
  }
  window.addEventListener("error", function (event) {
    if (event.target instanceof HTMLScriptElement) showFailure("cannot load " + event.target.src + ".");
  }, true);

  function loadScript(src) {
    return new Promise(function (resolve, reject) {
      const script = document.createElement("script");
      script.src = src;
      script.onload = resolve;
      script.onerror = function () { reject(new Error("cannot load " + src)); };
      document.head.appendChild(script);
    });
  }

  // As the dialogue page does: served, a module compiles as it streams in; opened from
  // file://, its bytes come from a script of their own (NAME-wasm.js).
  function compile(name) {
    if (location.protocol === "file:") {
      return loadScript(name + "-wasm.js").then(function () {
        const text = atob(window.trevantWasmBase64);
        delete window.trevantWasmBase64;
        const bytes = new Uint8Array(text.length);
        for (let i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i);
        return WebAssembly.compile(bytes);
      });
    }
    return fetch(name + ".wasm").then(function (response) {
      if (!response.ok) throw new Error(name + ".wasm: " + response.status + " " + response.statusText);
      return WebAssembly.compileStreaming(response.clone()).catch(function () {
        return response.arrayBuffer().then(function (bytes) { return WebAssembly.compile(bytes); });
      });
    });
  }

  // Emscripten's instantiateWasm for a module being compiled.
  function instantiateWith(compiled, fail) {
    return function (imports, receive) {
      compiled.then(function (compiledModule) {
        return WebAssembly.instantiate(compiledModule, imports).then(function (instance) {
          receive(instance, compiledModule);
        });
      }).catch(function (error) { fail(String(error)); });
      return {};
    };
  }

  const compiled = compile("designer");
  compiled.catch(function () {});

  return {
    noInitialRun: true,
    onRuntimeInitialized: start,
    print: function (text) { console.log(text); },
    printErr: function (text) { console.error(text); },
    onAbort: function (what) { showFailure(String(what)); },
    instantiateWasm: instantiateWith(compiled, showFailure),
  };
})();
