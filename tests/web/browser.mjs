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
  static async launch({ profile, width = 1280, height = 720 }) {
    const args = [
      "--headless",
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
    await browser.send("Emulation.setDeviceMetricsOverride", { width, height, deviceScaleFactor: 1, mobile: false });
    return browser;
  }

  constructor(child) {
    this.child = child;
    this.nextId = 1;
    this.pending = new Map();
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
  }

  dispatch(message) {
    if (message.id && this.pending.has(message.id)) {
      const { resolve, reject, method } = this.pending.get(message.id);
      this.pending.delete(message.id);
      if (message.error) reject(new Error(`${method}: ${message.error.message}`));
      else resolve(message.result);
      return;
    }
    if (message.method === "Runtime.consoleAPICalled") {
      const text = message.params.args.map((a) => (a.value !== undefined ? String(a.value) : a.description || "")).join(" ");
      this.console.push({ type: message.params.type, text });
    } else if (message.method === "Runtime.exceptionThrown") {
      const d = message.params.exceptionDetails;
      this.errors.push((d.exception && (d.exception.description || JSON.stringify(d.exception.value))) || d.text);
    }
    for (const listener of this.listeners) listener(message);
  }

  send(method, params = {}, sessionId = this.session) {
    const id = this.nextId++;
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
    await this.send("Page.enable");
    await this.send("Runtime.enable");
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
    await this.evaluate(`new Promise((resolve) => {
      let left = ${count};
      const tick = () => (--left <= 0 ? resolve(true) : requestAnimationFrame(tick));
      requestAnimationFrame(tick);
    })`);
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

  async screenshot() {
    const { data } = await this.send("Page.captureScreenshot", { format: "png" });
    return Buffer.from(data, "base64");
  }

  async close() {
    try {
      await Promise.race([this.send("Browser.close", {}, null), sleep(5000)]);
    } catch {}
    await Promise.race([this.exited, sleep(5000)]);
    if (this.child.exitCode === null) this.child.kill("SIGKILL");
  }
}

export function sleep(ms) {
  return new Promise((resolve) => setTimeout(resolve, ms));
}
