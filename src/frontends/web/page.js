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

  // A whole-number number of device pixels per picture pixel: every pixel a sharp square.
  function fitCanvas() {
    const ratio = window.devicePixelRatio || 1;
    const width = stage.clientWidth * ratio;
    const height = stage.clientHeight * ratio;
    const scale = Math.max(1, Math.floor(Math.min(width / canvas.width, height / canvas.height)));
    canvas.style.width = (canvas.width * scale) / ratio + "px";
    canvas.style.height = (canvas.height * scale) / ratio + "px";
  }

  // `rgba` is a view of the module's memory, good only until the module runs again.
  function showPicture(rgba, width, height) {
    if (canvas.width !== width || canvas.height !== height) {
      canvas.width = width;
      canvas.height = height;
      fitCanvas();
    }
    context.putImageData(new ImageData(rgba, width, height), 0, 0);
    const now = performance.now();
    if (timing.firstPicture === null) timing.firstPicture = now;
    if (timing.lastKeyAt !== null) timing.keyToPicture = now - timing.lastKeyAt;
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

  // Browsers let a page sound only after the user has done something on it.
  function startAudio() {
    if (audio !== null) return;
    const Context = window.AudioContext || window.webkitAudioContext;
    if (Context) audio = new Context();
  }

  // The PC speaker's beep: 896 Hz for a fifth of a second, then a short pause before the
  // next one, so a run of bells is heard as a run.
  function bell() {
    document.body.dataset.bells = String(++bells);
    if (audio === null) return;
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
  }

  function giveKey(code) {
    markIdle(false);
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
    const code = codeOf(event);
    if (code === null) return;
    event.preventDefault();
    timing.lastKeyAt = event.timeStamp;
    giveKey(code);
  });
  restartButton.addEventListener("click", restart);
  window.addEventListener("resize", fitCanvas);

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
