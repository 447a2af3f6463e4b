// The page installed and offline (run by run.mjs, which hands over its helpers). Each check serves its
// own copy of the page, on a port of its own, so the service worker it leaves behind touches no other.
//
// - the manifest: the game's name, landscape, a theme colour, icons at 192 and 512 that are what they say;
// - after one visit the page, reloaded with its server gone, starts and continues the save;
// - a new version served in place of the old: a half-copied one (a file not yet the new one) is never
//   taken, a whole one is offered («Доступна новая версия — обновить») while the old page plays on,
//   and taken it loads whole, the old version's files gone, the save still there.
import { createHash } from "node:crypto";
import { copyFileSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { Browser, freshProfile, removeProfile, sleep } from "./browser.mjs";
import { serve } from "./server.mjs";

const PAGE_FILES = ["korvalis.html", "korvalis.js", "korvalis.wasm", "korvalis.data", "korvalis-icon.png",
  "korvalis-icon-192.png", "korvalis-icon-512.png", "korvalis.webmanifest", "korvalis-sw.js"];
const CONTINUE = [230, 311];
const teal = ([r, g, b]) => g > 180 && b > 150 && r < 160;  // "Продолжить"

function copyOfPage(from) {
  const folder = mkdtempSync(join(tmpdir(), "korvalis-page-"));
  for (const name of PAGE_FILES) copyFileSync(join(from, name), join(folder, name));
  return folder;
}
const sha256 = (bytes) => createHash("sha256").update(bytes).digest("hex");

// The page's service worker has this version's files and controls the page.
const KEPT = `(async () => {
  const registration = await navigator.serviceWorker.getRegistration();
  if (!registration || !registration.active || !navigator.serviceWorker.controller) return false;
  const names = await caches.keys();
  return names.length === 1 && names[0];
})()`;

export async function offlineChecks({ pageFolder, check, expect, shot, pixel, startGame, storedEqualsFile }) {
  const withPage = async (body) => {
    const folder = copyOfPage(pageFolder);
    const server = await serve(folder);
    const profile = freshProfile();
    const browser = await Browser.launch({ profile });
    try {
      await body({ folder, server, browser });
    } finally {
      await browser.close();
      await server.close();
      removeProfile(profile);
      rmSync(folder, { recursive: true, force: true });
    }
  };
  const continueShown = async (browser) => {
    await browser.waitFor("!document.getElementById('start').disabled", 60, "the start card's button");
    const r = JSON.parse(await browser.evaluate("JSON.stringify(document.getElementById('start').getBoundingClientRect())"));
    await browser.click(r.x + r.width / 2, r.y + r.height / 2);
    const until = Date.now() + 15000;
    for (;;) {
      const rgb = await pixel(browser, await browser.screenshot(), CONTINUE);
      if (teal(rgb)) return;
      if (Date.now() > until) throw new Error(`no «Продолжить» on the menu (${rgb})`);
      await browser.frames();
    }
  };

  await check("installable: the manifest names the game, landscape, a theme colour, and icons at 192 and 512", async () => {
    await withPage(async ({ server, browser }) => {
      await browser.goto(server.url);
      await browser.waitFor("!document.getElementById('start').disabled", 60, "the start card's button");
      const { errors, data } = await browser.send("Page.getAppManifest");
      expect(errors.length === 0, `the manifest has errors: ${JSON.stringify(errors)}`);
      const manifest = JSON.parse(data);
      expect(manifest.name === "Korvalis" && manifest.orientation === "landscape" && /^#[0-9a-f]{6}$/.test(manifest.theme_color),
        `the manifest says ${data}`);
      for (const size of [192, 512]) {
        const icon = manifest.icons.find((i) => i.sizes === `${size}x${size}`);
        expect(icon, `no icon of ${size} x ${size}`);
        const drawn = await browser.evaluate(`(async () => { const image = new Image(); image.src = ${JSON.stringify(icon.src)};
          await image.decode(); return image.naturalWidth + "x" + image.naturalHeight; })()`);
        expect(drawn === `${size}x${size}`, `the ${size} icon is ${drawn}`);
      }
      expect(await browser.waitFor(KEPT, 30, "the service worker to keep the page"), "the page was not kept");
    });
  });

  await check("offline: after one visit the page starts without its server and continues the save", async () => {
    await withPage(async ({ server, browser }) => {
      await startGame(browser, server.url, "offline-first-visit.png");
      await browser.click(...CONTINUE); // «Новая игра» on a first visit
      await browser.waitFor(storedEqualsFile(), 15, "the save in IndexedDB");
      await browser.waitFor(KEPT, 30, "the service worker to keep the page");
      await server.close(); // no network from here on
      await browser.goto(server.url);
      await continueShown(browser);
      await shot(browser, "offline-continued.png");
      expect(browser.errors.length === 0, `the page threw: ${browser.errors[0]}`);
    });
  });

  await check("a new version is offered while the old one plays, taken whole, never half-copied, and the save stays", async () => {
    await withPage(async ({ folder, server, browser }) => {
      await startGame(browser, server.url, "update-first-visit.png");
      await browser.click(...CONTINUE);
      await browser.waitFor(storedEqualsFile(), 15, "the save in IndexedDB");
      const oldCache = await browser.waitFor(KEPT, 30, "the service worker to keep the page");

      // The new version: another page file, and a service worker that names it.
      const oldWorker = readFileSync(join(folder, "korvalis-sw.js"), "utf8");
      const oldHtml = readFileSync(join(folder, "korvalis.html"));
      const newHtml = Buffer.from(oldHtml.toString("utf8").replace("</html>", "<!-- the next version -->\n</html>"));
      const newWorker = oldWorker.replace(/var VERSION = "(\w+)"/, 'var VERSION = "$1next"').replace(sha256(oldHtml), sha256(newHtml));
      const update = "(async () => { const r = await navigator.serviceWorker.getRegistration(); try { await r.update(); } catch (e) {} return true; })()";

      // Half-copied: the new service worker is there, the page it names not yet.
      writeFileSync(join(folder, "korvalis-sw.js"), newWorker);
      await browser.evaluate(update);
      await sleep(1500);
      expect(await browser.evaluate("document.getElementById('update').hidden"), "a half-copied version was offered");
      expect(await browser.evaluate("caches.keys().then((k) => k.join(' '))") === oldCache, "a half-copied version was kept");

      writeFileSync(join(folder, "korvalis.html"), newHtml);
      await browser.evaluate(update);
      await browser.waitFor("!document.getElementById('update').hidden", 30, "the offer of the new version");
      await shot(browser, "update-offered.png");
      const label = await browser.evaluate("document.getElementById('update').textContent");
      expect(label === "Доступна новая версия — обновить", `the offer says "${label}"`);
      expect(!(await browser.evaluate("document.documentElement.outerHTML.includes('the next version')")), "the old page changed");
      await browser.evaluate("document.getElementById('update').click(), true");
      await browser.waitFor("document.documentElement.outerHTML.includes('the next version') && !document.getElementById('start').disabled",
        30, "the new version's page");
      const caches = await browser.waitFor(`caches.keys().then((k) => k.length === 1 && k[0] !== ${JSON.stringify(oldCache)} && k[0])`, 10,
        "the old version's files to go");
      expect(/next$/.test(caches), `the page runs from ${caches}`);
      await continueShown(browser);
      expect(browser.errors.length === 0, `the page threw: ${browser.errors[0]}`);
    });
  });
}
