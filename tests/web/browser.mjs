// Headless Chromium driven over the DevTools protocol, on the pipe Chromium opens with
// --remote-debugging-pipe (commands on file descriptor 3, answers on 4, each message ended by a NUL).
// Nothing to install beyond Debian's chromium and node.
import { spawn, execFileSync } from "node:child_process";
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";

export function findChromium() {
  for (const name of ["chromium", "chromium-browser", "google-chrome"]) {
    try {
      return execFileSync("sh", ["-c", `command -v ${name}`], { encoding: "utf8" }).trim();
    } catch {}
  }
  throw new Error("no chromium on PATH (Debian: apt-get install chromium, or run scripts/setup-web.sh)");
}

export function freshProfile() {
  return mkdtempSync(join(tmpdir(), "korvalis-chromium-"));
}

export function removeProfile(dir) {
  rmSync(dir, { recursive: true, force: true });
}

export class Browser {
  // Starts Chromium with its own profile folder (kept between launches when the same folder is given).
  // `language` is the browser's own (navigator.languages), which a first visit takes as the game's.
  static async launch({ profile, width = 1280, height = 720, language = "ru" }) {
    const args = [
      "--headless",
      `--lang=${language}`,
      `--accept-lang=${language}`,
      "--remote-debugging-pipe",
      `--user-data-dir=${profile}`,
      `--window-size=${width},${height}`,
      // WebGL from the CPU: no GPU on a test machine.
      "--use-angle=swiftshader",
      "--enable-unsafe-swiftshader",
      "--ignore-gpu-blocklist",
      // No calls home, no updates, no first-run pages: the test talks only to 127.0.0.1.
      "--disable-background-networking",
      "--disable-component-update",
      "--disable-sync",
      "--disable-default-apps",
      "--disable-extensions",
      "--no-first-run",
      "--no-default-browser-check",
      "--disable-quic",
      "--metrics-recording-only",
      "--password-store=basic",
      // The game's music is started by the start card's click; headless Chromium has no speakers.
      "--autoplay-policy=no-user-gesture-required",
      "about:blank",
    ];
    // Chromium's sandbox refuses to run as root.
    if (process.getuid && process.getuid() === 0) args.unshift("--no-sandbox");
    const child = spawn(findChromium(), args, { stdio: ["ignore", "ignore", "pipe", "pipe", "pipe"] });
    const browser = new Browser(child);
    await browser.attach();
    // The page's viewport is exactly the size asked for (a headless window counts its frame in).
    await browser.viewport({ width, height });
    return browser;
  }

  constructor(child) {
    this.child = child;
    this.ids = { next: 1 }; // shared with the tabs opened later, which talk over the same pipe
    this.pending = new Map();
    this.tabs = new Map(); // session -> the tab whose console and errors its events fill
    this.listeners = [];
    this.console = [];
    this.errors = [];
    this.stderr = "";
    let buffer = "";
    child.stderr.on("data", (chunk) => {
      this.stderr = (this.stderr + chunk.toString()).slice(-20000);
    });
    child.stdio[4].on("data", (chunk) => {
      buffer += chunk.toString("utf8");
      let end;
      while ((end = buffer.indexOf("\0")) >= 0) {
        const message = JSON.parse(buffer.slice(0, end));
        buffer = buffer.slice(end + 1);
        this.dispatch(message);
      }
    });
    this.exited = new Promise((resolve) => child.on("exit", resolve));
    // A browser that dies fails what waits for it, instead of leaving the test hanging.
    child.on("exit", (code, signal) => {
      for (const { reject, method } of this.pending.values())
        reject(new Error(`${method}: Chromium ended (${signal || code}); its last words: ${this.stderr.slice(-500)}`));
      this.pending.clear();
    });
  }

  dispatch(message) {
    if (message.id && this.pending.has(message.id)) {
      const { resolve, reject, method } = this.pending.get(message.id);
      this.pending.delete(message.id);
      if (message.error) reject(new Error(`${method}: ${message.error.message}`));
      else resolve(message.result);
      return;
    }
    const tab = this.tabs.get(message.sessionId) || this;
    if (message.method === "Runtime.consoleAPICalled") {
      const text = message.params.args.map((a) => (a.value !== undefined ? String(a.value) : a.description || "")).join(" ");
      tab.console.push({ type: message.params.type, text });
    } else if (message.method === "Runtime.exceptionThrown") {
      const d = message.params.exceptionDetails;
      tab.errors.push((d.exception && (d.exception.description || JSON.stringify(d.exception.value))) || d.text);
    }
    for (const listener of this.listeners) listener(message);
  }

  send(method, params = {}, sessionId = this.session) {
    if (this.child.exitCode !== null || this.child.signalCode !== null)
      return Promise.reject(new Error(`${method}: Chromium is not running; its last words: ${this.stderr.slice(-500)}`));
    const id = this.ids.next++;
    const message = { id, method, params };
    if (sessionId) message.sessionId = sessionId;
    return new Promise((resolve, reject) => {
      this.pending.set(id, { resolve, reject, method });
      this.child.stdio[3].write(JSON.stringify(message) + "\0");
    });
  }

  async attach() {
    const { targetInfos } = await this.send("Target.getTargets", {}, null);
    let page = targetInfos.find((t) => t.type === "page");
    if (!page) {
      const { targetId } = await this.send("Target.createTarget", { url: "about:blank" }, null);
      page = { targetId };
    }
    const { sessionId } = await this.send("Target.attachToTarget", { targetId: page.targetId, flatten: true }, null);
    this.session = sessionId;
    this.targetId = page.targetId;
    this.tabs.set(sessionId, this);
    await this.send("Page.enable");
    await this.send("Runtime.enable");
  }

  // A second page of the same browser and profile (a second tab), driven like the first; in a window of
  // its own, it is seen (and runs at full speed) at the same time as the first.
  async openTab({ window = false } = {}) {
    const { targetId } = await this.send("Target.createTarget", { url: "about:blank", newWindow: window }, null);
    const { sessionId } = await this.send("Target.attachToTarget", { targetId, flatten: true }, null);
    const tab = Object.create(this);
    Object.assign(tab, { session: sessionId, targetId, console: [], errors: [] });
    this.tabs.set(sessionId, tab);
    await tab.send("Page.enable");
    await tab.send("Runtime.enable");
    await tab.viewport(this.metrics);
    return tab;
  }

  // Brings this tab to the front: only the tab in front draws frames.
  async activate() {
    await this.send("Target.activateTarget", { targetId: this.targetId }, null);
  }

  // The page's size in CSS pixels, its device pixel ratio, and whether the screen is touched instead
  // of clicked (a phone: touch events, no mouse).
  async viewport({ width, height, scale = 1, touch = false }) {
    this.metrics = { width, height, scale, touch };
    await this.send("Emulation.setDeviceMetricsOverride", { width, height, deviceScaleFactor: scale, mobile: touch });
    await this.send("Emulation.setTouchEmulationEnabled", { enabled: touch, maxTouchPoints: touch ? 5 : 1 });
  }

  async goto(url) {
    this.console = [];
    this.errors = [];
    await this.send("Page.navigate", { url });
  }

  // The value of an expression in the page (awaited when it is a promise).
  async evaluate(expression) {
    const result = await this.send("Runtime.evaluate", { expression, awaitPromise: true, returnByValue: true });
    if (result.exceptionDetails) {
      const d = result.exceptionDetails;
      throw new Error(`in the page: ${(d.exception && d.exception.description) || d.text}`);
    }
    return result.result.value;
  }

  // Polls an expression until it is truthy; its value, or an error after `seconds`.
  async waitFor(expression, seconds, what) {
    const until = Date.now() + seconds * 1000;
    for (;;) {
      let value;
      try {
        value = await this.evaluate(expression);
      } catch {}
      if (value) return value;
      if (Date.now() > until) throw new Error(`gave up after ${seconds} s waiting for ${what || expression}`);
      await sleep(100);
    }
  }

  async waitForConsole(pattern, seconds) {
    const until = Date.now() + seconds * 1000;
    for (;;) {
      const line = this.console.find((l) => pattern.test(l.text));
      if (line) return line.text;
      if (this.errors.length) throw new Error(`the page threw: ${this.errors[0]}`);
      if (Date.now() > until) throw new Error(`gave up after ${seconds} s waiting for a console line ${pattern}`);
      await sleep(100);
    }
  }

  // Waits until the page has drawn `count` more frames (the game reads its input once per frame, so an
  // event must last a few frames to be seen whatever the machine's speed).
  async frames(count = 3) {
    const drawn = await this.evaluate(`Promise.race([new Promise((resolve) => {
      let left = ${count};
      const tick = () => (--left <= 0 ? resolve(true) : requestAnimationFrame(tick));
      requestAnimationFrame(tick);
    }), new Promise((resolve) => setTimeout(() => resolve(false), ${5000 + 100 * count}))])`);
    if (!drawn) throw new Error("the page draws no frames (a tab behind another?)");
  }

  // A real click (the kind that lets a page start its sound) at page coordinates.
  async click(x, y) {
    await this.send("Input.dispatchMouseEvent", { type: "mouseMoved", x, y });
    await this.frames();
    await this.send("Input.dispatchMouseEvent", { type: "mousePressed", x, y, button: "left", clickCount: 1 });
    await this.frames();
    await this.send("Input.dispatchMouseEvent", { type: "mouseReleased", x, y, button: "left", clickCount: 1 });
    await this.frames();
  }

  // One turn of the wheel as Chromium sends it (pixel mode: 100 for a notch).
  async wheel(x, y, deltaY) {
    await this.send("Input.dispatchMouseEvent", { type: "mouseMoved", x, y });
    await this.send("Input.dispatchMouseEvent", { type: "mouseWheel", x, y, deltaX: 0, deltaY });
    await this.frames();
  }

  // Fingers on the screen: `paths` holds one list of [x, y] points per finger, all of them touching
  // down at their first point and moving a step a frame; they lift `holdMs` after the last step (a path
  // of one point is a finger that only taps).
  async touch(paths, holdMs = 60) {
    const at = (k) => paths.map((path, id) => ({ x: path[Math.min(k, path.length - 1)][0], y: path[Math.min(k, path.length - 1)][1], id }));
    await this.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: at(0) });
    const steps = Math.max(...paths.map((p) => p.length));
    for (let k = 1; k < steps; k++) {
      await this.frames(1);
      await this.send("Input.dispatchTouchEvent", { type: "touchMove", touchPoints: at(k) });
    }
    await sleep(holdMs);
    await this.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
    await this.frames(5);
  }

  // The page, or only the rectangle `clip` ({ x, y, width, height } in CSS pixels).
  async screenshot(clip) {
    const { data } = await this.send("Page.captureScreenshot", clip ? { format: "png", clip: { ...clip, scale: 1 } } : { format: "png" });
    return Buffer.from(data, "base64");
  }

  async closeTab() {
    await this.send("Target.closeTarget", { targetId: this.targetId }, null);
    this.tabs.delete(this.session);
  }

  async close() {
    try {
      await Promise.race([this.send("Browser.close", {}, null), sleep(5000)]);
    } catch {}
    await Promise.race([this.exited, sleep(5000)]);
    if (this.child.exitCode === null) this.child.kill("SIGKILL");
  }
}

// One standard-layout gamepad as navigator.getGamepads reports it, announced as a browser does after the
// player's first press on it; korvalisPad(button) holds a button down, korvalisPad() lets go.
export const FAKE_GAMEPAD = `(() => {
  const pad = { id: "Test gamepad", index: 0, connected: true, mapping: "standard", timestamp: 1,
    axes: [0, 0, 0, 0], buttons: Array.from({ length: 17 }, () => ({ pressed: false, touched: false, value: 0 })) };
  navigator.getGamepads = () => [pad, null, null, null];
  const connected = new Event("gamepadconnected");
  Object.defineProperty(connected, "gamepad", { value: pad });
  window.dispatchEvent(connected);
  window.korvalisPad = (held) => {
    pad.buttons.forEach((b, i) => { b.pressed = b.touched = i === held; b.value = i === held ? 1 : 0; });
    pad.timestamp += 1;
  };
})()`;

export function sleep(ms) {
  return new Promise((resolve) => setTimeout(resolve, ms));
}
