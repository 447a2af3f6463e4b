// Korvalis: what the page does before the program starts, around it while it runs, and after it ends
// (emscripten --pre-js). The page shell (web/shell.html) owns the cards; this file decides when they show.
//
// - The query string is the command line: "?test" runs the self-check, "?playtest" the automated
//   play-through, and so on ("?name" becomes "--name"); "lang=en" (or "lang=ru") anywhere in it chooses
//   the language ("?test&lang=en", "?lang=en"). Those modes start at once and report to the
//   browser console; a normal start waits for a click on the start card, so that the page may play sound.
// - One tab owns the save: a second tab of the same game waits behind a card until the first lets go
//   (the Web Locks API, or a lease in localStorage where a browser lacks it), so two tabs never write.
// - The data folder "/persistent/Korvalis" lies in an IndexedDB-backed folder that is read back from the
//   browser's storage before main runs, so the restore finds the save written in an earlier visit. A
//   browser without IndexedDB, or one that refuses it, gets a folder in memory and is told once, on the
//   start card, that progress will not be kept.
// - A download that fails (the .data, the .wasm) or a program that does not compile replaces "Загрузка…"
//   with what failed and a "Повторить" button.
// - Input as a desktop sends it: one wheel notch is one step up or down whatever the browser's delta
//   mode; touch becomes the mouse (tap = click, two-finger tap or long press = right button, a vertical
//   drag scrolls).
// - A hidden tab pauses the sound and a visible one resumes it where it was.
// - When the program ends ("Выход", or a diagnostic mode finishing) the reports of the diagnostic modes
//   are copied line by line to the console, then the exit code, and the closing card is shown.

(function () {
  // "lang=ru" or "lang=en" anywhere in the query is the language ("--lang en" after the mode).
  var words = location.search.replace(/^\?/, "").split("&").filter(function (word) { return word !== ""; });
  var modes = words.filter(function (word) { return word.split("=")[0] !== "lang"; });
  var query = modes.length ? modes[0].split("=")[0] : "";
  var option = query ? decodeURIComponent(query) : "";
  Module.arguments = option ? ["--" + option] : [];
  var asked = (location.search.match(/[?&]lang=(ru|en)(&|$)/) || [])[1];
  if (asked) Module.arguments.push("--lang", asked);
  var reports = {
    "test": ["simulation.txt"],
    "playtest": ["playtest.txt"],
    "playtest-recursion": ["playtest-recursion.txt"],
    "displaytest": ["window.txt"]
  };
  var diagnostic = option === "test" || option === "playtest" || option === "playtest-recursion" ||
                   option === "preview" || option === "displaytest";
  // The first slot holds the game of a first run (and an older page's save, moved there at start).
  var SAVE = "/persistent/Korvalis/slot1/session.bin";
  var canvas = Module.canvas;

  // --- A page that cannot load says what failed -------------------------------------------------------
  var running = false, loadFailedShown = false;
  function whatFailed(text) {
    if (/\.data\b/.test(text)) return "Не удалось загрузить данные игры (korvalis.data).";
    if (/CompileError|LinkError/.test(text)) return "Браузер не смог запустить программу игры (korvalis.wasm).";
    if (/wasm/i.test(text)) return "Не удалось загрузить программу игры (korvalis.wasm).";
    return "Игру не удалось загрузить.";
  }
  function loadFailed(text) {
    if (running || loadFailedShown) return;
    loadFailedShown = true;
    console.error("Korvalis: the page could not load: " + text);
    Module.korvalisShowMessage("Игра не загрузилась", whatFailed(text),
      "Проверьте соединение и попробуйте ещё раз. (" + text.slice(0, 160) + ")",
      "Повторить", function () { location.reload(); });
  }
  // A wasm that is missing or does not compile ends in abort(); the data package's download throws.
  Module.onAbort = function (what) { loadFailed(String(what)); };
  window.addEventListener("error", function (event) {
    loadFailed(String(event.message || event.error || "error"));
  });
  Module.onRuntimeInitialized = function () { running = true; };

  // --- Wheel and touch as a desktop mouse -------------------------------------------------------------
  // The runtime's GLFW hands the browser's raw deltaY to the game (+100 for one notch down in Chromium,
  // the opposite sign of a desktop's -1). The page takes the browser's events before the runtime sees
  // them and forwards the desktop's form instead; what it forwards itself passes through untouched.
  var forwarded = typeof WeakSet === "function" ? new WeakSet() : null;
  function forward(event) {
    if (forwarded) forwarded.add(event);
    canvas.dispatchEvent(event);
  }
  function isForwarded(event) { return forwarded !== null && forwarded.has(event); }
  function mouse(type, x, y, button) {
    forward(new MouseEvent(type, { clientX: x, clientY: y, button: button || 0, bubbles: true, cancelable: true, view: window }));
  }
  // The game reads its input once a frame: a press must last a few frames to be seen at all.
  function afterFrames(count, then) {
    requestAnimationFrame(function step() { if (--count <= 0) then(); else requestAnimationFrame(step); });
  }
  function press(x, y, button) {
    mouse("mousemove", x, y, 0);
    mouse("mousedown", x, y, button);
    afterFrames(3, function () { mouse("mouseup", x, y, button); });
  }
  // `steps` rows toward the bottom (negative: toward the top); the game reads +1 as one step up.
  function scrollRows(x, y, steps) {
    forward(new WheelEvent("wheel", { clientX: x, clientY: y, deltaY: -steps, deltaMode: 0, bubbles: true, cancelable: true }));
  }
  function captured(type, handler) {
    window.addEventListener(type, function (event) {
      if (event.target !== canvas || isForwarded(event)) return;
      event.preventDefault();
      event.stopImmediatePropagation();
      handler(event);
    }, { capture: true, passive: false });
  }

  // One notch is one row: 100 pixels in Chromium, 3 lines in Firefox, 1 page where the system scrolls
  // by pages. A trackpad's small deltas add up until they make a whole notch.
  var wheelRest = 0;
  captured("wheel", function (event) {
    var notches = event.deltaMode === 2 ? event.deltaY : event.deltaMode === 1 ? event.deltaY / 3 : event.deltaY / 100;
    var steps;
    if (Math.abs(notches) >= 1) {
      steps = Math.round(notches);
      wheelRest = 0;
    } else {
      if (notches * wheelRest < 0) wheelRest = 0;
      wheelRest += notches;
      steps = Math.trunc(wheelRest);
      wheelRest -= steps;
    }
    if (steps !== 0) scrollRows(event.clientX, event.clientY, steps);
  });
  captured("mousewheel", function () {});

  // Touch: a tap clicks where it lands, a long press or a two-finger tap is the right button (back), and
  // a vertical drag scrolls a list one row for every row's height the finger travels.
  var LONG_PRESS_MS = 500, SLOP_PX = 10;
  var gesture = null;
  function rowHeightOnScreen() {
    var box = canvas.getBoundingClientRect();
    return 62 * Math.min(box.width / 1280, box.height / 720);
  }
  function findTouch(list, id) {
    for (var i = 0; i < list.length; i++) if (list[i].identifier === id) return list[i];
    return null;
  }
  captured("touchstart", function (event) {
    var first = event.touches[0];
    if (!gesture) {
      gesture = { id: first.identifier, x: first.clientX, y: first.clientY, lastY: first.clientY, fingers: 1,
                  moved: false, done: false, rest: 0 };
      var started = gesture;
      started.timer = setTimeout(function () {
        if (gesture !== started || started.moved || started.done || started.fingers > 1) return;
        started.done = true;
        press(started.x, started.y, 2);
      }, LONG_PRESS_MS);
    }
    gesture.fingers = Math.max(gesture.fingers, event.touches.length);
  });
  captured("touchmove", function (event) {
    if (!gesture) return;
    var touch = findTouch(event.touches, gesture.id);
    if (!touch) return;
    if (!gesture.moved && Math.hypot(touch.clientX - gesture.x, touch.clientY - gesture.y) > SLOP_PX) {
      gesture.moved = true;
      clearTimeout(gesture.timer);
    }
    if (!gesture.moved || gesture.fingers > 1) return;
    // The list follows the finger: drawn upwards, it shows the rows further down.
    gesture.rest += (gesture.lastY - touch.clientY) / rowHeightOnScreen();
    gesture.lastY = touch.clientY;
    var steps = Math.trunc(gesture.rest);
    if (steps !== 0) {
      gesture.rest -= steps;
      scrollRows(touch.clientX, touch.clientY, steps);
    }
  });
  function touchOver(event) {
    if (!gesture || event.touches.length > 0) return;
    var ended = gesture;
    gesture = null;
    clearTimeout(ended.timer);
    if (ended.done || ended.moved || event.type !== "touchend") return;
    press(ended.x, ended.y, ended.fingers > 1 ? 2 : 0);
  }
  captured("touchend", touchOver);
  captured("touchcancel", touchOver);

  // --- Sound only while the tab is seen ---------------------------------------------------------------
  // The audio library makes its own AudioContext; the page keeps a list of every one made.
  var audioContexts = [], pausedContexts = [];
  var NativeAudioContext = window.AudioContext || window.webkitAudioContext;
  if (NativeAudioContext && typeof Proxy === "function" && typeof Reflect === "object") {
    window.AudioContext = new Proxy(NativeAudioContext, {
      construct: function (target, args, newTarget) {
        var context = Reflect.construct(target, args, newTarget);
        audioContexts.push(context);
        return context;
      }
    });
  }
  document.addEventListener("visibilitychange", function () {
    if (document.visibilityState === "hidden") {
      audioContexts.forEach(function (context) {
        if (context.state !== "running") return;
        pausedContexts.push(context);
        context.suspend();
      });
    } else {
      pausedContexts.forEach(function (context) { context.resume(); });
      pausedContexts = [];
    }
  });

  // --- Full screen only when the game asks, and where the browser allows it -----------------------------
  // The runtime's GLFW also asks for full screen whenever a window size it is given equals the screen's
  // (on a phone the window is the screen), which would turn the first tap into full screen; only the
  // game's own switch counts (platform_web.cpp marks it, F11 and the display check). A page may enter
  // full screen only right after a click or a key press; asked at any other time (the display check)
  // the browser refuses: the refusal is logged, thrown nowhere, and the program hears of it
  // (platform_web.cpp takes back the mode it had assumed).
  Module.korvalisFullScreenWanted = false;
  function fullScreenRefused(why) {
    console.log("Korvalis: the browser did not enter full screen (" + why + ")");
    Module.korvalisFullScreenRefused = true;
  }
  function guardFullScreen() {
    var request = Browser.requestFullscreen;
    Browser.requestFullscreen = function () {
      if (!Module.korvalisFullScreenWanted) return;
      Module.korvalisFullScreenWanted = false;
      if (navigator.userActivation && !navigator.userActivation.isActive) {
        fullScreenRefused("no click or key press came before");
        return;
      }
      var plain = Element.prototype.requestFullscreen;
      Element.prototype.requestFullscreen = function () {
        var asked = plain.apply(this, arguments);
        if (asked && asked.catch) asked.catch(function (error) { fullScreenRefused(error.message); });
        return asked;
      };
      try {
        request.apply(Browser, arguments);
      } catch (error) {
        fullScreenRefused(String(error));
      } finally {
        Element.prototype.requestFullscreen = plain;
      }
    };
  }

  // --- The browser's storage --------------------------------------------------------------------------
  Module.korvalisMemoryOnly = false;
  function memoryOnly(why) {
    Module.korvalisMemoryOnly = true;
    console.warn("Korvalis: the game runs from memory; its progress will not be kept (" + why + ")");
    if (!diagnostic) Module.korvalisStorageNote();
  }
  // Once a save exists the browser is asked, once, not to clear it when space runs short.
  var keepAsked = false;
  Module.korvalisSaveStored = function () {
    if (keepAsked || !navigator.storage || !navigator.storage.persist) return;
    try {
      if (!FS.analyzePath(SAVE).exists) return;
    } catch (error) {
      return;
    }
    keepAsked = true;
    navigator.storage.persist().then(function (kept) {
      console.log("Korvalis: the browser " + (kept ? "keeps the save" : "may clear the save when space runs short"));
    }, function () {});
  };
  function openStorage(done) {
    FS.mkdir("/persistent");
    var database = null;
    try {
      database = window.indexedDB || null;
    } catch (error) {
      database = null;
    }
    if (!database) {
      memoryOnly("the browser has no IndexedDB");
      done();
      return;
    }
    FS.mount(IDBFS, {}, "/persistent");
    FS.syncfs(true, function (error) {
      if (error) {
        // A private window or a site whose storage is blocked: nothing can be kept, so nothing is tried.
        try { FS.unmount("/persistent"); } catch (e) {}
        memoryOnly("the browser's storage refused: " + (error.message || error));
      } else {
        Module.korvalisSaveStored();
      }
      done();
    });
  }

  // --- One tab owns the save ----------------------------------------------------------------------------
  var LOCK = "korvalis-save", LEASE = "korvalis-save-owner", LET_GO = "korvalis-let-go";
  var tabId = Math.random().toString(36).slice(2) + Date.now().toString(36);
  var letGoOfSave = null;  // gives the save up (releases the lock or the lease)
  var channel = typeof BroadcastChannel === "function" ? new BroadcastChannel("korvalis") : null;
  var locks = navigator.locks && typeof navigator.locks.request === "function" ? navigator.locks : null;

  // Without Web Locks: a lease in localStorage that its owner renews every second.
  function leaseHolder() {
    try {
      var lease = JSON.parse(localStorage.getItem(LEASE) || "null");
      return lease && lease.id !== tabId && lease.until > Date.now() ? lease : null;
    } catch (error) {
      return null;
    }
  }
  function holdLease() {
    var write = function () {
      try { localStorage.setItem(LEASE, JSON.stringify({ id: tabId, until: Date.now() + 4000 })); } catch (e) {}
    };
    write();
    var timer = setInterval(write, 1000);
    var drop = function () {
      clearInterval(timer);
      try { if (!leaseHolder()) localStorage.removeItem(LEASE); } catch (e) {}
    };
    window.addEventListener("pagehide", drop);
    letGoOfSave = drop;
  }
  function holdLock(lock) {
    return new Promise(function (resolve) { letGoOfSave = resolve; });
  }
  // onOwner runs once this tab owns the save; onTaken when another tab has it now.
  function claimSave(onOwner, onTaken) {
    if (locks) {
      locks.request(LOCK, { ifAvailable: true }, function (lock) {
        if (!lock) {
          onTaken();
          return;
        }
        onOwner();
        return holdLock(lock);
      });
    } else if (leaseHolder()) {
      onTaken();
    } else {
      holdLease();
      onOwner();
    }
  }
  function waitForSave(onOwner) {
    if (locks) {
      locks.request(LOCK, function (lock) {
        onOwner();
        return holdLock(lock);
      });
      return;
    }
    var poll = setInterval(function () {
      if (leaseHolder()) return;
      clearInterval(poll);
      holdLease();
      onOwner();
    }, 250);
  }
  function askOwnerToLetGo() {
    if (channel) channel.postMessage({ type: LET_GO, from: tabId });
    try { localStorage.setItem(LET_GO, tabId + " " + Date.now()); } catch (e) {}
  }
  // The owner, asked by another tab: the program finishes its last copy into storage and stops (its
  // frames pause), then the save is given up; until then nothing else is written.
  var lettingGo = false;
  function letGoWhenAsked() {
    if (lettingGo || !letGoOfSave) return;
    lettingGo = true;
    if (running && Module._korvalisLetGo) Module._korvalisLetGo();
    else Module.korvalisSaveReleased();
  }
  Module.korvalisSaveReleased = function () {
    var release = letGoOfSave;
    letGoOfSave = null;
    if (release) release();
    Module.korvalisShowMessage("Игра открыта в другой вкладке", "Сохранение теперь у другой вкладки.",
      "Чтобы играть здесь, обновите страницу.", "Обновить", function () { location.reload(); });
  };
  if (channel) channel.onmessage = function (event) {
    if (event.data && event.data.type === LET_GO && event.data.from !== tabId) letGoWhenAsked();
  };
  window.addEventListener("storage", function (event) {
    if (event.key === LET_GO && event.newValue) letGoWhenAsked();
  });

  // --- Start-up ----------------------------------------------------------------------------------------
  var waitingForClick = false;
  Module.monitorRunDependencies = function (left) {
    // Everything is loaded once only the click is still awaited.
    if (waitingForClick && left === 1 && Module.korvalisLoaded) Module.korvalisLoaded();
  };

  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    guardFullScreen();
    addRunDependency("korvalis-storage");
    var storageReady = function () {
      // The player's earlier choice of language, for the page's cards (the game reads the same file).
      if (!asked && Module.korvalisShowLanguage) {
        try {
          var chosen = FS.readFile("/persistent/Korvalis/settings.txt", { encoding: "utf8" }).match(/^language[ \t]+(ru|en)[ \t]*$/m);
          if (chosen) Module.korvalisShowLanguage(chosen[1]);
        } catch (missing) {
          // No settings yet: the browser's language stands.
        }
      }
      removeRunDependency("korvalis-storage");
    };
    if (diagnostic) {
      // The diagnostic modes never touch the save.
      openStorage(storageReady);
      Module.korvalisHideStart();
      return;
    }
    claimSave(function () { openStorage(storageReady); }, function () {
      Module.korvalisShowMessage("Игра уже открыта в другой вкладке",
        "Играть можно в одной вкладке за раз, чтобы сохранение не перезаписывалось.",
        "Кнопка ниже попросит ту вкладку отпустить игру.", "Играть здесь", function () {
          Module.korvalisShowMessage("Игра уже открыта в другой вкладке", "Ждём, пока та вкладка отпустит игру…", "", null, null);
          askOwnerToLetGo();
          waitForSave(function () {
            Module.korvalisHideMessage();
            openStorage(storageReady);
          });
        });
    });
    waitingForClick = true;
    addRunDependency("korvalis-click");
    Module.korvalisWaitForClick(function () {
      waitingForClick = false;
      removeRunDependency("korvalis-click");
    });
  });

  // Called by the runtime on every way out: main returning (the self-check, a start-up failure) and
  // exit() ("Выход", the end of a play-through).
  Module.quit = function (code, toThrow) {
    ended(code);
    throw toThrow;
  };
  var done = false;
  function ended(code) {
    if (done) return;
    done = true;
    (reports[option] || []).forEach(function (name) {
      try {
        var text = FS.readFile("/" + name, { encoding: "utf8" });
        text.split("\n").forEach(function (line) { if (line !== "") console.log(line); });
      } catch (error) {
        console.log("Korvalis: no " + name + " was written");
      }
    });
    console.log("Korvalis: exit code " + code);
    if (Module.korvalisShowEnd) Module.korvalisShowEnd(code, diagnostic);
  }
})();
