// The browser's storage when it is not simply there, and downloads that go wrong slowly (run by run.mjs,
// which hands over its helpers):
//
// - site data blocked, by the browser's own setting and with every storage and lock call throwing: the
//   page starts, the game plays from memory, and the start card says so;
// - 50 races of two tabs opened 18 to 150 ms apart in a browser without Web Locks: never two owners of
//   the save, never none;
// - site data cleared while a game is open: the player is told once, the game plays on from memory, and
//   the save downloads as a file, byte for byte the game's session.bin;
// - a host that sends the data gzipped, announcing the compressed length: the progress counts up to
//   100 % and never past it.
import { mkdirSync, mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { Browser, freshProfile, removeProfile, sleep } from "./browser.mjs";

const SAVE = "/persistent/Korvalis/slot1/session.bin";  // a first run's game is in the first slot
const NEW_GAME = [230, 311], GUIDE_PANEL = [640, 130], GUIDE_SEEN = [405, 588];
const LECTURE = [[276, 330], [430, 514], [600, 210]]; // the computer, "Учёба", "Слушать" on the first morning
const LOCKED_TITLE = "Игра уже открыта в другой вкладке";
const NO_WEB_LOCKS = `Object.defineProperty(navigator, "locks", { value: undefined, configurable: true });`;
// The compiled program waits for korvalisGo() before the page may use it (and claim the save).
const HELD_START = `(() => {
  const go = new Promise((resolve) => { window.korvalisGo = resolve; });
  const compile = WebAssembly.instantiateStreaming;
  WebAssembly.instantiateStreaming = function () {
    return compile.apply(WebAssembly, arguments).then((result) => { window.korvalisCompiled = true; return go.then(() => result); });
  };
})();`;
// What a browser that blocks the site's data does, at its worst: every call throws at once.
const EVERY_CALL_THROWS = `(() => {
  const deny = () => { throw new DOMException("The request was denied.", "SecurityError"); };
  Object.defineProperty(window, "localStorage", { get: deny, configurable: true });
  Object.defineProperty(navigator, "locks", { value: { request: deny, query: deny }, configurable: true });
  IDBFactory.prototype.open = deny;
  if (navigator.storage) navigator.storage.persist = deny;
})();`;
// Chromium's own setting "Block sites from saving data" (cookies and site data), in a fresh profile.
function blockSiteData(profile) {
  mkdirSync(join(profile, "Default"), { recursive: true });
  writeFileSync(join(profile, "Default", "Preferences"),
    JSON.stringify({ profile: { default_content_setting_values: { cookies: 2 } } }));
}

export async function storageChecks({ server, check, expect, shot, pixel, startGame, storedEqualsFile, saveBytes }) {
  const actionsIn = (bytes) => bytes[344] | (bytes[345] << 8) | (bytes[346] << 16) | (bytes[347] << 24);
  async function newGame(browser) {
    await browser.click(...NEW_GAME);
    await browser.waitFor(`(() => { try { return FS.analyzePath(${JSON.stringify(SAVE)}).exists; } catch (e) { return false; } })()`,
      10, "the new game's save");
    await browser.frames(10);
    const [r, g] = await pixel(browser, await browser.screenshot(), GUIDE_PANEL);
    if (r > 230 && g > 220) {
      await browser.click(...GUIDE_SEEN);
      await browser.frames(10);
    }
  }
  // The morning lecture: one more action in the save.
  async function lecture(browser) {
    const before = actionsIn(await saveBytes(browser));
    for (const at of LECTURE) {
      await browser.click(...at);
      await browser.frames(10);
    }
    await browser.waitFor(`(() => { const f = FS.readFile(${JSON.stringify(SAVE)}); return (f[344] | f[345] << 8) > ${before}; })()`,
      10, "the lecture in the save");
  }

  // --- Site data blocked --------------------------------------------------------------------------------
  for (const [how, prepare, script] of [["by the browser's setting", blockSiteData, ""],
                                        ["with every storage and lock call throwing", () => {}, EVERY_CALL_THROWS]]) {
    await check(`site data blocked ${how}: the page starts and plays from memory, and the start card says so`, async () => {
      const profile = freshProfile();
      prepare(profile);
      const browser = await Browser.launch({ profile });
      try {
        if (script) await browser.send("Page.addScriptToEvaluateOnNewDocument", { source: script });
        await startGame(browser, server.url, `blocked-${how.split(" ").slice(-2).join("-")}.png`);
        const note = await browser.evaluate("document.getElementById('storage-note').hidden ? '' : document.getElementById('storage-note').textContent");
        expect(/не сохранится/.test(note), `the start card says nothing about the progress (${JSON.stringify(note)})`);
        await newGame(browser);
        await lecture(browser);
        expect(await browser.evaluate("Module.korvalisMemoryOnly"), "the page does not know it plays from memory");
        const complaints = browser.console.filter((l) => /could not be kept/.test(l.text));
        expect(complaints.length === 0, `a copy into storage was tried: ${complaints[0] && complaints[0].text}`);
        expect(browser.errors.length === 0, `the page threw: ${browser.errors[0]}`);
      } finally {
        await browser.close();
        removeProfile(profile);
      }
    });
  }

  // --- Tabs racing for the save without Web Locks ----------------------------------------------------
  await check("50 races of two tabs without Web Locks, opened 18 to 150 ms apart: always exactly one owner", async () => {
    const profile = freshProfile();
    const browser = await Browser.launch({ profile });
    try {
      // A document of the game's origin that is not the game: it clears the lease between races.
      await browser.goto(new URL("/korvalis-icon.png", server.url).href);
      const tabs = [await browser.openTab({ window: true }), await browser.openTab({ window: true })];
      for (const tab of tabs) {
        await tab.send("Page.addScriptToEvaluateOnNewDocument", { source: NO_WEB_LOCKS + HELD_START });
      }
      // What a tab made of its claim: the save, the card of a tab that waits, or the card of one that
      // had the save and let it go again (having seen the other one's lease: two owners, for a while).
      const decided = `(() => { try {
        const card = !document.getElementById("message-card").hidden && document.getElementById("message-title").textContent;
        return Module.korvalisSaveOwner ? "owner" : card === ${JSON.stringify(LOCKED_TITLE)} ? "waits" :
          card === "Игра открыта в другой вкладке" ? "owned and let go" : "";
      } catch (e) { return ""; } })()`;
      // A tab claims the save as soon as its program is compiled. Each tab's compiled program is held
      // back until both tabs have theirs, then let go in both at once, so that the two claims come as
      // close together as they can; the data, not needed for the claim, never comes.
      server.breakFile("/korvalis.data", "stall");
      const gaps = [];
      for (let race = 0; race < 50; race++) {
        await browser.evaluate("localStorage.clear(), true");
        const gap = 18 + Math.round(((race * 37) % 50) / 49 * 132); // spread over 18..150 ms
        gaps.push(gap);
        await tabs[0].goto(server.url);
        await sleep(gap);
        await tabs[1].goto(server.url);
        for (const [i, tab] of tabs.entries()) await tab.waitFor("window.korvalisCompiled", 30, `race ${race + 1}: tab ${i + 1}'s program`);
        await Promise.all(tabs.map((tab) => tab.evaluate("korvalisGo(), true")));
        const outcomes = [];
        for (const [i, tab] of tabs.entries()) {
          outcomes.push(await tab.waitFor(decided, 30, `race ${race + 1}: tab ${i + 1}'s claim`).catch((error) => {
            throw new Error(`${error.message}; its console: ${tab.console.map((l) => l.text).join(" | ")}`);
          }));
        }
        // A loser that went on to take the save would show here a moment later.
        await sleep(300);
        const settled = [await tabs[0].evaluate(decided), await tabs[1].evaluate(decided)];
        const owners = settled.filter((o) => o !== "waits").length;
        expect(owners === 1, `race ${race + 1} (${gap} ms apart): ${settled.join(" and ")} (first seen ${outcomes.join(", ")})`);
        for (const tab of tabs) await tab.goto("about:blank");
      }
      console.log(`     50 races, the second tab ${Math.min(...gaps)} to ${Math.max(...gaps)} ms after the first: one owner each`);
    } finally {
      server.mendFile("/korvalis.data");
      await browser.close();
      removeProfile(profile);
    }
  });

  // --- Site data cleared mid-game ----------------------------------------------------------------------
  await check("site data cleared mid-game: told once, playing on from memory, the save downloads as session.bin", async () => {
    const profile = freshProfile();
    const downloads = mkdtempSync(join(tmpdir(), "korvalis-downloads-"));
    const browser = await Browser.launch({ profile });
    try {
      await browser.send("Browser.setDownloadBehavior", { behavior: "allow", downloadPath: downloads }, null);
      await startGame(browser, server.url, "cleared-start.png");
      await newGame(browser);
      await browser.waitFor(storedEqualsFile(), 10, "the save in IndexedDB");
      await browser.send("Storage.clearDataForOrigin", { origin: new URL(server.url).origin, storageTypes: "all" });
      await browser.waitFor("!document.getElementById('storage-lost').hidden", 10, "the notice that the storage is gone");
      const text = await browser.evaluate("document.getElementById('storage-lost-text').textContent");
      expect(/только в этой вкладке/.test(text), `the notice says "${text}"`);
      await lecture(browser);  // the game plays on, and saves into its own files
      await browser.frames(10);
      await shot(browser, "cleared-notice.png");
      const told = browser.console.filter((l) => /storage is gone/.test(l.text)).length;
      expect(told === 1, `the loss was noted ${told} times`);
      const attempts = browser.console.filter((l) => /could not be kept/.test(l.text)).length;
      expect(attempts <= 1, `${attempts} copies into the cleared storage were tried`);

      const r = JSON.parse(await browser.evaluate("JSON.stringify(document.getElementById('storage-lost-download').getBoundingClientRect())"));
      expect(r.height >= 44, `the download button is ${r.height} px tall`);
      await browser.click(r.x + r.width / 2, r.y + r.height / 2);
      const until = Date.now() + 10000;
      while (!readdirSync(downloads).includes("session.bin") && Date.now() < until) await sleep(100);
      expect(readdirSync(downloads).includes("session.bin"), `no session.bin was downloaded (${readdirSync(downloads).join(", ")})`);
      const downloaded = readFileSync(join(downloads, "session.bin"));
      const file = await saveBytes(browser);
      expect(downloaded.length === file.length && downloaded.every((v, i) => v === file[i]),
        "the downloaded file differs from the game's session.bin");
      expect(actionsIn(downloaded) >= 1, "the download is not the save with the lecture in it");
      expect(browser.errors.length === 0, `the page threw: ${browser.errors[0]}`);
    } finally {
      await browser.close();
      removeProfile(profile);
      rmSync(downloads, { recursive: true, force: true });
    }
  });

  // --- A host that compresses -----------------------------------------------------------------------------
  await check("data sent gzipped with the compressed length announced: the progress reaches 100 % and never passes it", async () => {
    const profile = freshProfile();
    const browser = await Browser.launch({ profile });
    server.setGzip(true);
    try {
      // As a browser that reports the announced (compressed) length as the total while counting the
      // bytes unpacked; every reading of the status is kept.
      await browser.send("Page.addScriptToEvaluateOnNewDocument", { source: `(() => {
        Object.defineProperty(XMLHttpRequest.prototype, "onprogress", { set(handler) {
          this.addEventListener("progress", (event) => handler.call(this, { loaded: event.loaded,
            total: Number(this.getResponseHeader("Content-Length")) || event.total, lengthComputable: true }));
        } });
        window.korvalisStatus = [];
        document.addEventListener("DOMContentLoaded", () => {
          const status = document.getElementById("status");
          new MutationObserver(() => korvalisStatus.push(status.textContent)).observe(status, { childList: true, characterData: true, subtree: true });
        });
      })();` });
      await browser.send("Network.enable");
      await browser.send("Network.emulateNetworkConditions", { offline: false, latency: 40, downloadThroughput: 10e6 / 8, uploadThroughput: 10e6 / 8 });
      const started = Date.now();
      await browser.goto(server.url);
      await browser.waitFor("!document.getElementById('start').disabled", 90, "the start card's button");
      const ready = Date.now() - started;
      // How long a player waits for the game on such a connection: until «Начать» may be pressed, and
      // from the press to the game's first frame.
      const start = JSON.parse(await browser.evaluate("JSON.stringify(document.getElementById('start').getBoundingClientRect())"));
      const pressed = Date.now();
      for (const type of ["mousePressed", "mouseReleased"])
        await browser.send("Input.dispatchMouseEvent", { type, x: start.x + start.width / 2, y: start.y + start.height / 2, button: "left", clickCount: 1 });
      await browser.waitFor("Browser.mainLoop && Browser.mainLoop.currentFrameNumber >= 1", 30, "the game's first frame");
      const firstFrame = Date.now() - pressed;
      console.log(`     10 Mbit/s, 40 ms, gzipped: «Начать» after ${(ready / 1000).toFixed(2)} s, the first frame ` +
        `${(firstFrame / 1000).toFixed(2)} s after the press (${((ready + firstFrame) / 1000).toFixed(2)} s in all)`);
      const readings = (await browser.evaluate("korvalisStatus")).map((t) => (t.match(/(\d+) %/) || [])[1]).filter(Boolean).map(Number);
      expect(readings.length >= 3, `only ${readings.length} readings of the progress`);
      expect(readings.every((p, i) => p <= 100 && (i === 0 || p >= readings[i - 1])), `the progress went ${readings.join(", ")}`);
      expect(readings[readings.length - 1] >= 99, `the progress stopped at ${readings[readings.length - 1]} %`);
      console.log(`     ${readings.length} readings, the last ${readings[readings.length - 1]} %`);
    } finally {
      server.setGzip(false);
      await browser.close();
      removeProfile(profile);
    }
  });
}
