// The page as players meet it, beyond one desktop window of exactly the game's size (run by run.mjs,
// which hands over its helpers):
//
// - the wheel: a notch is one row, toward the top for a notch up, as the arrow keys move, in Chromium's
//   pixel deltas, a page-mode and a line-mode wheel and a trackpad's small steps;
// - windows smaller than 960 x 540 (800 x 450, 700 x 900): the picture letterboxed into them, every room
//   button answering a click where it is drawn; devicePixelRatio 2: a drawing buffer in device pixels;
//   F11 still going full screen and back;
// - a hidden tab pauses the music, a visible one resumes it;
// - "?displaytest": no full screen without a click, reported as such, nothing thrown;
// - a second tab waits behind a card and takes the save over only after the first lets go (Web Locks,
//   and the localStorage lease of browsers without them); the browser is asked once to keep the save;
// - no IndexedDB, or storage the browser refuses: the game runs from memory and says so once;
// - a missing .data or .wasm, a dropped connection, a .wasm that does not compile, or a download that
//   stalls after its first kilobyte: what failed, and "Повторить" that works;
// - a phone in landscape (844 x 390, touch only): tap, long press and two-finger tap (back), a drag
//   that scrolls a list, and no full screen on «Начать».
import { writeFileSync } from "node:fs";
import { join } from "node:path";
import { Browser, freshProfile, removeProfile, sleep } from "./browser.mjs";

// Room buttons and places on the 1280 x 720 canvas.
const ROOM = {
  dayPlan: [1162, 661],
  settings: [982, 661],
  cash: [1049, 47],
  chat: [286, 654],
  lecture: [729, 661],    // the first morning's "Пара онлайн в 12:00"
  assignment: [729, 600], // the week's assignment, above it
  computer: [276, 302],
};
const MENU_BUTTON = [1193, 47]; // "Меню", top right; "Продолжить" comes back
const NEW_GAME = [230, 311];
const GUIDE_PANEL = [640, 130], GUIDE_SEEN = [405, 588];
// At a larger text size (a phone's, by default) the first-run card fills the canvas, in pages: its left edge
// is paper too, and «Дальше», then «Понятно», stand at its lower left.
const GROWN_GUIDE_PANEL = [150, 130], GROWN_GUIDE_FORWARD = [100, 648];
const LIST_ROWS = [250, 126, 1030, 600]; // the rows of a computer page's list, left top right bottom
const LOCKED_TITLE = "Игра уже открыта в другой вкладке";

// A canvas point on the page, through the letterbox of a vw x vh viewport.
function onPage([vw, vh], [x, y]) {
  const s = Math.min(vw / 1280, vh / 720);
  return [(vw - 1280 * s) / 2 + x * s, (vh - 720 * s) / 2 + y * s];
}

function difference(a, b) {
  return a.reduce((sum, v, i) => sum + Math.abs(v - b[i]), 0) / a.length;
}

// The rows of the list, as drawn: two equal pictures are equal byte for byte.
function listRows(browser, size) {
  const [left, top] = onPage(size, LIST_ROWS.slice(0, 2)), [right, bottom] = onPage(size, LIST_ROWS.slice(2));
  return browser.screenshot({ x: left, y: top, width: right - left, height: bottom - top });
}

async function key(browser, name, code) {
  await browser.send("Input.dispatchKeyEvent", { type: "rawKeyDown", key: name, code: name, windowsVirtualKeyCode: code });
  await browser.frames(3);
  await browser.send("Input.dispatchKeyEvent", { type: "keyUp", key: name, code: name, windowsVirtualKeyCode: code });
  await browser.frames(6);
}
const escape = (browser) => key(browser, "Escape", 27);

async function rectOf(browser, selector) {
  return JSON.parse(await browser.evaluate(`JSON.stringify(document.querySelector(${JSON.stringify(selector)}).getBoundingClientRect())`));
}
async function clickElement(browser, selector) {
  const r = await rectOf(browser, selector);
  await browser.click(r.x + r.width / 2, r.y + r.height / 2);
}
const messageShown = (title) =>
  `!document.getElementById('message-card').hidden && document.getElementById('message-title').textContent === ${JSON.stringify(title)}`;

// Counts the page's requests that the browser keep its storage (navigator.storage.persist).
const PERSIST_SPY = `(() => {
  window.korvalisPersistAsked = 0;
  if (navigator.storage && navigator.storage.persist) {
    const persist = navigator.storage.persist.bind(navigator.storage);
    navigator.storage.persist = () => { window.korvalisPersistAsked++; return persist(); };
  }
})();`;
const NO_WEB_LOCKS = `Object.defineProperty(navigator, "locks", { value: undefined, configurable: true });`;
const NO_INDEXEDDB = `Object.defineProperty(window, "indexedDB", { value: undefined, configurable: true });`;
// IndexedDB that refuses every database, as a private window or a site whose storage is blocked does.
const REFUSED_INDEXEDDB = `IDBFactory.prototype.open = function () {
  const request = {};
  setTimeout(() => {
    request.error = new DOMException("The user denied permission to access the database.", "UnknownError");
    if (request.onerror) request.onerror.call(request, { target: request, preventDefault() {} });
  }, 0);
  return request;
};`;

// The number of actions in the save that the browser's storage (IndexedDB) holds, or -1 without one.
const STORED_ACTIONS = `new Promise((resolve) => {
  const open = indexedDB.open("/persistent");
  open.onerror = () => resolve(-1);
  open.onsuccess = () => {
    const get = open.result.transaction(["FILE_DATA"], "readonly").objectStore("FILE_DATA").get("/persistent/Korvalis/slot1/session.bin");
    get.onerror = () => resolve(-1);
    get.onsuccess = () => {
      const c = get.result && get.result.contents;
      if (!c) { resolve(-1); return; }
      const b = new Uint8Array(c.buffer, c.byteOffset, c.length);
      resolve(b[344] | b[345] << 8 | b[346] << 16 | b[347] << 24);
    };
  };
})`;
// The morning lecture of a first day, reached from the room: the computer, "Учёба", "Слушать".
const LECTURE = { computer: [276, 330], study: [430, 514], row: [600, 210] };

export async function playerChecks({ server, shotFolder, check, expect, shot, pixel, startGame, gridOf, storedEqualsFile, saveBytes, AUDIO_TAP }) {
  const gridOfShot = (browser, png) => browser.evaluate(gridOf(JSON.stringify("data:image/png;base64," + png.toString("base64"))));

  // From the menu of a first run into the room of a new game, past the guide; the room's screenshot.
  async function newGame(browser, size, press) {
    await press(onPage(size, NEW_GAME));
    await browser.frames(10);
    let room = await browser.screenshot();
    const paper = async (at) => {
      const [r, g] = await pixel(browser, room, onPage(size, at).map(Math.round)); // at ratio 1
      return r > 230 && g > 220;
    };
    for (let page = 0; page < 4 && (await paper(GUIDE_PANEL)); page++) {
      await press(onPage(size, (await paper(GROWN_GUIDE_PANEL)) ? GROWN_GUIDE_FORWARD : GUIDE_SEEN));
      await browser.frames(10);
      room = await browser.screenshot();
    }
    return room;
  }
  // A click that opens a page over the room changes much of the picture; going back restores it.
  async function opensAndCloses(browser, size, roomGrid, place, name, back = escape) {
    await browser.click(...onPage(size, place));
    await browser.frames(10);
    const opened = difference(roomGrid, await gridOfShot(browser, await shot(browser, `opened-${name}-${size.join("x")}.png`)));
    await back(browser);
    const closed = difference(roomGrid, await gridOfShot(browser, await browser.screenshot()));
    expect(opened > 12, `${name} at ${size.join(" x ")}: the click changed little (${opened.toFixed(1)}): nothing opened`);
    expect(closed < 5, `${name} at ${size.join(" x ")}: back did not return to the room (${closed.toFixed(1)})`);
    return opened;
  }

  // --- One desktop browser: the wheel, small and HiDPI windows, a hidden tab, the display check -------
  const deskProfile = freshProfile();
  const desk = await Browser.launch({ profile: deskProfile });
  try {
    await desk.send("Page.addScriptToEvaluateOnNewDocument", { source: AUDIO_TAP });
    const full = [1280, 720];
    let roomShot = null;

    await check("the wheel: one notch is one row, up toward the top, in every delta mode", async () => {
      await startGame(desk, server.url, "wheel-start.png");
      roomShot = await newGame(desk, full, (at) => desk.click(...at));
      await desk.click(...ROOM.dayPlan);
      await desk.frames(10);
      await desk.send("Input.dispatchMouseEvent", { type: "mouseMoved", x: 640, y: 40 }); // off the rows
      await desk.frames(3);
      await shot(desk, "wheel-day-plan.png");
      const rows = () => listRows(desk, full);
      const top = await rows();
      await desk.wheel(640, 40, -100);
      expect(top.equals(await rows()), "a notch up at the top of the day plan moved the list");
      await key(desk, "ArrowDown", 40);
      const oneDown = await rows();
      expect(!top.equals(oneDown), "the day plan does not scroll (fewer than nine rows?)");
      await key(desk, "ArrowUp", 38);
      expect(top.equals(await rows()), "Up did not return to the top");
      const notch = async (send, how) => {
        await send();
        await desk.frames(6);
        const now = await rows();
        if (!now.equals(oneDown)) writeFileSync(join(shotFolder, `wheel-${how.replace(/\W+/g, "-")}.png`), await desk.screenshot());
        expect(now.equals(oneDown), `${how}: not exactly one row toward the bottom`);
        await key(desk, "ArrowUp", 38);
      };
      const synthetic = (deltaY, deltaMode) => desk.evaluate(`Module.canvas.dispatchEvent(new WheelEvent("wheel",
        { deltaY: ${deltaY}, deltaMode: ${deltaMode}, clientX: 640, clientY: 40, bubbles: true, cancelable: true }))`);
      await notch(() => desk.wheel(640, 40, 100), "a notch down (100 pixels)");
      await notch(() => synthetic(1, 2), "a notch of a page-mode wheel");
      await notch(() => synthetic(3, 1), "a notch of a line-mode wheel (3 lines)");
      await notch(async () => { for (let i = 0; i < 4; i++) await desk.wheel(640, 40, 25); }, "a trackpad's four 25-pixel steps");
      await escape(desk);
    });

    const roomGrid = async (size) => {
      await desk.frames(10);
      return gridOfShot(desk, await shot(desk, `room-${size.join("x")}.png`));
    };
    for (const size of [[800, 450], [700, 900]]) {
      await check(`a ${size.join(" x ")} window letterboxes the game; every room button answers a click`, async () => {
        expect(roomShot, "no game was started");
        await desk.viewport({ width: size[0], height: size[1] });
        const buffer = await desk.waitFor(`Module.canvas.width === ${size[0]} && Module.canvas.height === ${size[1]}`, 5,
          `a ${size.join(" x ")} drawing buffer`).catch(() => null);
        expect(buffer, `the canvas is ${await desk.evaluate("Module.canvas.width + ' x ' + Module.canvas.height")}, not the window's ${size.join(" x ")}`);
        const room = await roomGrid(size);
        for (const [name, place] of Object.entries(ROOM)) {
          if (name === "computer") continue; // a small menu, not a page: below
          await opensAndCloses(desk, size, room, place, name);
        }
        await opensAndCloses(desk, size, room, MENU_BUTTON, "menu", async (browser) => {
          await browser.click(...onPage(size, NEW_GAME)); // "Продолжить"
          await browser.frames(10);
        });
        // The computer's menu is small; it opens where the click was, and a second click closes it.
        await desk.click(...onPage(size, ROOM.computer));
        await desk.frames(10);
        const menu = difference(room, await gridOfShot(desk, await shot(desk, `computer-menu-${size.join("x")}.png`)));
        expect(menu > 3, `the computer's menu did not open at ${size.join(" x ")} (${menu.toFixed(1)})`);
        await escape(desk);
      });
    }

    await check("devicePixelRatio 2: the drawing buffer has the device's pixels, and clicks still land", async () => {
      await desk.viewport({ width: 1280, height: 720, scale: 2 });
      await desk.waitFor("Module.canvas.width === 2560 && Module.canvas.height === 1440", 5, "a 2560 x 1440 buffer").catch(() => null);
      const size = await desk.evaluate("Module.canvas.width + ' x ' + Module.canvas.height");
      expect(size === "2560 x 1440", `the canvas is ${size} at 1280 x 720 CSS pixels and ratio 2`);
      const room = await roomGrid([1280, 720]);
      await opensAndCloses(desk, [1280, 720], room, ROOM.dayPlan, "dayPlan-ratio2");
      await desk.viewport({ width: 1280, height: 720 });
      await desk.frames(10);
    });

    await check("F11, a key press, enters full screen and leaves it; the canvas keeps the window's pixels", async () => {
      // The switch waits a moment for the browser, and the browser for itself: the page's full screen
      // changes, then the frames after it show whether the canvas kept its buffer.
      const f11 = async (fullScreen) => {
        await key(desk, "F11", 122);
        await desk.waitFor(`!!document.fullscreenElement === ${fullScreen}`, 10, `full screen ${fullScreen}`)
          .catch(() => null);
        await desk.frames(10);
        return desk.evaluate("JSON.stringify([!!document.fullscreenElement, Module.canvas.width, Module.canvas.height])");
      };
      const entered = await f11(true);
      expect(entered === "[true,1280,720]", `after F11: [full screen, buffer] = ${entered}`);
      const left = await f11(false);
      expect(left === "[false,1280,720]", `after a second F11: [full screen, buffer] = ${left}`);
      expect(desk.errors.length === 0, `the page threw: ${desk.errors[0]}`);
    });

    await check("a hidden tab pauses the music; back in view it plays on", async () => {
      const playing = await desk.waitFor("(() => { const l = korvalisLoudest(); return l > 0.005 && l; })()", 10,
        "the room's music").catch(() => 0);
      expect(playing > 0.005, "no room music to begin with");
      await desk.evaluate(`(() => {
        window.korvalisShown = false;
        Object.defineProperty(document, "visibilityState", { get: () => (window.korvalisShown ? "visible" : "hidden"), configurable: true });
        Object.defineProperty(document, "hidden", { get: () => !window.korvalisShown, configurable: true });
        document.dispatchEvent(new Event("visibilitychange"));
      })()`);
      // A paused context stops its clock; its analyser only repeats the last samples it had.
      await desk.waitFor(`korvalisAudioState() === "suspended"`, 10, "the audio to pause").catch(() => null);
      const pausedAt = await desk.evaluate("korvalisAudioTime()");
      await sleep(1000);
      const state = await desk.evaluate("korvalisAudioState()");
      expect(state === "suspended", `the page's audio is ${state} in the hidden tab`);
      expect(await desk.evaluate("korvalisAudioTime()") === pausedAt, "the music's clock ran on in the hidden tab");
      await desk.evaluate(`window.korvalisShown = true; document.dispatchEvent(new Event("visibilitychange"))`);
      const level = await desk.waitFor("(() => { const l = korvalisLoudest(); return l > 0.005 && l; })()", 5, "the music again");
      expect(level < 0.05, `the music came back louder than it is made (${level.toFixed(3)})`);
    });

    await check("\"?displaytest\": no full screen without a click, reported as such, nothing thrown", async () => {
      await desk.goto(server.url + "?displaytest");
      const last = await desk.waitForConsole(/^Korvalis: exit code /, 60);
      const lines = desk.console.map((l) => l.text);
      expect(last === "Korvalis: exit code 0", last);
      const at = (frame) => lines.find((l) => l.startsWith(`${frame} `)) || `no line for frame ${frame}`;
      expect(/ borderless=0 /.test(at(32)) && / borderless=0 /.test(at(60)), `${at(32)} | ${at(60)}`);
      expect(lines.some((l) => /did not enter full screen/.test(l)), "the refused full screen was not reported");
      expect(desk.errors.length === 0, `the page threw: ${desk.errors[0]}`);
    });

    const failures = [
      ["korvalis.data is missing", "/korvalis.data", "missing", "korvalis.data"],
      ["the network drops korvalis.data", "/korvalis.data", "cut", "korvalis.data"],
      ["korvalis.wasm is missing", "/korvalis.wasm", "missing", "korvalis.wasm"],
      ["korvalis.wasm does not compile", "/korvalis.wasm", Buffer.from("not a program"), "не смог запустить"],
      // The headers and a kilobyte, then nothing: given up 20 s after the last byte.
      ["korvalis.data stalls", "/korvalis.data", "stall", "korvalis.data"],
      ["korvalis.wasm stalls", "/korvalis.wasm", "stall", "korvalis.wasm"],
    ];
    for (const [what, path, damage, named] of failures) {
      await check(`${what}: the card says what failed, and «Повторить» loads the page`, async () => {
        // The page an earlier check kept for playing offline would serve the file whole.
        await desk.send("Storage.clearDataForOrigin", { origin: new URL(server.url).origin, storageTypes: "service_workers,cache_storage" });
        server.breakFile(path, damage);
        try {
          await desk.goto(server.url);
          await desk.waitFor(messageShown("Игра не загрузилась"), damage === "stall" ? 45 : 30, "the card of a failed download");
          const text = await desk.evaluate("document.getElementById('message-text').textContent");
          expect(text.includes(named), `the card says "${text}"`);
          expect(await desk.evaluate("document.getElementById('message-button').textContent") === "Повторить", "no «Повторить»");
          await shot(desk, `failed-${path.slice(1)}${damage === "stall" ? "-stalled" : ""}.png`);
        } finally {
          server.mendFile(path);
        }
        // The button reloads the page: a bare press, with no wait for frames of the page it leaves.
        const r = await rectOf(desk, "#message-button");
        for (const type of ["mousePressed", "mouseReleased"])
          await desk.send("Input.dispatchMouseEvent", { type, x: r.x + r.width / 2, y: r.y + r.height / 2, button: "left", clickCount: 1 });
        await desk.waitFor("!document.getElementById('start').disabled", 60, "the start card after «Повторить»");
      });
    }
  } finally {
    await desk.close();
    removeProfile(deskProfile);
  }

  // --- Two tabs of one profile ---------------------------------------------------------------------
  for (const [how, script] of [["Web Locks", ""], ["a localStorage lease (no Web Locks)", NO_WEB_LOCKS]]) {
    await check(`two tabs, by ${how}: the second waits behind a card and takes the save over only after the first lets go`, async () => {
      const profile = freshProfile();
      const first = await Browser.launch({ profile });
      try {
        await first.send("Page.addScriptToEvaluateOnNewDocument", { source: PERSIST_SPY + script });
        await startGame(first, server.url, "tabs-first.png");
        // How often the browser was asked to keep the save: before there is one, after it, after more.
        const asked = [await first.evaluate("korvalisPersistAsked")];
        await newGame(first, [1280, 720], (at) => first.click(...at));
        await first.waitFor(storedEqualsFile(), 10, "the first tab's save in IndexedDB");
        asked.push(await first.evaluate("korvalisPersistAsked"));
        await first.click(...ROOM.dayPlan);
        await first.frames(10);
        await escape(first);
        asked.push(await first.evaluate("korvalisPersistAsked"));

        const second = await first.openTab();
        await second.activate();
        await second.send("Page.addScriptToEvaluateOnNewDocument", { source: PERSIST_SPY + script });
        await second.goto(server.url);
        await second.waitFor(messageShown(LOCKED_TITLE), 30, "the second tab's card");
        await second.frames(10);
        expect(await second.evaluate("document.getElementById('start').disabled"), "the second tab may start a game");
        await shot(second, "tabs-second-waits.png");
        const firstSave = await saveBytes(first);

        await clickElement(second, "#message-button");
        await first.waitFor(messageShown("Игра открыта в другой вкладке"), 10, "the first tab to let go");
        await second.waitFor("!document.getElementById('start').disabled && document.getElementById('message-card').hidden", 30,
          "the second tab's start card");
        const taken = await saveBytes(second);
        expect(taken && taken.every((v, i) => v === firstSave[i]), "the second tab did not read the first tab's last save");
        await clickElement(second, "#start");
        await second.waitFor("document.getElementById('start-card').hidden", 10, "the second tab's game");
        await second.frames(10);
        await second.click(...NEW_GAME); // "Продолжить"
        await second.frames(10);
        // A timed action in the second tab (the morning lecture) puts one more action into the save.
        const actions = await second.evaluate(STORED_ACTIONS);
        for (const at of [LECTURE.computer, LECTURE.study, LECTURE.row]) {
          await second.click(...at);
          await second.frames(10);
        }
        const after = await second.waitFor(`(async () => { const n = await ${STORED_ACTIONS}; return n > ${actions} && n; })()`,
          10, "the second tab's action in IndexedDB");
        // The first tab, under its card, still hears keys: Tab and Enter would run an action and save
        // there (with one action fewer), were it still running.
        await first.activate();
        await key(first, "Tab", 9);
        await key(first, "Enter", 13);
        await sleep(1000);
        expect(await second.evaluate(STORED_ACTIONS) === after, "the first tab wrote after letting go");
        await shot(first, "tabs-first-let-go.png");
        await second.closeTab();
        expect(asked.join(" ") === "0 1 1", `asked to keep the save ${asked.join(", ")} times (before a save, after it, after two more); once it is made, once only`);
      } finally {
        await first.close();
        removeProfile(profile);
      }
    });
  }

  // --- Without the browser's storage --------------------------------------------------------------------
  for (const [how, script] of [["no IndexedDB at all", NO_INDEXEDDB], ["IndexedDB refused", REFUSED_INDEXEDDB]]) {
    await check(`${how}: the game runs from memory and the start card says once that progress is not kept`, async () => {
      const profile = freshProfile();
      const browser = await Browser.launch({ profile });
      try {
        await browser.send("Page.addScriptToEvaluateOnNewDocument", { source: script });
        await startGame(browser, server.url, `memory-${how.replace(/ /g, "-")}.png`);
        const note = await browser.evaluate("document.getElementById('storage-note').hidden ? '' : document.getElementById('storage-note').textContent");
        expect(/не сохранится/.test(note), `the start card says nothing about the progress (${JSON.stringify(note)})`);
        await newGame(browser, [1280, 720], (at) => browser.click(...at));
        await browser.click(...ROOM.dayPlan);
        await browser.frames(10);
        expect(await saveBytes(browser), "no save in the program's files");
        const complaints = browser.console.filter((l) => /could not be kept/.test(l.text));
        expect(complaints.length === 0, `every save was tried and failed: ${complaints[0] && complaints[0].text}`);
        expect(browser.errors.length === 0, `the page threw: ${browser.errors[0]}`);
        await shot(browser, `memory-room-${how.replace(/ /g, "-")}.png`);
      } finally {
        await browser.close();
        removeProfile(profile);
      }
    });
  }

  // --- A phone in landscape -----------------------------------------------------------------------------
  await check("touch at 844 x 390: tap, long press and two-finger tap go back, a drag scrolls; «Начать» stays windowed", async () => {
    const profile = freshProfile();
    const phone = await Browser.launch({ profile, width: 844, height: 390 });
    const size = [844, 390];
    try {
      await phone.viewport({ width: 844, height: 390, touch: true });
      const tap = (at) => phone.touch([[at]]);
      await phone.goto(server.url);
      await phone.waitFor("!document.getElementById('start').disabled", 90, "the start card's button");
      const r = await rectOf(phone, "#start");
      await tap([r.x + r.width / 2, r.y + r.height / 2]);
      await phone.waitFor("document.getElementById('start-card').hidden", 10, "the start card to go after a tap");
      await phone.frames(10);
      expect(await phone.evaluate("document.fullscreenElement === null"), "«Начать» went full screen");
      await newGame(phone, size, tap);
      await phone.frames(10);
      const room = await gridOfShot(phone, await phone.screenshot());
      const fromRoom = async () => difference(room, await gridOfShot(phone, await phone.screenshot()));
      expect(await phone.evaluate("!!FS.analyzePath('/persistent/Korvalis/slot1/session.bin').exists"), "the tap on «Новая игра» started no game");

      await tap(onPage(size, ROOM.computer));
      await phone.frames(6);
      expect(await fromRoom() > 3, "a tap on the computer opened no menu");
      await shot(phone, "touch-computer-menu.png");
      await phone.touch([[onPage(size, ROOM.computer)]], 800); // a long press
      await shot(phone, "touch-after-long-press.png");
      expect(await fromRoom() < 2, "a long press did not close the menu");

      await tap(onPage(size, ROOM.dayPlan));
      await phone.frames(6);
      await shot(phone, "touch-day-plan.png");
      expect(await fromRoom() > 12, "a tap on «План дня» opened nothing");
      const rows = () => listRows(phone, size);
      const top = await rows();
      for (let i = 0; i < 2; i++) await phone.wheel(...onPage(size, [640, 40]), 100);
      await phone.frames(6);
      const twoDown = await rows();
      for (let i = 0; i < 2; i++) await phone.wheel(...onPage(size, [640, 40]), -100);
      await phone.frames(6);
      expect(top.equals(await rows()), "two notches up did not return to the top");
      // The finger draws the list up by two rows and a little. Its first move already leaves the slop
      // around where it landed, so however slowly a busy machine delivers the rest, it is never held
      // still long enough to count as a long press.
      const row = 62 * Math.min(844 / 1280, 390 / 720);
      const [x, y0] = onPage(size, [640, 500]);
      const path = [[x, y0]];
      for (let k = 0; k <= 12; k++) path.push([x, y0 - 12 - (k / 12) * (2.3 * row - 12)]);
      await phone.touch([path]);
      await shot(phone, "touch-dragged.png");
      expect(twoDown.equals(await rows()), "a drag of two rows did not scroll two rows");
      await phone.touch([[onPage(size, [640, 360])], [onPage(size, [700, 360])]]); // two fingers
      await phone.frames(6);
      expect(await fromRoom() < 5, "a two-finger tap did not go back to the room");
      expect(phone.errors.length === 0, `the page threw: ${phone.errors[0]}`);
    } finally {
      await phone.close();
      removeProfile(profile);
    }
  });
}
