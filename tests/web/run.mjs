// The browser build's tests: the built page served from 127.0.0.1 and opened in headless Chromium.
//
//   node tests/web/run.mjs <folder with korvalis.html> [<folder for the screenshots>] [<pattern>]
//
// With a pattern (a regular expression), only the checks whose names match it run (the checks after
// the first few need the game they started, so this is for the independent ones further down).
//
// - the start card, then the menu drawn over the room picture (the screenshot is compared with
//   assets/room.png as the page itself unpacked it);
// - a new game, the computer and one of its pages;
// - "?test": the self-check passes, its report reaching the console line by line;
// - "?playtest": the automated play-through reaches its goal; "?playtest&lang=en" the same in English, and
//   "?lang=en" shows the page's own words in English;
// - the start card's click lets the page play: the room music, then the click after an action (heard by
//   an analyser put between the page and its speakers);
// - a save made in one browser run is continued in the next (same profile folder), a save that cannot be
//   copied into the browser's storage is reported, a setting changed before any save comes back too;
// - a gamepad through the Gamepad API (navigator.getGamepads overridden): A, Start and B;
// - Esc, "Точно-точно?" confirmed, and the closing card;
// - then players.mjs: the wheel, small and HiDPI windows, a hidden tab, the display check, two tabs, no
//   storage, failed downloads, touch; and storage.mjs: site data blocked or cleared mid-game, tabs racing
//   without Web Locks, data sent gzipped; phone.mjs: a phone held upright, a finger's room and prompts,
//   a day by taps, cards from 320 CSS px; offline.mjs: the manifest, playing offline after one visit, a
//   new version offered and taken whole; narration.mjs: the narration's switch, live regions, focus mirror
//   and the browser's speech.
// Prints "N passed, N failed" and exits non-zero when anything failed.
import { mkdirSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { Browser, FAKE_GAMEPAD, freshProfile, removeProfile, sleep } from "./browser.mjs";
import { playerChecks } from "./players.mjs";
import { saveFileChecks } from "./saves.mjs";
import { storageChecks } from "./storage.mjs";
import { phoneChecks } from "./phone.mjs";
import { offlineChecks } from "./offline.mjs";
import { narrationChecks } from "./narration.mjs";
import { serve } from "./server.mjs";

const pageFolder = process.argv[2];
const shotFolder = process.argv[3] || join(pageFolder, "web-shots");
const only = process.argv[4] ? new RegExp(process.argv[4]) : null;
if (!pageFolder) {
  console.error("usage: node tests/web/run.mjs <folder with korvalis.html> [<screenshot folder>]");
  process.exit(2);
}
mkdirSync(shotFolder, { recursive: true });

// Where the widgets are on the 1280 x 720 canvas (the page's viewport is exactly that, so no letterbox).
const AT = {
  firstMenuButton: [230, 311], // "Новая игра" on a first run, "Продолжить" once a save exists
  computer: [276, 330],        // the computer on the desk, in the room
  studyPage: [430, 514],       // "Учёба" in the computer's menu
  firstStudyRow: [600, 210],   // the lecture row ("Слушать") on the morning of the first day
  firstTopic: [600, 209],      // "Основы и векторы" on the study page after the lecture
  topicLecture: [600, 210],    // "Послушать лекцию" (90 minutes) on a topic's materials page
  confirm: [460, 391],         // "Подтвердить" in the dialog
  guideSeen: [405, 588],       // "Понятно" under the guide that a first game opens with
  guidePanel: [640, 130],      // inside the guide's light panel (the dark room there otherwise)
  computerMenuPaper: [282, 450], // the paper of the computer's menu, left of its buttons
  settings: [316, 430],        // "Настройки" on the menu of a first run
  musicToggle: [905, 274],     // the switch of "Музыка" on the settings page
};
const SAVE = "/persistent/Korvalis/slot1/session.bin";  // a first run's game is in the first slot
const PREFS = "/persistent/Korvalis/prefs.txt";

// Listens to what the page sends to its speakers: every node connected to the output also feeds an
// analyser, and window.korvalisLoudest() gives the loudest sample heard since it was last asked.
const AUDIO_TAP = `(() => {
  const connect = AudioNode.prototype.connect;
  let loudest = 0;
  window.korvalisLoudest = () => { const value = loudest; loudest = 0; return value; };
  window.korvalisAudioState = () => "none";
  window.korvalisAudioTime = () => -1;
  AudioNode.prototype.connect = function (target, ...rest) {
    if (target instanceof AudioDestinationNode && !this.korvalisTapped) {
      this.korvalisTapped = true;
      const context = this.context, analyser = context.createAnalyser();
      // The longest window an analyser keeps (about 0.7 s), read five times as often as it fills: a
      // short sound is heard even when a busy machine runs the timer late.
      analyser.fftSize = 32768;
      connect.call(this, analyser);
      const samples = new Float32Array(analyser.fftSize);
      window.korvalisAudioState = () => context.state;
      window.korvalisAudioTime = () => context.currentTime;
      setInterval(() => {
        analyser.getFloatTimeDomainData(samples);
        for (const v of samples) loudest = Math.max(loudest, Math.abs(v));
      }, 150);
    }
    return connect.call(this, target, ...rest);
  };
})();`;
const MINUTE_AT = 8, ACTIONS_AT = 344; // offsets in the save file
const EXAM_LINE = "OK recursion results -> main menu -> save -> restore -> results -> new game";

let passed = 0, failed = 0;
async function check(name, body) {
  if (only && !only.test(name)) return;
  const started = Date.now();
  try {
    await body();
    passed++;
    console.log(`ok   ${name} (${((Date.now() - started) / 1000).toFixed(1)} s)`);
  } catch (error) {
    failed++;
    console.log(`FAIL ${name}: ${error.message}`);
  }
}
function expect(condition, message) {
  if (!condition) throw new Error(message);
}

async function shot(browser, name) {
  const png = await browser.screenshot();
  writeFileSync(join(shotFolder, name), png);
  return png;
}

// Luminance of a picture on a 32 x 18 grid, computed by the page itself (it decodes PNG for us).
function gridOf(sourceExpression) {
  return `(async () => {
    const image = new Image();
    image.src = ${sourceExpression};
    await image.decode();
    const canvas = new OffscreenCanvas(32, 18);
    const g = canvas.getContext("2d");
    g.drawImage(image, 0, 0, 32, 18);
    const d = g.getImageData(0, 0, 32, 18).data;
    const out = [];
    for (let i = 0; i < d.length; i += 4) out.push(0.299 * d[i] + 0.587 * d[i + 1] + 0.114 * d[i + 2]);
    return out;
  })()`;
}
function correlation(a, b) {
  const n = a.length, ma = a.reduce((s, v) => s + v, 0) / n, mb = b.reduce((s, v) => s + v, 0) / n;
  let ab = 0, aa = 0, bb = 0;
  for (let i = 0; i < n; i++) {
    ab += (a[i] - ma) * (b[i] - mb);
    aa += (a[i] - ma) ** 2;
    bb += (b[i] - mb) ** 2;
  }
  return aa > 0 && bb > 0 ? ab / Math.sqrt(aa * bb) : 0;
}
async function likeness(browser, png, roomGrid) {
  const grid = await browser.evaluate(gridOf(JSON.stringify("data:image/png;base64," + png.toString("base64"))));
  return correlation(grid, roomGrid);
}

// What a step is waited for: the pixel of a fresh screenshot at `at` passes `test`, the game having drawn
// what the step led to; tried once a few frames, for at most `seconds`.
async function untilPixel(browser, at, test, what, seconds = 15) {
  const until = Date.now() + seconds * 1000;
  for (;;) {
    const rgb = await pixel(browser, await browser.screenshot(), at);
    if (test(rgb)) return;
    if (Date.now() > until) throw new Error(`gave up after ${seconds} s waiting for ${what} (${rgb})`);
    await browser.frames();
  }
}
const amber = ([r, g, b]) => r > 230 && g > 170 && g < 215 && b < 140;  // "Новая игра"
const teal = ([r, g, b]) => g > 180 && b > 150 && r < 160;              // "Продолжить"
const menuButton = (rgb) => amber(rgb) || teal(rgb);
const lightPanel = ([r, g, b]) => r > 230 && g > 220 && b > 170;       // a computer page's list, the guide
const paper = ([r, g, b]) => r > 245 && g > 225 && b > 185 && b < 215;  // the room's object menu

// The colour of one pixel of a screenshot, again decoded by the page.
async function pixel(browser, png, [x, y]) {
  return browser.evaluate(`(async () => {
    const image = new Image();
    image.src = ${JSON.stringify("data:image/png;base64," + png.toString("base64"))};
    await image.decode();
    const canvas = new OffscreenCanvas(image.width, image.height);
    const g = canvas.getContext("2d");
    g.drawImage(image, 0, 0);
    return Array.from(g.getImageData(${x}, ${y}, 1, 1).data.slice(0, 3));
  })()`);
}

async function startGame(browser, url, cardShot = "start-card.png") {
  await browser.goto(url);
  await browser.waitFor("!document.getElementById('start').disabled", 90, "the start card's button");
  const card = await shot(browser, cardShot);
  const r = JSON.parse(await browser.evaluate("JSON.stringify(document.getElementById('start').getBoundingClientRect())"));
  await browser.click(r.x + r.width / 2, r.y + r.height / 2);
  await browser.waitFor("document.getElementById('start-card').hidden && document.activeElement === Module.canvas", 10,
    "the card to go and the canvas to take the keyboard");
  await untilPixel(browser, AT.firstMenuButton, menuButton, "the menu");
  return card;
}

async function saveBytes(browser) {
  return browser.evaluate(`(() => { try { return Array.from(FS.readFile(${JSON.stringify(SAVE)})); } catch (e) { return null; } })()`);
}
function int32(bytes, at) {
  return bytes[at] | (bytes[at + 1] << 8) | (bytes[at + 2] << 16) | (bytes[at + 3] << 24);
}
// True once the save (or another file) in the browser's storage (IndexedDB) equals the program's file.
function storedEqualsFile(path = SAVE) {
  return `new Promise((resolve) => {
    const open = indexedDB.open("/persistent");
    open.onerror = () => resolve(false);
    open.onsuccess = () => {
      const get = open.result.transaction(["FILE_DATA"], "readonly").objectStore("FILE_DATA").get(${JSON.stringify(path)});
      get.onerror = () => resolve(false);
      get.onsuccess = () => {
        const stored = get.result && get.result.contents;
        let file;
        try { file = FS.readFile(${JSON.stringify(path)}); } catch (e) { resolve(false); return; }
        // IDBFS keeps the bytes as signed ones.
        const bytes = stored && new Uint8Array(stored.buffer, stored.byteOffset, stored.length);
        resolve(!!bytes && bytes.length === file.length && bytes.every((v, i) => v === file[i]));
      };
    };
  })`;
}

const server = await serve(pageFolder);
const profile = freshProfile();
try {
  let browser = await Browser.launch({ profile });
  await browser.send("Page.addScriptToEvaluateOnNewDocument", { source: AUDIO_TAP });
  let roomGrid = null, firstRunSave = null;

  await check("the start card, then the menu over the room picture", async () => {
    const card = await startGame(browser, server.url);
    const menu = await shot(browser, "menu.png");
    roomGrid = await browser.evaluate(gridOf(
      "URL.createObjectURL(new Blob([FS.readFile('/assets/room.png')], { type: 'image/png' }))"));
    const menuLikeness = await likeness(browser, menu, roomGrid);
    const cardLikeness = await likeness(browser, card, roomGrid);
    console.log(`     likeness to the room picture: menu ${menuLikeness.toFixed(2)}, start card ${cardLikeness.toFixed(2)}`);
    expect(menuLikeness > 0.7, `the menu does not show the room picture (likeness ${menuLikeness.toFixed(2)})`);
    expect(cardLikeness < 0.4, `the start card already looks like the room (likeness ${cardLikeness.toFixed(2)})`);
    const [r, g, b] = await pixel(browser, menu, AT.firstMenuButton);
    expect(r > 200 && g > 150 && b < 150, `"Новая игра" is not the amber button of a first run (${r},${g},${b})`);
    expect(browser.errors.length === 0, `the page threw: ${browser.errors[0]}`);
  });

  await check("the start card's click lets the page play: the room music begins", async () => {
    expect(await browser.evaluate("korvalisAudioState()") === "running", "the page's audio is not running");
    // The track is made as it plays; its notes reach about 0.027 of full scale.
    const level = await browser.waitFor("(() => { const l = korvalisLoudest(); return l > 0.005 && l; })()", 20,
      "the room music");
    expect(level < 0.05, `the room music is louder than it is made (${level.toFixed(3)})`);
  });

  await check("a new game (with the click sound), the computer and its study page; the save reaches the browser's storage", async () => {
    await browser.evaluate("korvalisLoudest()");
    await browser.click(...AT.firstMenuButton);
    await untilPixel(browser, AT.firstMenuButton, (rgb) => !menuButton(rgb), "the room");
    // The click, a 2600 / 32767 ping, is well above the music: listen until it is heard (the loudest
    // sample since the click is kept in the page, as each reading starts the tap's count anew).
    const click = await browser.waitFor(`(() => {
      window.korvalisClick = Math.max(window.korvalisClick || 0, korvalisLoudest());
      return window.korvalisClick > 0.04 && window.korvalisClick;
    })()`, 10, "the click sound").catch(() => browser.evaluate("window.korvalisClick || 0"));
    expect(click > 0.04, `no click sound after the action (loudest ${click.toFixed(3)})`);
    const room = await shot(browser, "room.png");
    const [gr, gg] = await pixel(browser, room, AT.guidePanel);
    if (gr > 230 && gg > 220) {
      await browser.click(...AT.guideSeen);
      await untilPixel(browser, AT.guidePanel, (rgb) => !lightPanel(rgb), "the guide to close");
      await shot(browser, "room-after-guide.png");
    }
    await browser.click(...AT.computer);
    await untilPixel(browser, AT.computerMenuPaper, paper, "the computer's menu");
    await browser.click(...AT.studyPage);
    await untilPixel(browser, [640, 360], lightPanel, "the study page");
    const page = await shot(browser, "computer-study.png");
    const [r, g, b] = await pixel(browser, page, [640, 360]);
    expect(r > 230 && g > 220 && b > 170, `no light list panel in the middle of the computer page (${r},${g},${b})`);
    await browser.click(...AT.firstStudyRow); // the lecture: the clock runs to its end
    await browser.waitFor(`(() => { try { const f = FS.readFile(${JSON.stringify(SAVE)}); return (f[8] | f[9] << 8 | f[10] << 16) > 43680; } catch (e) { return false; } })()`,
      10, "the lecture's time in the save");
    await shot(browser, "after-lecture.png");
    await browser.waitFor(storedEqualsFile(), 10, "the save to be copied into IndexedDB");
    firstRunSave = await saveBytes(browser);
  });

  await browser.close();
  browser = await Browser.launch({ profile });

  await check("the next browser run finds the save and continues it", async () => {
    expect(firstRunSave, "the first run made no save");
    await browser.goto(server.url);
    await browser.waitFor("!document.getElementById('start').disabled", 90, "the start card's button");
    const loaded = await saveBytes(browser);
    expect(loaded && loaded.length === firstRunSave.length && loaded.every((v, i) => v === firstRunSave[i]),
      "the save read back from the browser's storage differs from the one written");
    const r = JSON.parse(await browser.evaluate("JSON.stringify(document.getElementById('start').getBoundingClientRect())"));
    await browser.click(r.x + r.width / 2, r.y + r.height / 2);
    await untilPixel(browser, AT.firstMenuButton, menuButton, "the menu");
    const menu = await shot(browser, "menu-with-save.png");
    const [cr, cg, cb] = await pixel(browser, menu, AT.firstMenuButton);
    expect(cg > 180 && cb > 150 && cr < 160, `the first menu button is not the teal "Продолжить" (${cr},${cg},${cb})`);
    await browser.click(...AT.firstMenuButton); // "Продолжить"
    await untilPixel(browser, AT.firstMenuButton, (rgb) => !menuButton(rgb), "the room");
    await browser.click(...AT.computer);
    await untilPixel(browser, AT.computerMenuPaper, paper, "the computer's menu");
    await browser.click(...AT.studyPage);
    await untilPixel(browser, [640, 360], lightPanel, "the study page");
    await browser.click(...AT.firstTopic);
    await browser.frames(6); // the materials page looks like the study page: a few frames to show it
    await browser.click(...AT.topicLecture);
    await browser.waitFor(`(() => { try { const f = FS.readFile(${JSON.stringify(SAVE)}); return (f[${ACTIONS_AT}] | f[${ACTIONS_AT + 1}] << 8) > ${int32(firstRunSave, ACTIONS_AT)}; } catch (e) { return false; } })()`,
      10, "one more timed action in the save");
    const now = await saveBytes(browser);
    expect(int32(now, ACTIONS_AT) === int32(firstRunSave, ACTIONS_AT) + 1,
      `actions ${int32(now, ACTIONS_AT)}, expected ${int32(firstRunSave, ACTIONS_AT) + 1}: not the same playthrough`);
    expect(int32(now, MINUTE_AT) > int32(firstRunSave, MINUTE_AT), "the clock did not go on from the saved time");
    await shot(browser, "continued.png");
    await browser.waitFor(storedEqualsFile(), 10, "the continued save to be copied into IndexedDB");
  });

  await check("a save the browser's storage refuses is reported", async () => {
    expect(await browser.evaluate("typeof FS !== 'undefined'"), "the game's page is not open (the check before stopped early)");
    // The storage of the data folder fails from now on, as a full disk or a revoked permission would.
    await browser.evaluate(`FS.lookupPath("/persistent").node.mount.type.syncfs = (mount, populate, done) => done(new Error("quota"))`);
    const before = int32(await saveBytes(browser), ACTIONS_AT);
    await browser.click(...AT.topicLecture);
    await browser.waitForConsole(/the save could not be kept in the browser's storage/, 10);
    await browser.frames(6); // the toast follows on the next frame
    const toast = await shot(browser, "storage-refused.png");
    expect(int32(await saveBytes(browser), ACTIONS_AT) === before + 1, "the action itself was not saved to the program's files");
    expect(await likeness(browser, toast, roomGrid) > 0.1, "the game stopped drawing");
  });

  await check("\"?test\": the self-check passes in the browser", async () => {
    await browser.goto(server.url + "?test");
    const last = await browser.waitForConsole(/^Korvalis: exit code /, 240);
    const lines = browser.console.map((l) => l.text);
    const report = lines.slice(0, lines.indexOf(last));
    expect(last === "Korvalis: exit code 0", `${last}; the report ends: ${report.slice(-3).join(" | ")}`);
    expect(report[report.length - 1] === EXAM_LINE, `the report's last line is "${report[report.length - 1]}"`);
    const routes = report.filter((l) => l.startsWith("ROUTE ")).length;
    expect(routes === 12, `${routes} ending routes reported, expected 12`);
    expect(!report.some((l) => l.startsWith("FAIL")), "a check failed");
    writeFileSync(join(shotFolder, "self-check-console.txt"), lines.join("\n") + "\n");
  });

  await check("\"?playtest\": the automated play-through reaches its goal", async () => {
    await browser.goto(server.url + "?playtest");
    const last = await browser.waitForConsole(/^Korvalis: exit code /, 240);
    const lines = browser.console.map((l) => l.text);
    const grade = lines[lines.indexOf(last) - 1];
    expect(last === "Korvalis: exit code 0", last);
    expect(grade === "grade 100 / 100, ending Отличник", `the play-through ended "${grade}"`);
  });

  await check("\"?playtest&lang=en\": the same play-through in English, and the page's own words in English", async () => {
    await browser.goto(server.url + "?playtest&lang=en");
    const last = await browser.waitForConsole(/^Korvalis: exit code /, 240);
    const lines = browser.console.map((l) => l.text);
    const grade = lines[lines.indexOf(last) - 1];
    expect(last === "Korvalis: exit code 0", last);
    expect(grade === "grade 100 / 100, ending Top student", `the play-through ended "${grade}"`);
    expect(await browser.evaluate("document.querySelector('#end-card h1').textContent") === "The check passed",
      "the closing card is not in English");
    await browser.goto(server.url + "?lang=en");
    await browser.waitFor("!document.getElementById('start').disabled", 90, "the start card's button");
    const button = await browser.evaluate("document.getElementById('start').textContent");
    expect(button === "Start", `the start button says "${button}"`);
    await shot(browser, "start-card-english.png");
  });

  await check("a browser that speaks English gets the English page on a first visit", async () => {
    const englishProfile = freshProfile();
    const other = await Browser.launch({ profile: englishProfile, language: "en-US" });
    try {
      await other.goto(server.url);
      await other.waitFor("!document.getElementById('start').disabled", 90, "the start card's button");
      const button = await other.evaluate("document.getElementById('start').textContent");
      expect(button === "Start", `the start button says "${button}"`);
      expect(await other.evaluate("navigator.languages[0]") === "en-US", "the browser's language was not set");
    } finally {
      await other.close();
      removeProfile(englishProfile);
    }
  });

  await check("a setting changed before any save is kept by the browser for the next run", async () => {
    const settingsProfile = freshProfile();
    let other = await Browser.launch({ profile: settingsProfile });
    try {
      await startGame(other, server.url, "start-card-settings.png");
      await other.click(...AT.settings);
      await other.frames(6); // the settings page opens on the next frame
      await other.click(...AT.musicToggle);
      const prefs = `(() => { try { return FS.readFile(${JSON.stringify(PREFS)}, { encoding: "utf8" }); } catch (e) { return null; } })()`;
      await other.waitFor(`${prefs} === "0 1 1 0"`, 10, "prefs.txt with the music off");
      await shot(other, "settings-music-off.png");
      expect(await other.evaluate(prefs) === "0 1 1 0", `prefs.txt holds ${JSON.stringify(await other.evaluate(prefs))}`);
      await other.waitFor(storedEqualsFile(PREFS), 10, "prefs.txt to be copied into IndexedDB");
      await other.close();
      other = await Browser.launch({ profile: settingsProfile });
      await other.send("Page.addScriptToEvaluateOnNewDocument", { source: AUDIO_TAP });
      await startGame(other, server.url, "start-card-settings.png");
      expect(await other.evaluate(prefs) === "0 1 1 0", "prefs.txt did not come back from the browser's storage");
      await other.evaluate("korvalisLoudest()");
      // Music that must not begin gives no moment to wait for: as long as it took to begin in the first run.
      await sleep(4000);
      const level = await other.evaluate("korvalisLoudest()");
      expect(level < 0.001, `music plays although it was turned off (loudest ${level.toFixed(3)})`);
    } finally {
      await other.close();
      removeProfile(settingsProfile);
    }
  });

  await check("a gamepad through the browser's Gamepad API: A continues, Start opens the menu, B asks to leave", async () => {
    await startGame(browser, server.url, "start-card-gamepad.png");
    // One standard-layout gamepad (korvalisPad(button) holds a button down, korvalisPad() lets go).
    await browser.evaluate(FAKE_GAMEPAD);
    const press = async (button) => {
      await browser.evaluate(`korvalisPad(${button})`);
      await browser.frames(4);
      await browser.evaluate("korvalisPad()");
      await browser.frames(4);
    };
    const [A, B, START, DOWN] = [0, 1, 9, 13];
    await press(DOWN); // the first push shows the focus on "Продолжить"
    await shot(browser, "gamepad-menu-focus.png");
    await press(A);
    await untilPixel(browser, AT.firstMenuButton, (rgb) => !menuButton(rgb), "the room after A");
    await press(START);
    await untilPixel(browser, AT.firstMenuButton, menuButton, "the menu after Start");
    await press(B);
    await browser.frames(6);
    const [r, g, b] = await pixel(browser, await shot(browser, "gamepad-leave-question.png"), AT.confirm);
    expect(r > 200 && g > 150 && b < 150, `B on the menu did not ask "Точно-точно?" (${r},${g},${b} on "Подтвердить")`);
    await press(B);
    await untilPixel(browser, AT.firstMenuButton, menuButton, "the question to close after B");
    expect(browser.errors.length === 0, `the page threw: ${browser.errors[0]}`);
  });

  await check("Esc on the menu, \"Точно-точно?\" confirmed, and the closing card", async () => {
    await startGame(browser, server.url);
    await browser.send("Input.dispatchKeyEvent", { type: "rawKeyDown", key: "Escape", code: "Escape", windowsVirtualKeyCode: 27 });
    await browser.frames();
    await browser.send("Input.dispatchKeyEvent", { type: "keyUp", key: "Escape", code: "Escape", windowsVirtualKeyCode: 27 });
    await browser.frames(6); // the question opens on the next frame
    await shot(browser, "leave-question.png");
    await browser.click(...AT.confirm);
    const last = await browser.waitForConsole(/^Korvalis: exit code /, 10);
    expect(last === "Korvalis: exit code 0", last);
    expect(await browser.evaluate("!document.getElementById('end-card').hidden"), "no closing card");
    await shot(browser, "thanks.png");
  });

  await browser.close();

  await playerChecks({ server, shotFolder, check, expect, shot, pixel, startGame, gridOf, storedEqualsFile, saveBytes, AUDIO_TAP });
  await saveFileChecks({ server, check, expect, shot, startGame });
  await storageChecks({ server, check, expect, shot, pixel, startGame, storedEqualsFile, saveBytes });
  await phoneChecks({ server, check, expect, shot, pixel, gridOf, saveBytes });
  await offlineChecks({ pageFolder, check, expect, shot, pixel, startGame, storedEqualsFile });
  await narrationChecks({ server, check, expect, shot, pixel });
} finally {
  await server.close();
  removeProfile(profile);
}

console.log(`${passed} passed, ${failed} failed`);
process.exit(failed === 0 ? 0 : 1);
