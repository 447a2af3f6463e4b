// The page on a phone (run by run.mjs, which hands over its helpers):
//
// - held upright (390 x 844, touch): «Поверните телефон» over the game, whose frames stop; turned back,
//   the game plays on as it was; a finger's tap leaves no pointer (so no hover label) behind;
// - a finger at 844 x 390: a tap beside a button or a marker takes it, the footer says what the device
//   used last does (a finger, a key, the browser's gamepad), and a whole day passes by taps alone;
// - the page's own cards (the start card, a message, the turn card, the storage notice, the closing
//   card) fit windows from 320 CSS px wide, and their buttons are at least 44 CSS px tall.
import { Browser, FAKE_GAMEPAD, freshProfile, removeProfile, sleep } from "./browser.mjs";

const NEW_GAME = [230, 311], GUIDE_PANEL = [640, 130], GUIDE_SEEN = [405, 588];
// A phone's text size is a larger one, at which the first-run card fills the canvas, in pages: its left edge
// is paper too, and «Дальше», then «Понятно», stand at its lower left.
const GROWN_GUIDE_PANEL = [150, 130], GROWN_GUIDE_FORWARD = [100, 648];
const SAVE = "/persistent/Korvalis/slot1/session.bin";

function onPage([vw, vh], [x, y]) {
  const s = Math.min(vw / 1280, vh / 720);
  return [(vw - 1280 * s) / 2 + x * s, (vh - 720 * s) / 2 + y * s];
}
function difference(a, b) {
  return a.reduce((sum, v, i) => sum + Math.abs(v - b[i]), 0) / a.length;
}

export async function phoneChecks({ server, check, expect, shot, pixel, gridOf, saveBytes }) {
  const gridOfShot = async (browser) =>
    browser.evaluate(gridOf(JSON.stringify("data:image/png;base64," + (await browser.screenshot()).toString("base64"))));
  const rectOf = async (browser, selector) =>
    JSON.parse(await browser.evaluate(`JSON.stringify(document.querySelector(${JSON.stringify(selector)}).getBoundingClientRect())`));
  // The start card, «Новая игра» and the first-run card's «Понятно», each by a tap, on a phone of
  // `size` CSS px at two device pixels a CSS pixel.
  const newGameByTaps = async (phone, size, tap) => {
    await phone.goto(server.url);
    await phone.waitFor("!document.getElementById('start').disabled", 90, "the start card's button");
    const r = await rectOf(phone, "#start");
    await tap([r.x + r.width / 2, r.y + r.height / 2]);
    await phone.waitFor("document.getElementById('start-card').hidden", 10, "the start card to go");
    await phone.frames(10);
    await tap(onPage(size, NEW_GAME));
    await phone.waitFor(`(() => { try { return FS.analyzePath(${JSON.stringify(SAVE)}).exists; } catch (e) { return false; } })()`,
      10, "the new game's save");
    await phone.frames(10);
    for (let page = 0; page < 4; page++) {
      const now = await phone.screenshot();
      const paper = async (at) => {
        const [r, g] = await pixel(phone, now, onPage(size, at).map((v) => Math.round(2 * v)));
        return r > 230 && g > 220;
      };
      if (!(await paper(GUIDE_PANEL))) break;
      await tap(onPage(size, (await paper(GROWN_GUIDE_PANEL)) ? GROWN_GUIDE_FORWARD : GUIDE_SEEN));
      await phone.frames(10);
    }
    await phone.frames(10);
  };

  await check("a phone held upright: «Поверните телефон» over the paused game, which plays on as it was once turned", async () => {
    const profile = freshProfile();
    const phone = await Browser.launch({ profile, width: 844, height: 390 });
    const wide = [844, 390];
    try {
      await phone.viewport({ width: 844, height: 390, scale: 2, touch: true });
      const tap = (at) => phone.touch([[at]]);
      await newGameByTaps(phone, wide, tap);
      expect(await phone.evaluate("Browser.mouseX < 0 && Browser.mouseY < 0"),
        `after a tap the pointer stays on the canvas at ${await phone.evaluate("Browser.mouseX + ', ' + Browser.mouseY")}`);
      expect(await phone.evaluate("document.getElementById('turn-card').hidden"), "the turn card shows on a phone held sideways");
      const room = await gridOfShot(phone);
      const saved = await saveBytes(phone);

      await phone.viewport({ width: 390, height: 844, scale: 2, touch: true });
      await phone.waitFor("!document.getElementById('turn-card').hidden && Module.korvalisTurnPaused()", 5, "the turn card");
      await shot(phone, "phone-upright.png");
      const title = await phone.evaluate("document.querySelector('#turn-card h1').textContent");
      expect(title === "Поверните телефон", `the card says "${title}"`);
      const frame = await phone.evaluate("Browser.mainLoop.currentFrameNumber");
      await sleep(1000);
      const later = await phone.evaluate("Browser.mainLoop.currentFrameNumber");
      expect(later === frame, `the game drew ${later - frame} frames under the card`);
      const card = await rectOf(phone, "#turn-card .panel");
      expect(card.x >= 0 && card.x + card.width <= 390, `the turn card spans ${card.x} to ${card.x + card.width} of 390 px`);

      await phone.viewport({ width: 844, height: 390, scale: 2, touch: true });
      await phone.waitFor("document.getElementById('turn-card').hidden", 5, "the turn card to go");
      await phone.frames(10);
      expect(await phone.evaluate("Browser.mainLoop.currentFrameNumber") > later, "the game did not go on drawing");
      const after = await saveBytes(phone);
      expect(after.length === saved.length && after.every((v, i) => v === saved[i]), "the save changed while the phone was upright");
      const moved = difference(room, await gridOfShot(phone));
      expect(moved < 5, `the game came back to another picture (difference ${moved.toFixed(1)})`);
      expect(phone.errors.length === 0, `the page threw: ${phone.errors[0]}`);
    } finally {
      await phone.close();
      removeProfile(profile);
    }
  });

  await check("a finger at 844 x 390: a tap beside a button or a marker takes it, the footer says what a finger does, a day by taps", async () => {
    const profile = freshProfile();
    const phone = await Browser.launch({ profile, width: 844, height: 390 });
    const wide = [844, 390];
    const unit = Math.min(844 / 1280, 390 / 720);  // CSS px per canvas unit
    try {
      await phone.viewport({ width: 844, height: 390, scale: 2, touch: true });
      const tap = (at) => phone.touch([[at]]);
      const back = () => phone.touch([[onPage(wide, [640, 360])], [onPage(wide, [700, 360])]]);
      await newGameByTaps(phone, wide, tap);
      const room = await gridOfShot(phone);
      await shot(phone, "finger-room.png");
      const fromRoom = async () => difference(room, await gridOfShot(phone));

      // 14 CSS px under «План дня» (its bottom edge at canvas y 688), on nothing at all.
      await tap(onPage(wide, [1162, 688 + 14 / unit]));
      await phone.frames(6);
      await shot(phone, "finger-beside-day-plan.png");
      expect(await fromRoom() > 12, "a tap 14 CSS px under «План дня» opened nothing");
      await back();
      await phone.frames(6);
      expect(await fromRoom() < 5, "a two-finger tap did not go back to the room");

      // The room's objects follow the picture, which covers the wider window.
      const cover = Math.max(844 / unit / 1280, 390 / unit / 720);
      const picture = ([x, y]) => [(x - 640) * cover + 640, (y - 360) * cover + 360];
      const mug = picture([416, 362]);
      // Beside the mug's marker, 28 CSS px to its right, where no object's area reaches.
      await tap(onPage(wide, [mug[0] + 28 / unit, mug[1]]));
      await phone.frames(6);
      await shot(phone, "finger-beside-mug.png");
      expect(await fromRoom() > 3, "a tap beside the mug's marker opened no menu");
      await back();
      await phone.frames(6);

      // A day by taps: the bed's marker, then «Спать   8 ч» in its menu, until the clock has gone round.
      const minute = async () => { const b = await saveBytes(phone); return b[8] | (b[9] << 8) | (b[10] << 16) | (b[11] << 24); };
      const start = await minute();
      const bed = picture([946, 492]);
      for (let i = 0; i < 6 && (await minute()) < start + 1440; i++) {
        await tap(onPage(wide, bed));
        await phone.frames(6);
        await shot(phone, `finger-bed-${i}.png`);
        const before = await minute();
        await tap(onPage(wide, [1100, Math.min(bed[1] - 20, 550) + 49 + 21]));
        await phone.waitFor(`(() => { try { const b = FS.readFile(${JSON.stringify(SAVE)}); return (b[8] | (b[9] << 8) | (b[10] << 16)) !== ${before}; } catch (e) { return false; } })()`,
          10, "the save after sleeping");
        await phone.frames(6);
      }
      await shot(phone, "finger-next-day.png");
      expect(await minute() >= start + 1440, `taps slept only ${(await minute()) - start} minutes`);

      // The footer of the settings, opened from the menu, says what the device used last does: a finger,
      // a key, a gamepad (through the browser's Gamepad API), as on a desktop.
      await tap(onPage(wide, [1193, 47]));  // «Меню»
      await phone.frames(6);
      await shot(phone, "finger-menu.png");
      await tap(onPage(wide, [328, 532]));  // «Настройки», where the grown column has it
      await phone.frames(6);
      const [fx, fy] = onPage(wide, [120, 622]), [fx2, fy2] = onPage(wide, [760, 668]);
      const footer = async (name) => {
        await phone.frames(4);
        await shot(phone, `finger-footer-${name}.png`);
        return (await phone.screenshot({ x: fx, y: fy, width: fx2 - fx, height: fy2 - fy })).toString("base64");
      };
      const touchShown = await footer("touch");
      const key = async () => {
        await phone.send("Input.dispatchKeyEvent", { type: "rawKeyDown", key: "Shift", code: "ShiftLeft", windowsVirtualKeyCode: 16 });
        await phone.frames(3);
        await phone.send("Input.dispatchKeyEvent", { type: "keyUp", key: "Shift", code: "ShiftLeft", windowsVirtualKeyCode: 16 });
      };
      await key();
      const keysShown = await footer("keys");
      expect(keysShown !== touchShown, "a key left the finger's hint in the footer");
      await phone.evaluate(FAKE_GAMEPAD);
      await phone.frames(4);
      await phone.evaluate("korvalisPad(13)");  // the D-pad's Down
      await phone.frames(4);
      await phone.evaluate("korvalisPad()");
      const padShown = await footer("pad");
      expect(padShown !== keysShown && padShown !== touchShown, "the gamepad's buttons did not come into the footer");
      await tap(onPage(wide, [640, 60]));  // on the title, no widget within a finger's reach
      expect(await footer("touch-again") === touchShown, "a tap after the gamepad did not bring the finger's hint back");
      await key();
      expect(await footer("keys-again") === keysShown, "a key after the finger did not bring the keys back");
      expect(phone.errors.length === 0, `the page threw: ${phone.errors[0]}`);
    } finally {
      await phone.close();
      removeProfile(profile);
    }
  });

  await check("the page's cards fit windows from 320 CSS px wide, with buttons 44 CSS px tall", async () => {
    const profile = freshProfile();
    const phone = await Browser.launch({ profile, width: 320, height: 568 });
    try {
      for (const [width, height] of [[320, 568], [390, 844], [844, 390]]) {
        await phone.viewport({ width, height, scale: 2, touch: true });
        await phone.goto(server.url);
        await phone.waitFor("!document.getElementById('start').disabled", 90, "the start card's button");
        const size = `${width} x ${height}`;
        const fits = async (what, panel, buttons) => {
          await phone.frames(2);
          const box = await rectOf(phone, panel);
          expect(box.x >= 0 && box.x + box.width <= width + 0.5,
            `${what} at ${size} spans ${box.x.toFixed(0)} to ${(box.x + box.width).toFixed(0)} px`);
          const wide = await phone.evaluate("document.documentElement.scrollWidth");
          expect(wide <= width, `${what} at ${size} makes the page ${wide} px wide`);
          for (const button of buttons) {
            const b = await rectOf(phone, button);
            expect(b.height >= 44 && b.width >= 44, `${button} on ${what} at ${size} is ${b.width.toFixed(0)} x ${b.height.toFixed(0)} px`);
          }
          await shot(phone, `card-${what.replace(/\W+/g, "-")}-${width}x${height}.png`);
        };
        await fits("the start card", "#start-card .panel", ["#start"]);
        await phone.evaluate(`Module.korvalisShowMessage("Игра уже открыта в другой вкладке",
          "Играть можно в одной вкладке за раз, чтобы сохранение не перезаписывалось.",
          "Кнопка ниже попросит ту вкладку отпустить игру.", "Играть здесь", () => {})`);
        await fits("a message", "#message-card .panel", ["#message-button"]);
        await phone.evaluate("Module.korvalisHideMessage(), Module.korvalisShowTurn(true)");
        await fits("the turn card", "#turn-card .panel", []);
        await phone.evaluate("Module.korvalisShowTurn(false), Module.korvalisShowStorageLost(() => {})");
        await fits("the storage notice", "#storage-lost", ["#storage-lost-download", "#storage-lost-close"]);
        await phone.evaluate("document.getElementById('storage-lost').hidden = true, Module.korvalisShowEnd(0, false)");
        await fits("the closing card", "#end-card .panel", []);
      }
    } finally {
      await phone.close();
      removeProfile(profile);
    }
  });
}
