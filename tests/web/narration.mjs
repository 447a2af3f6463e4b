// Narration in the page (run by run.mjs, which hands over its helpers):
//
// - «Включить озвучивание» is the first thing Tab reaches on a fresh page; pressed, it says so in the live
//   region and aloud, and the game starts with narration on;
// - a key's new focus reaches the live region and the focus mirror, and an action's toast follows in the
//   polite region; the browser's speech says them in the game's language, a new focus cancelling the line
//   before;
// - in English the lines and their language are English;
// - narration on from an earlier visit speaks through the live region only, leaving the voice to the
//   player's screen reader;
// - with narration off nothing reaches the page's regions or the browser's speech; F2 turns it on, aloud.
import { Browser, freshProfile, removeProfile } from "./browser.mjs";

const NEW_GAME = [230, 311], GUIDE_PANEL = [640, 130], GUIDE_SEEN = [405, 588];
const COMPUTER = [276, 330], COMPUTER_MENU_PAPER = [282, 450], STUDY_PAGE = [430, 514], LECTURE = [600, 210];

// The browser's speech as the page uses it, written down instead of spoken (headless Chromium has no voice).
const SPEECH_TAP = `(() => {
  window.korvalisSpoken = [];
  // Speaking from the first line until a cancel.
  const voice = { speaking: false, pending: false, paused: false,
    speak: (line) => { window.korvalisSpoken.push({ text: line.text, lang: line.lang }); voice.speaking = true; },
    cancel: () => { window.korvalisSpoken.push({ cancel: true }); voice.speaking = false; },
    getVoices: () => [], pause() {}, resume() {}, addEventListener() {}, removeEventListener() {} };
  Object.defineProperty(window, "speechSynthesis", { value: voice, configurable: true });
})();`;

// What the page holds of the narration: each region's lines with their language, the mirror's words.
const HEARD = `JSON.stringify({
  cut: Array.from(document.querySelectorAll("#narration-cut p"), (p) => [p.lang, p.textContent]),
  follow: Array.from(document.querySelectorAll("#narration-follow p"), (p) => [p.lang, p.textContent]),
  mirror: document.getElementById("narration-focus-text").textContent,
  mirrorFocused: document.activeElement === document.getElementById("narration-focus"),
  spoken: window.korvalisSpoken })`;

// A key as a keyboard sends it (Enter with its character, which is what presses a focused button).
async function key(browser, name, code) {
  const typed = name === "Enter" ? { type: "keyDown", text: "\r" } : { type: "rawKeyDown" };
  await browser.send("Input.dispatchKeyEvent", { ...typed, key: name, code: name, windowsVirtualKeyCode: code });
  await browser.frames(3);
  await browser.send("Input.dispatchKeyEvent", { type: "keyUp", key: name, code: name, windowsVirtualKeyCode: code });
  await browser.frames(6);
}

export async function narrationChecks({ server, check, expect, shot, pixel }) {
  const heard = async (browser) => JSON.parse(await browser.evaluate(HEARD));
  const last = (lines) => (lines.length ? lines[lines.length - 1] : null);
  const start = async (browser) => {
    const r = JSON.parse(await browser.evaluate("JSON.stringify(document.getElementById('start').getBoundingClientRect())"));
    await browser.click(r.x + r.width / 2, r.y + r.height / 2);
    await browser.waitFor("document.getElementById('start-card').hidden", 10, "the start card to go");
    await browser.frames(10);
  };
  const launch = async (profile, url) => {
    const browser = await Browser.launch({ profile });
    await browser.send("Page.addScriptToEvaluateOnNewDocument", { source: SPEECH_TAP });
    await browser.goto(url);
    await browser.waitFor("document.readyState === 'complete' && document.getElementById('narration')", 30, "the page");
    return browser;
  };

  await check("narration in the page: the switch first, then the focus and a toast in the live regions and aloud", async () => {
    const profile = freshProfile();
    const browser = await launch(profile, server.url);
    try {
      // From the address bar (where Tab from the page's last stop leads), Tab's first stop is the switch,
      // before the start card and the canvas.
      await browser.waitFor("!document.getElementById('start').disabled", 90, "the start card's button");
      for (let i = 0; i < 6 && await browser.evaluate("document.activeElement !== document.body"); i++) await key(browser, "Tab", 9);
      expect(await browser.evaluate("document.activeElement === document.body"), "Tab never left the page");
      await key(browser, "Tab", 9);
      expect(await browser.evaluate("document.activeElement.id") === "narration",
        `Tab first reached "${await browser.evaluate("document.activeElement.id || document.activeElement.tagName")}"`);
      const label = await browser.evaluate("document.activeElement.textContent");
      expect(label === "Включить озвучивание", `the switch says "${label}"`);
      await shot(browser, "narration-switch.png");
      const before = await heard(browser);
      expect(before.cut.length === 0 && before.follow.length === 0 && before.spoken.length === 0,
        `the page narrated before the switch: ${JSON.stringify(before)}`);
      await key(browser, "Enter", 13);
      const on = await heard(browser);
      expect(JSON.stringify(last(on.cut)) === JSON.stringify(["ru", "Озвучивание включено"]), `after the switch: ${JSON.stringify(on.cut)}`);
      expect(on.spoken.some((s) => s.text === "Озвучивание включено" && s.lang === "ru-RU"), `not said aloud: ${JSON.stringify(on.spoken)}`);
      expect(await browser.evaluate("document.activeElement.id") === "start", "the switch did not hand the focus to the start button");

      await start(browser);
      await key(browser, "Tab", 9);
      const focus = await browser.waitFor(`(() => { const h = ${HEARD}; return JSON.parse(h).mirror; })()`, 5, "the focus mirror");
      const tabbed = await heard(browser);
      expect(/^Новая игра, кнопка/.test(focus), `the mirror holds "${focus}"`);
      expect(JSON.stringify(last(tabbed.cut)) === JSON.stringify(["ru", focus]), `the live region's last line is ${JSON.stringify(last(tabbed.cut))}, the focus "${focus}"`);
      expect(tabbed.mirrorFocused, "the keyboard's focus is not on the focus mirror");
      const said = tabbed.spoken.slice(on.spoken.length);
      expect(said.some((s) => s.cancel) && last(said).text === focus && last(said).lang === "ru-RU",
        `the focus was not said aloud after a cancel: ${JSON.stringify(said)}`);
      // The keys reach the game from the mirror: the next Tab moves on.
      await key(browser, "Tab", 9);
      const next = (await heard(browser)).mirror;
      expect(next !== focus && next !== "", `a second Tab left the focus at "${next}"`);

      // An action's toast follows in the polite region: the lecture's time.
      await browser.click(...NEW_GAME);
      await browser.frames(10);
      const [gr, gg] = await pixel(browser, await browser.screenshot(), GUIDE_PANEL);
      if (gr > 230 && gg > 220) await browser.click(...GUIDE_SEEN);
      await browser.frames(6);
      await browser.click(...COMPUTER);
      await browser.frames(6);
      await browser.click(...STUDY_PAGE);
      await browser.frames(6);
      // The region keeps only its last lines (the first-run card's fill it), so a new line shows as a
      // new last one rather than as one more.
      const lastLine = (lines) => JSON.stringify(lines.length ? lines[lines.length - 1] : null);
      const beforeLecture = lastLine((await heard(browser)).follow);
      await browser.click(...LECTURE);
      await browser.waitFor(`((lines) => JSON.stringify(lines.length ? lines[lines.length - 1] : null) !== ${JSON.stringify(beforeLecture)})(JSON.parse(${HEARD}).follow)`,
                            10, "the lecture's toast in the polite region");
      const toast = last((await heard(browser)).follow);
      await shot(browser, "narration-toast.png");
      expect(toast[0] === "ru" && toast[1] !== "", `the toast's line: ${JSON.stringify(toast)}`);
      const spokenToast = (await heard(browser)).spoken.filter((s) => s.text === toast[1]);
      expect(spokenToast.length === 1 && spokenToast[0].lang === "ru-RU", `the toast was not said aloud once: ${JSON.stringify(spokenToast)}`);
      expect(browser.errors.length === 0, `the page threw: ${browser.errors[0]}`);
    } finally {
      await browser.close();
      removeProfile(profile);
    }
  });

  await check("narration in English, then kept for the next visit without the browser's voice", async () => {
    const profile = freshProfile();
    let browser = await launch(profile, server.url + "?lang=en");
    try {
      await browser.waitFor("!document.getElementById('start').disabled", 90, "the start card's button");
      const label = await browser.evaluate("document.getElementById('narration').textContent");
      expect(label === "Turn on narration", `the switch says "${label}"`);
      await start(browser);
      // The switch while the game plays: the game says it, in its language.
      await browser.evaluate("document.getElementById('narration').focus()");
      await key(browser, "Enter", 13);
      await browser.waitFor(`JSON.parse(${HEARD}).cut.some((l) => l[1] === "Narration on")`, 5, "\"Narration on\"");
      await key(browser, "Tab", 9);
      const tabbed = await heard(browser);
      expect(/^New game, button/.test(tabbed.mirror), `the mirror holds "${tabbed.mirror}"`);
      expect(JSON.stringify(last(tabbed.cut)) === JSON.stringify(["en", tabbed.mirror]), `the live region's last line is ${JSON.stringify(last(tabbed.cut))}`);
      expect(last(tabbed.spoken).text === tabbed.mirror && last(tabbed.spoken).lang === "en-GB",
        `the focus was not said aloud in English: ${JSON.stringify(last(tabbed.spoken))}`);
      // settings.txt keeps the choice; the next visit narrates into the live region for the screen reader.
      await browser.waitFor(`(() => { try { return /^narration on$/m.test(FS.readFile("/persistent/Korvalis/settings.txt", { encoding: "utf8" })); } catch (e) { return false; } })()`,
        10, "narration on in settings.txt");
      await browser.close();
      browser = await launch(profile, server.url + "?lang=en");
      await browser.waitFor("!document.getElementById('start').disabled", 90, "the start card's button");
      await start(browser);
      await key(browser, "Tab", 9);
      const again = await heard(browser);
      expect(/^New game, button/.test(again.mirror) && last(again.cut)[1] === again.mirror,
        `the next visit's focus: ${JSON.stringify(again)}`);
      expect(again.spoken.length === 0, `the browser's voice spoke over the screen reader: ${JSON.stringify(again.spoken)}`);
    } finally {
      await browser.close();
      removeProfile(profile);
    }
  });

  await check("narration off: nothing reaches the page's regions or the browser's speech; F2 turns it on aloud", async () => {
    const profile = freshProfile();
    const browser = await launch(profile, server.url);
    try {
      await browser.waitFor("!document.getElementById('start').disabled", 90, "the start card's button");
      await start(browser);
      await key(browser, "Tab", 9);
      await key(browser, "Tab", 9);
      const off = await heard(browser);
      expect(off.cut.length === 0 && off.follow.length === 0 && off.mirror === "" && off.spoken.length === 0,
        `with narration off the page holds ${JSON.stringify(off)}`);
      expect(await browser.evaluate("document.activeElement === Module.canvas"), "the canvas lost the keyboard");
      // F2 turns it on by key: said in the live region and aloud.
      await key(browser, "F2", 113);
      const on = await heard(browser);
      expect(JSON.stringify(on.cut[0]) === JSON.stringify(["ru", "Озвучивание включено"]) &&
        on.spoken.some((s) => s.text === "Озвучивание включено"), `after F2 the page holds ${JSON.stringify(on)}`);
    } finally {
      await browser.close();
      removeProfile(profile);
    }
  });
}
