// The page side of the browser front end: the canvas, the key queue the program waits
// on, the bell, and the notice shown when the program has ended.
"use strict";

var Module = (function () {
  const canvas = document.getElementById("screen");
  const context = canvas.getContext("2d", { alpha: false });
  const stage = document.getElementById("stage");
  const ended = document.getElementById("ended");
  const endedReason = document.getElementById("ended-reason");
  const restartButton = document.getElementById("restart");
  const screenText = document.getElementById("screen-text");
  // The picture at one canvas pixel a picture pixel; the canvas shown holds it enlarged.
  const picture = document.createElement("canvas");
  picture.width = 640;
  picture.height = 400;
  const pictureContext = picture.getContext("2d", { alpha: false });

  // The codes of the editing keys, in the order web_keys.cpp reads them: -1 is Enter.
  const editingKeys = ["Enter", "Backspace", "Delete", "ArrowLeft", "ArrowRight", "Home", "End",
                       "Insert", "Escape"];
  const breakCode = -10;
  const noKey = 0;

  const keys = [];
  let keyWaiter = null;
  let restartWaiter = null;
  let audio = null;
  let bellFreeAt = 0;
  let waits = 0;
  let bells = 0;
  // Whether keys have been typed since the program started: leaving then asks first.
  let underWay = false;

  // For the benchmarks: when the first picture was drawn, and how long the latest key
  // took to show, in milliseconds from its keydown.
  const timing = { firstPicture: null, lastKeyAt: null, keyToPicture: null };
  window.trevantTiming = timing;

  // Whether the program is idle on an empty queue, and how often it has waited: tests
  // and benchmarks watch these.
  function markIdle(idle) {
    document.body.dataset.idle = idle ? "1" : "0";
    if (idle) document.body.dataset.waits = String(++waits);
  }

  // The largest whole number of CSS pixels that is also a whole number of device pixels:
  // the canvas placed on that grid starts on a device pixel at any ratio (4 at 1.25).
  function gridStep(ratio) {
    for (let step = 1; step <= 64; ++step) {
      if (Math.abs(step * ratio - Math.round(step * ratio)) < 1e-6) return step;
    }
    return 1;
  }

  // One scale for every screen: the largest whole number of device pixels per picture
  // pixel at which the 640x480 screen fits, so every pixel is a sharp square and the
  // screens keep one size. Where not even one device pixel each fits, the picture is
  // shown smaller, whole. The canvas holds the enlarged picture in device pixels and
  // sits on device-pixel boundaries, so nothing resamples it.
  function fitCanvas() {
    const ratio = window.devicePixelRatio || 1;
    const step = gridStep(ratio);
    const box = stage.getBoundingClientRect();
    const top = Math.ceil(box.top / step) * step;
    const width = Math.max(0, box.width - step) * ratio;
    const height = Math.max(0, box.bottom - top - step) * ratio;
    const fit = Math.min(width / 640, height / 480);
    const scale = Math.max(1, Math.floor(fit));
    const reduced = fit < 1;
    const shown = reduced ? fit : scale;
    if (canvas.width !== picture.width * scale || canvas.height !== picture.height * scale) {
      canvas.width = picture.width * scale;
      canvas.height = picture.height * scale;
    }
    canvas.dataset.width = String(picture.width);
    canvas.dataset.height = String(picture.height);
    canvas.classList.toggle("reduced", reduced);
    const cssWidth = (picture.width * shown) / ratio;
    const cssHeight = (picture.height * shown) / ratio;
    const left = Math.floor((box.left + (box.width - cssWidth) / 2) / step) * step;
    const middle = Math.floor((top + (box.bottom - top - cssHeight) / 2) / step) * step;
    canvas.style.width = cssWidth + "px";
    canvas.style.height = cssHeight + "px";
    canvas.style.left = Math.max(0, left - box.left) + "px";
    canvas.style.top = Math.max(top, middle) - box.top + "px";
    drawPicture();
  }

  function drawPicture() {
    context.imageSmoothingEnabled = false;
    context.drawImage(picture, 0, 0, canvas.width, canvas.height);
  }

  // `rgba` is a view of the module's memory, good only until the module runs again.
  function showPicture(rgba, width, height) {
    if (picture.width !== width || picture.height !== height) {
      picture.width = width;
      picture.height = height;
      pictureContext.putImageData(new ImageData(rgba, width, height), 0, 0);
      fitCanvas();
    } else {
      pictureContext.putImageData(new ImageData(rgba, width, height), 0, 0);
      drawPicture();
    }
    const now = performance.now();
    if (timing.firstPicture === null) timing.firstPicture = now;
    if (timing.lastKeyAt !== null) timing.keyToPicture = now - timing.lastKeyAt;
  }

  // The screen's text for screen readers, a row to an element: a typed character
  // changes one row, and only that row is announced.
  function showText(text) {
    const rows = text.split("\n");
    if (rows[rows.length - 1] === "") rows.pop();
    while (screenText.children.length < rows.length) {
      screenText.appendChild(document.createElement("div"));
    }
    while (screenText.children.length > rows.length) screenText.lastChild.remove();
    rows.forEach(function (row, i) {
      const shown = row.trimEnd();
      if (screenText.children[i].textContent !== shown) screenText.children[i].textContent = shown;
    });
  }

  function codeOf(event) {
    if (event.ctrlKey && (event.key === "c" || event.key === "C" || event.key === "Cancel" ||
                          event.key === "Pause" || event.code === "Pause")) {
      return breakCode;
    }
    const editing = editingKeys.indexOf(event.key);
    const points = Array.from(event.key);
    // AltGr arrives as Ctrl+Alt, and what it types is a character like any other; other
    // shortcuts are the browser's.
    const altGraph = event.ctrlKey && event.altKey && points.length === 1;
    if (!altGraph && (event.ctrlKey || event.altKey || event.metaKey)) return null;
    if (editing >= 0) return -(editing + 1);
    if (points.length === 1) return points[0].codePointAt(0);
    return null;
  }

  // Browsers let a page sound only after the user has done something on it. Between
  // bells the context is suspended: a running one costs CPU even in silence.
  function startAudio() {
    if (audio !== null) return;
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return;
    audio = new Context();
    audio.suspend();
  }

  // The PC speaker's beep: 896 Hz for a fifth of a second, then a short pause before the
  // next one, so a run of bells is heard as a run.
  function bell() {
    document.body.dataset.bells = String(++bells);
    if (audio === null) return;
    audio.resume();
    const start = Math.max(audio.currentTime, bellFreeAt);
    const tone = audio.createOscillator();
    const gain = audio.createGain();
    tone.type = "square";
    tone.frequency.value = 896;
    gain.gain.value = 0.12;
    tone.connect(gain).connect(audio.destination);
    tone.start(start);
    tone.stop(start + 0.2);
    bellFreeAt = start + 0.25;
    tone.onended = function () {
      if (audio.currentTime >= bellFreeAt - 0.06) audio.suspend();
    };
  }

  function giveKey(code) {
    markIdle(false);
    underWay = true;
    if (keyWaiter !== null) {
      const waiter = keyWaiter;
      keyWaiter = null;
      waiter(code);
    } else {
      keys.push(code);
    }
  }

  function restart() {
    if (restartWaiter === null) return;
    ended.classList.remove("shown");
    keys.length = 0;
    const waiter = restartWaiter;
    restartWaiter = null;
    waiter();
  }

  window.addEventListener("keydown", function (event) {
    startAudio();
    if (restartWaiter !== null) {
      if (event.key === "Enter") {
        event.preventDefault();
        restart();
      }
      return;
    }
    // Tab belongs to the program, which takes it as the PC did (it means nothing there),
    // rather than moving the focus off the page and its keys with it.
    if (event.key === "Tab") {
      event.preventDefault();
      return;
    }
    const code = codeOf(event);
    if (code === null) return;
    event.preventDefault();
    timing.lastKeyAt = event.timeStamp;
    giveKey(code);
  });
  window.addEventListener("beforeunload", function (event) {
    if (!underWay) return;
    event.preventDefault();
    event.returnValue = "";
  });
  restartButton.addEventListener("click", restart);
  window.addEventListener("resize", fitCanvas);
  new ResizeObserver(fitCanvas).observe(stage);

  function showFailure(text) {
    document.querySelector("#ended-title strong").textContent = "The program could not run";
    endedReason.textContent = text;
    restartButton.hidden = true;
    ended.classList.add("shown");
    document.body.dataset.state = "failed";
  }
  // A script that does not load (trevant.js, trevant-wasm.js) leaves nothing to run.
  window.addEventListener("error", function (event) {
    if (event.target instanceof HTMLScriptElement) {
      showFailure("Cannot load " + event.target.src + ".");
    }
  }, true);

  // The module is fetched and compiled while its script still loads. Served, it is
  // compiled as it streams in; opened from file://, where browsers refuse that fetch, its
  // bytes come from a script of their own.
  function loadScript(name) {
    return new Promise(function (resolve) {
      const script = document.createElement("script");
      script.src = name;
      script.onload = resolve;
      document.head.appendChild(script);
    });
  }
  const compiled = location.protocol === "file:"
    ? loadScript("trevant-wasm.js").then(function () {
      const text = atob(window.trevantWasmBase64);
      delete window.trevantWasmBase64;
      const bytes = new Uint8Array(text.length);
      for (let i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i);
      return WebAssembly.compile(bytes);
    })
    : fetch("trevant.wasm").then(function (response) {
      if (!response.ok) throw new Error("trevant.wasm: " + response.status + " " + response.statusText);
      // A server that does not call it application/wasm costs the streaming, nothing more.
      return WebAssembly.compileStreaming(response.clone()).catch(function () {
        return response.arrayBuffer().then(function (bytes) {
          return WebAssembly.compile(bytes);
        });
      });
    });
  // Nothing waits on it before the module's script asks for it.
  compiled.catch(function () {});

  const module = {
    trevant: {
      showPicture: showPicture,
      showText: showText,
      takeKey: function () {
        return keys.length ? keys.shift() : noKey;
      },
      waitKey: function () {
        return new Promise(function (resolve) {
          keyWaiter = resolve;
          markIdle(true);
        });
      },
      bell: bell,
      showEnded: function (status, message) {
        let reason = "";
        if (status === 0) reason = "It was ended from the menu.";
        else if (status === 130) reason = "It was stopped with Ctrl+Break.";
        else if (status !== 0) reason = "It stopped with status " + status + ".";
        if (message) reason += (reason ? " " : "") + message;
        endedReason.textContent = reason;
        underWay = false;
        ended.classList.add("shown");
        document.body.dataset.state = "ended";
        document.body.dataset.status = String(status);
      },
      waitRestart: function () {
        return new Promise(function (resolve) {
          restartWaiter = function () {
            document.body.dataset.state = "running";
            resolve();
          };
          restartButton.focus();
          markIdle(true);
        });
      },
    },
    print: function (text) {
      console.log(text);
    },
    printErr: function (text) {
      console.error(text);
    },
    onAbort: function (what) {
      showFailure(String(what));
    },
    instantiateWasm: function (imports, receive) {
      compiled.then(function (compiledModule) {
        return WebAssembly.instantiate(compiledModule, imports).then(function (instance) {
          receive(instance, compiledModule);
        });
      }).catch(function (error) {
        showFailure(String(error));
      });
      return {};
    },
  };
  document.body.dataset.state = "running";
  fitCanvas();
  return module;
})();
