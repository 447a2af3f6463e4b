// The browser's saved games as files: a slot's save downloaded in one browser profile and loaded from the
// file in another continues the same game there, and a damaged file is refused and fills no slot.
import { Browser, freshProfile, removeProfile } from "./browser.mjs";

const slotSave = (slot) => `/persistent/Korvalis/slot${slot}/session.bin`;
// The main menu's "Сохранения": below "Достижения" / "Настройки", one step lower once "Продолжить" shows.
const SAVES_ON_FIRST_RUN = [230, 486];
const SAVES_WITH_A_SAVE = [230, 547];
const NEW_GAME_ON_FIRST_RUN = [230, 311];
// The slots page's rows, 62 px apart from the first at y 150.
const row = (k) => [640, 150 + 62 * k];

const fileExists = (path) => `(() => { try { return FS.analyzePath(${JSON.stringify(path)}).exists; } catch (e) { return false; } })()`;
const fileBytes = (path) => `(() => { try { return Array.from(FS.readFile(${JSON.stringify(path)})); } catch (e) { return null; } })()`;
const minuteOf = (bytes) => bytes[8] | (bytes[9] << 8) | (bytes[10] << 16) | (bytes[11] << 24);

// Hands `bytes` to the file picker the page opened, as a file the player chose.
async function chooseFile(browser, bytes) {
  await browser.waitFor("!!Module.korvalisFileInput", 10, "the page's file picker");
  await browser.evaluate(`(() => {
    const input = Module.korvalisFileInput;
    Module.korvalisFileInput = null;
    const chosen = new DataTransfer();
    chosen.items.add(new File([new Uint8Array(${JSON.stringify(bytes)})], "korvalis-slot1.bin"));
    input.files = chosen.files;
    input.dispatchEvent(new Event("change"));
    return true;
  })()`);
}

export async function saveFileChecks({ server, check, expect, shot, startGame }) {
  let downloaded = null, minute = 0;

  await check("a slot's save is offered as a file: the same bytes as the slot's session.bin", async () => {
    const profile = freshProfile();
    const browser = await Browser.launch({ profile });
    try {
      await startGame(browser, server.url, "saves-start.png");
      await browser.click(...NEW_GAME_ON_FIRST_RUN);
      await browser.waitFor(fileExists(slotSave(1)), 15, "the new game's save in the first slot");
      await startGame(browser, server.url, "saves-start-again.png");  // a second run of the page
      await browser.click(...SAVES_WITH_A_SAVE);
      await browser.frames(6);
      await shot(browser, "saves-page.png");
      await browser.evaluate(`(() => {
        window.korvalisBlobs = [];
        const make = URL.createObjectURL;
        URL.createObjectURL = (blob) => { window.korvalisBlobs.push(blob); return make(blob); };
        return true;
      })()`);
      // Slot 1 and its deletion, two empty slots, then the download of slot 1.
      await browser.click(...row(4));
      await browser.waitFor("window.korvalisBlobs.length > 0", 10, "the download");
      downloaded = await browser.evaluate("window.korvalisBlobs[0].arrayBuffer().then((b) => Array.from(new Uint8Array(b)))");
      const file = await browser.evaluate(fileBytes(slotSave(1)));
      expect(file && downloaded.length === file.length && downloaded.every((v, i) => v === file[i]),
        "the download is not the slot's session.bin");
      expect((await browser.evaluate("Module.korvalisLastDownload.name")) === "korvalis-slot1.bin", "the download's name");
      minute = minuteOf(downloaded);
      expect(browser.errors.length === 0, `the page threw: ${browser.errors[0]}`);
    } finally {
      await browser.close();
      removeProfile(profile);
    }
  });

  await check("loaded from the file in another browser profile, the same game goes on; a damaged file is refused", async () => {
    expect(downloaded, "no download from the check before");
    const profile = freshProfile();
    const browser = await Browser.launch({ profile });
    try {
      await startGame(browser, server.url, "saves-other-start.png");
      await browser.click(...SAVES_ON_FIRST_RUN);
      await browser.frames(6);
      // Three empty slots, then "Загрузить из файла".
      const damaged = downloaded.slice();
      damaged[30000] ^= 0x40;
      await browser.click(...row(3));
      await chooseFile(browser, damaged);
      await browser.frames(10);
      await shot(browser, "saves-damaged-file.png");
      expect(!(await browser.evaluate(fileExists(slotSave(1)))), "the damaged file filled a slot");

      await browser.click(...row(3));
      await chooseFile(browser, downloaded);
      await browser.waitFor(fileExists(slotSave(1)), 10, "the loaded save in the first slot");
      const loaded = await browser.evaluate(fileBytes(slotSave(1)));
      expect(loaded.length === downloaded.length && loaded.every((v, i) => v === downloaded[i]), "the slot holds other bytes");
      await browser.frames(6);
      await shot(browser, "saves-loaded.png");
      // The slot's row continues it: the game goes on at the minute it was downloaded at.
      await browser.click(...row(0));
      await browser.frames(10);
      await shot(browser, "saves-continued.png");
      const after = await browser.evaluate(fileBytes(slotSave(1)));
      expect(after && minuteOf(after) === minute, `the game goes on at minute ${after && minuteOf(after)}, not ${minute}`);
      expect(browser.errors.length === 0, `the page threw: ${browser.errors[0]}`);
    } finally {
      await browser.close();
      removeProfile(profile);
    }
  });
}
