// Korvalis: what the page does before the program starts, around it while it runs, and after it ends
// (emscripten --pre-js). The page shell (web/shell.html) owns the cards; this file decides when they show.
//
// - The query string is the command line: "?test" runs the self-check, "?playtest" the automated
//   play-through, and so on ("?name" becomes "--name"); "lang=en" (or "lang=ru") anywhere in it chooses
//   the language ("?test&lang=en", "?lang=en"). Those modes start at once and report to the
//   browser console; a normal start waits for a click on the start card, so that the page may play sound.
// - One tab owns the save: a second tab of the same game waits behind a card until the first lets go
//   (the Web Locks API, or a lease in localStorage where a browser lacks it, claimed in two steps so
//   that two tabs opened together never both take it), so two tabs never write.
// - The data folder "/persistent/Korvalis" lies in an IndexedDB-backed folder that is read back from the
//   browser's storage before main runs, so the restore finds the save written in an earlier visit. A
//   browser without IndexedDB, one that refuses it, or one that blocks the site's data (where every
//   storage and lock call may throw) gets a folder in memory and is told once, on the start card, that
//   progress will not be kept. Site data cleared while the game is open is noticed: the player is told
//   once, the game plays on from memory, and the save can be downloaded as a file.
// - A download that fails (the .data, the .wasm), stalls for 20 s, or a program that does not compile
//   replaces "Загрузка…" with what failed and a "Повторить" button.
// - Input as a desktop sends it: one wheel notch is one step up or down whatever the browser's delta
//   mode; touch becomes the mouse (tap = click, two-finger tap or long press = right button, a vertical
//   drag scrolls), and the pointer leaves the canvas after each tap, so no hover label stays behind;
//   the game hears which presses came from a finger, and gives those a finger's room.
// - A hidden tab pauses the sound and a visible one resumes it where it was.
// - Narration reaches the player's screen reader through live regions and a focus mirror, and the
//   browser's own speech once the player turns it on (the switch first in the page, F2, the settings row).
// - A phone held upright shows «Поверните телефон» over the game, which waits (frames and sound
//   paused) until the phone is turned.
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

  // A download that stalls (the headers and a few bytes, then nothing) fails like one that breaks: after
  // 20 s without a byte of the data or of the program, while either is still on its way. Waiting for a
  // click, or for another tab to let the game go, is no stall.
  var STALL_MS = 20000;
  var lastProgress = Date.now(), wasmArrived = false, dataArrived = false;
  function progressed() { lastProgress = Date.now(); }
  var showProgress = Module.setStatus;
  Module.setStatus = function (text) {
    progressed();
    if (showProgress) showProgress(text);
  };
  // The program's bytes are counted as they arrive; the response the runtime compiles is the same.
  var plainFetch = window.fetch;
  if (typeof plainFetch === "function" && typeof ReadableStream === "function" && typeof Response === "function") {
    window.fetch = function (resource) {
      var fetched = plainFetch.apply(this, arguments);
      if (!/\.wasm([?#]|$)/.test(String(resource && resource.url || resource))) return fetched;
      return fetched.then(function (response) {
        progressed();
        if (!response.body || !response.body.getReader) return response;
        var reader = response.body.getReader();
        var counted = new ReadableStream({
          pull: function (controller) {
            return reader.read().then(function (part) {
              progressed();
              if (part.done) {
                wasmArrived = true;
                controller.close();
              } else {
                controller.enqueue(part.value);
              }
            });
          },
          cancel: function (why) { return reader.cancel(why); }
        });
        return new Response(counted, { status: response.status, statusText: response.statusText, headers: response.headers });
      });
    };
  }
  var stallWatch = setInterval(function () {
    if (Module.korvalisDataSize > 0 && Module.korvalisDataLoaded >= Module.korvalisDataSize) dataArrived = true;
    if (running || loadFailedShown || (dataArrived && wasmArrived)) {
      clearInterval(stallWatch);  // all has arrived: what is left is compiling, or waiting for a click
      return;
    }
    if (Date.now() - lastProgress < STALL_MS) return;
    clearInterval(stallWatch);
    loadFailed("no byte arrived for 20 s: " + (!dataArrived ? "korvalis.data" : "korvalis.wasm"));
  }, 1000);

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
  // A finger is not a pointer that stays: once its press has been read, the pointer leaves the canvas,
  // so that no hover label stays where the finger was.
  function press(x, y, button) {
    mouse("mousemove", x, y, 0);
    mouse("mousedown", x, y, button);
    afterFrames(3, function () {
      mouse("mouseup", x, y, button);
      afterFrames(2, function () { mouse("mousemove", -10000, -10000, 0); });
    });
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
  // The game gives a finger's press more room around the point than a mouse's, and its prompts say what
  // a finger does: it hears which of the two each press on the canvas came from (a pen counts as a mouse).
  window.addEventListener("pointerdown", function (event) {
    if (event.target === canvas && Module._korvalisPointerKind) Module._korvalisPointerKind(event.pointerType === "touch" ? 1 : 0);
  }, { capture: true });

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
  // The sound is held while the tab is hidden or the phone is upright, and plays on when neither is.
  var soundHeldFor = {};
  function holdSound(why) {
    var first = Object.keys(soundHeldFor).length === 0;
    soundHeldFor[why] = true;
    if (!first) return;
    audioContexts.forEach(function (context) {
      if (context.state !== "running") return;
      pausedContexts.push(context);
      context.suspend();
    });
  }
  function releaseSound(why) {
    if (!soundHeldFor[why]) return;
    delete soundHeldFor[why];
    if (Object.keys(soundHeldFor).length > 0) return;
    pausedContexts.forEach(function (context) { context.resume(); });
    pausedContexts = [];
  }
  document.addEventListener("visibilitychange", function () {
    if (document.visibilityState === "hidden") holdSound("hidden");
    else releaseSound("hidden");
  });

  // --- A phone held upright --------------------------------------------------------------------------
  // The game is drawn for a screen wider than tall: on a touch screen held upright a card asks to turn
  // the phone, and the game waits under it, its frames and its sound paused, until the phone is turned.
  var turnedAway = false;
  function upright() {
    try {
      return window.matchMedia("(pointer: coarse)").matches && window.innerHeight > window.innerWidth;
    } catch (error) {
      return false;
    }
  }
  function followOrientation() {
    // Only over a game that plays: the start card fits an upright phone, and so does every other card.
    var playing = running && !done && !lettingGo && Browser.mainLoop && Browser.mainLoop.func &&
                  document.getElementById("start-card").hidden;
    var show = upright() && (playing || turnedAway);
    if (Module.korvalisShowTurn) Module.korvalisShowTurn(show);
    if (show && !turnedAway) {
      turnedAway = true;
      Browser.mainLoop.pause();
      holdSound("turned");
    } else if (!show && turnedAway) {
      turnedAway = false;
      if (!lettingGo && !done) Browser.mainLoop.resume();
      releaseSound("turned");
    }
  }
  window.addEventListener("resize", followOrientation);
  window.addEventListener("orientationchange", followOrientation);
  // The game's frames begin a moment after «Начать»: until then there is nothing to pause.
  function followOrientationOnceStarted() {
    if (running && Browser.mainLoop && Browser.mainLoop.func) followOrientation();
    else if (!done) setTimeout(followOrientationOnceStarted, 100);
  }
  Module.korvalisTurnPaused = function () { return turnedAway; };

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
    try {
      if (keepAsked || !navigator.storage || !navigator.storage.persist || !FS.analyzePath(SAVE).exists) return;
    } catch (error) {
      return;
    }
    keepAsked = true;
    try {
      navigator.storage.persist().then(function (kept) {
        console.log("Korvalis: the browser " + (kept ? "keeps the save" : "may clear the save when space runs short"));
      }, function () {});
    } catch (error) {
      // Refused outright: the save is kept as any site data is.
    }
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
    try {
      FS.mount(IDBFS, {}, "/persistent");
    } catch (error) {
      memoryOnly("the browser's storage could not be mounted: " + (error.message || error));
      done();
      return;
    }
    FS.syncfs(true, function (error) {
      if (error) {
        // A private window or a site whose storage is blocked: nothing can be kept, so nothing is tried.
        try { FS.unmount("/persistent"); } catch (e) {}
        memoryOnly("the browser's storage refused: " + (error.message || error));
      } else {
        watchStorage();
        Module.korvalisSaveStored();
      }
      done();
    });
  }

  // Site data cleared while the tab is open (the browser's settings, another tool): the browser closes
  // the database under the game, so nothing written from then on would be kept, and a reload would find
  // nothing. The player is told once; the game plays on from memory, and the save may be downloaded as
  // a file, byte for byte the session.bin a desktop keeps.
  var storageLostShown = false;
  function storageLost(why) {
    if (Module.korvalisMemoryOnly) return;
    Module.korvalisMemoryOnly = true;  // platform_web.cpp copies nothing into the browser's storage now
    console.warn("Korvalis: the browser's storage is gone; the game plays on from memory (" + why + ")");
    if (diagnostic || storageLostShown) return;
    storageLostShown = true;
    Module.korvalisShowStorageLost(downloadSave);
  }
  Module.korvalisStorageLost = storageLost;
  function watchStorage() {
    var database = IDBFS.dbs && IDBFS.dbs["/persistent"];
    if (!database || !database.addEventListener) return;
    database.addEventListener("close", function () { storageLost("the database was closed by the browser"); });
  }
  // A copy into the browser's storage that failed: true when that is because the storage is gone (a
  // closed database), which the player has been told of.
  Module.korvalisSyncFailed = function (error) {
    if (!error || error.name !== "InvalidStateError") return false;
    storageLost(error.message || error.name);
    return true;
  };
  // The save of the game being played: of the slots' saves, the one written last.
  function playedSave() {
    var newest = null, newestTime = -1;
    ["slot1", "slot2", "slot3"].forEach(function (slot) {
      var path = "/persistent/Korvalis/" + slot + "/session.bin";
      try {
        var time = FS.stat(path).mtime.getTime();
        if (time > newestTime) {
          newest = path;
          newestTime = time;
        }
      } catch (missing) {
        // No game in this slot.
      }
    });
    return newest;
  }
  function downloadSave() {
    var bytes, path = playedSave();
    try {
      bytes = FS.readFile(path);
    } catch (error) {
      console.warn("Korvalis: there is no save to download yet");
      return false;
    }
    var link = document.createElement("a");
    link.href = URL.createObjectURL(new Blob([bytes], { type: "application/octet-stream" }));
    link.download = "session.bin";
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(function () { URL.revokeObjectURL(link.href); }, 60000);
    return true;
  }

  // --- One tab owns the save ----------------------------------------------------------------------------
  // Every call into the browser's storage or its locks may throw, or reject, where site data is blocked:
  // then the game plays from memory, and the start card says so.
  var LOCK = "korvalis-save", LEASE = "korvalis-save-owner", LET_GO = "korvalis-let-go";
  // Longer than it takes a write to localStorage in one tab to reach a read in another (a few
  // milliseconds, more on a busy machine), twice over: a tab that claimed at the same time as this one
  // has had time to see this claim, and this one its claim.
  var CLAIM_SETTLE_MS = 700;
  var tabId = Math.random().toString(36).slice(2) + Date.now().toString(36);
  var letGoOfSave = null;  // gives the save up (releases the lock or the lease)
  var channel = null;
  try {
    channel = typeof BroadcastChannel === "function" ? new BroadcastChannel("korvalis") : null;
  } catch (error) {
    channel = null;
  }
  var locks = null;
  try {
    locks = navigator.locks && typeof navigator.locks.request === "function" ? navigator.locks : null;
  } catch (error) {
    locks = null;
  }
  Module.korvalisSaveOwner = false;  // this tab holds the save (the tests read it)

  // Without Web Locks: a lease in localStorage that its owner renews every second.
  function storageUsable() {
    try {
      var storage = window.localStorage;
      storage.setItem(LEASE + "-probe", tabId);
      storage.removeItem(LEASE + "-probe");
      return true;
    } catch (error) {
      return false;
    }
  }
  function readLease() {
    try {
      var lease = JSON.parse(localStorage.getItem(LEASE) || "null");
      return lease && typeof lease.id === "string" && typeof lease.until === "number" ? lease : null;
    } catch (error) {
      return null;
    }
  }
  function writeLease() {
    try {
      localStorage.setItem(LEASE, JSON.stringify({ id: tabId, until: Date.now() + 4000 }));
    } catch (error) {}
  }
  // Another tab's lease that has not run out.
  function leaseHolder() {
    var lease = readLease();
    return lease && lease.id !== tabId && lease.until > Date.now() ? lease : null;
  }
  function holdLease() {
    var timer = null;
    var drop = function () {
      clearInterval(timer);
      window.removeEventListener("storage", watch);
      try { if (!leaseHolder()) localStorage.removeItem(LEASE); } catch (e) {}
    };
    // Renewals that came too late (a tab in the background runs its timers rarely) may have let another
    // tab take the lease over: that tab has the save now, and this one lets go of it at once.
    var renew = function () {
      if (leaseHolder()) {
        letGoWhenAsked();
        return;
      }
      writeLease();
    };
    var watch = function (event) {
      if (event.key === LEASE && letGoOfSave === drop && leaseHolder()) letGoWhenAsked();
    };
    writeLease();
    timer = setInterval(renew, 1000);
    window.addEventListener("storage", watch);
    window.addEventListener("pagehide", drop);
    letGoOfSave = drop;
  }
  // A claim of the lease: written, left to settle, and read back. When two tabs claim at once both
  // read back the same last write, so exactly one of them sees its own id; the other backs off.
  function claimLease(onOwner, onTaken) {
    if (leaseHolder()) {
      onTaken();
      return;
    }
    writeLease();
    setTimeout(function () {
      var lease = readLease();
      if (lease && lease.id === tabId) {
        holdLease();
        onOwner();
      } else {
        onTaken();
      }
    }, CLAIM_SETTLE_MS);
  }
  function holdLock(lock) {
    return new Promise(function (resolve) { letGoOfSave = resolve; });
  }
  // Asks for the lock; `granted(lock)` runs with the lock (or null when it is taken and `options` said
  // ifAvailable), `refused(error)` when the browser refuses the request itself (blocked site data).
  function requestLock(options, granted, refused) {
    var answered = false;
    var asked;
    try {
      asked = locks.request(LOCK, options, function (lock) {
        answered = true;
        return granted(lock);
      });
    } catch (error) {
      refused(error);
      return;
    }
    if (asked && asked.catch) asked.catch(function (error) { if (!answered) refused(error); });
  }
  // onOwner runs once this tab owns the save; onTaken when another tab has it now; onRefused when the
  // browser keeps nothing for this page, so that there is no save to own.
  function claimSave(onOwner, onTaken, onRefused) {
    var owner = function () {
      Module.korvalisSaveOwner = true;
      onOwner();
    };
    var withoutLocks = function (why) {
      if (!storageUsable()) {
        onRefused(why);
        return;
      }
      claimLease(owner, onTaken);
    };
    if (!locks) {
      withoutLocks("the browser has neither Web Locks nor localStorage");
      return;
    }
    requestLock({ ifAvailable: true }, function (lock) {
      if (!lock) {
        onTaken();
        return;
      }
      owner();
      return holdLock(lock);
    }, function (error) {
      withoutLocks("the browser refused its locks and its storage: " + (error && (error.message || error)));
    });
  }
  function waitForSave(onOwner) {
    var owner = function () {
      Module.korvalisSaveOwner = true;
      onOwner();
    };
    var poll = function () {
      if (leaseHolder()) {
        setTimeout(poll, 250);
        return;
      }
      claimLease(owner, function () { setTimeout(poll, 250); });
    };
    if (!locks) {
      poll();
      return;
    }
    requestLock({}, function (lock) {
      owner();
      return holdLock(lock);
    }, poll);
  }
  function askOwnerToLetGo() {
    try { if (channel) channel.postMessage({ type: LET_GO, from: tabId }); } catch (e) {}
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
    Module.korvalisSaveOwner = false;
    if (release) release();
    if (Module.korvalisAfterLetGo) {
      // Let go for the new version of the page, which loads in a moment.
      Module.korvalisAfterLetGo();
      return;
    }
    Module.korvalisShowMessage("Игра открыта в другой вкладке", "Сохранение теперь у другой вкладки.",
      "Чтобы играть здесь, обновите страницу.", "Обновить", function () { location.reload(); });
  };
  if (channel) channel.onmessage = function (event) {
    if (event.data && event.data.type === LET_GO && event.data.from !== tabId) letGoWhenAsked();
  };
  window.addEventListener("storage", function (event) {
    if (event.key === LET_GO && event.newValue) letGoWhenAsked();
  });

  // --- Offline, and a new version -----------------------------------------------------------------------
  // The service worker (web/sw.js) keeps this version of the page, so the game starts without the network
  // after one visit. A newer version that it has fetched in the background is offered; taken, it
  // first has the game finish its last copy into storage and stop (as when another tab asks), then the
  // new version takes over and the page loads again, whole, from it. Registration may fail or throw
  // (no service workers, site data blocked): the page then simply needs the network, as before.
  function offerUpdate(registration) {
    if (diagnostic || !registration.waiting || !navigator.serviceWorker.controller) return;
    Module.korvalisOfferUpdate(function () {
      navigator.serviceWorker.addEventListener("controllerchange", function () { location.reload(); });
      var take = function () {
        var waiting = registration.waiting;
        if (waiting) waiting.postMessage({ type: "korvalis-update" });
        else location.reload();
      };
      if (running && letGoOfSave && Module._korvalisLetGo) {
        Module.korvalisAfterLetGo = take;
        letGoWhenAsked();
      } else {
        take();
      }
    });
  }
  function keepOffline() {
    var workers;
    try {
      workers = navigator.serviceWorker;
      if (!workers || diagnostic) return;
      workers.register("korvalis-sw.js").then(function (registration) {
        offerUpdate(registration);
        registration.addEventListener("updatefound", function () {
          var installing = registration.installing;
          if (!installing) return;
          installing.addEventListener("statechange", function () {
            if (installing.state === "installed") offerUpdate(registration);
          });
        });
      }, function (error) {
        console.log("Korvalis: the page is not kept for offline play (" + (error && error.message || error) + ")");
      });
    } catch (error) {
      console.log("Korvalis: the page is not kept for offline play (" + (error && error.message || error) + ")");
    }
  }
  keepOffline();

  // --- Narration for the player's screen reader --------------------------------------------------------
  // The game hands every line it narrates to the page (app/voice_web.cpp), in the line's language: into
  // the live region that cuts in (assertive: a new focus, a page opening, a question) or the one that
  // follows (polite: a toast), which the player's screen reader speaks; and, once the player turned
  // narration on during this visit, aloud through the browser's speech as well, a line that cuts in
  // cancelling what is still being said. The focused widget's words go into the focus mirror, where the
  // keyboard's focus rests while the game has it. With narration off the game hands nothing over and the
  // page stays as it was. «Включить озвучивание», first in the page, turns narration on and says so.
  var NARRATION_LINES = 6;  // each region keeps its last few lines
  var narrationSwitch = document.getElementById("narration");
  var narrationMirror = document.getElementById("narration-focus");
  var narrationMirrorText = document.getElementById("narration-focus-text");
  function browserVoice() {
    try {
      return window.speechSynthesis && typeof SpeechSynthesisUtterance === "function" ? window.speechSynthesis : null;
    } catch (error) {
      return null;
    }
  }
  function sayAloud(words, language, cuts) {
    var voice = browserVoice();
    if (!voice) return;
    try {
      // Cut off only what is still being said; and Chromium on Linux drops the line spoken right after
      // a cancel, so an empty one goes first.
      if (cuts && (voice.speaking || voice.pending)) {
        voice.cancel();
        voice.speak(new SpeechSynthesisUtterance(""));
      }
      var line = new SpeechSynthesisUtterance(words);
      line.lang = language === "en" ? "en-GB" : "ru-RU";
      voice.speak(line);
    } catch (error) {
      // No voice in this browser: the live region has the line all the same.
    }
  }
  function narrate(words, language, cuts, aloud) {
    var region = document.getElementById(cuts ? "narration-cut" : "narration-follow");
    var line = document.createElement("p");
    line.lang = language;
    line.textContent = words;
    region.appendChild(line);
    while (region.childNodes.length > NARRATION_LINES) region.removeChild(region.firstChild);
    if (aloud) sayAloud(words, language, cuts);
  }
  Module.korvalisNarrate = narrate;
  Module.korvalisNarrateFocus = function (words, language) {
    narrationMirrorText.lang = language;
    narrationMirrorText.textContent = words;
    var active = document.activeElement;
    if (words && (active === canvas || active === document.body || active === null)) narrationMirror.focus({ preventScroll: true });
  };
  function gamePlays() {
    return running && !done && document.getElementById("start-card").hidden;
  }
  narrationSwitch.addEventListener("click", function () {
    if (gamePlays()) {
      Module.korvalisNarrationAsked = 1;  // the game turns narration on at its next frame and says so
      narrationMirror.focus({ preventScroll: true });
      return;
    }
    // Before the game: the page says it, and the game's first frame turns narration on.
    Module.korvalisNarrationAsked = 2;
    narrate(korvalisText("narrationSaid"), korvalisLanguage, true, true);
    var start = document.getElementById("start");
    if (!start.disabled && !document.getElementById("start-card").hidden) start.focus();
  });
  // A key pressed on the switch (Enter, Space, Tab on to the game) is the switch's, not the game's.
  ["keydown", "keypress", "keyup"].forEach(function (type) {
    window.addEventListener(type, function (event) {
      if (event.target === narrationSwitch) event.stopImmediatePropagation();
    }, true);
  });
  // Once the game plays, Tab from the switch leads into it.
  document.getElementById("start").addEventListener("click", function () { narrationMirror.tabIndex = 0; });

  // --- Start-up ----------------------------------------------------------------------------------------
  var waitingForClick = false;
  Module.monitorRunDependencies = function (left) {
    // Everything is loaded once only the click is still awaited.
    if (waitingForClick && left === 1 && Module.korvalisLoaded) Module.korvalisLoaded();
  };

  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    guardFullScreen();
    // The runtime runs these steps once the program has been compiled; the data has arrived once the
    // runtime has unpacked it.
    wasmArrived = true;
    var plainRemove = Module.removeRunDependency;
    Module.removeRunDependency = function (id) {
      if (id === "datafile_korvalis.data") dataArrived = true;
      return plainRemove.apply(this, arguments);
    };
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
    // The click is awaited from the start: the claim below may settle at once.
    waitingForClick = true;
    addRunDependency("korvalis-click");
    Module.korvalisWaitForClick(function () {
      waitingForClick = false;
      removeRunDependency("korvalis-click");
      followOrientationOnceStarted();
    });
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
    }, function (why) {
      // Site data blocked: no lock, no lease, no IndexedDB. Nothing is kept, so no other tab is at risk.
      FS.mkdir("/persistent");
      memoryOnly(why);
      storageReady();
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
