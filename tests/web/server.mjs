// A static file server for the built page on 127.0.0.1 (a free port), with the types browsers insist on
// for WebAssembly. Only files inside the folder are served. A test may make one file go missing, arrive
// damaged or cut the connection (`breakFile`), and mend it again (`mendFile`).
import { createServer } from "node:http";
import { readFile } from "node:fs/promises";
import { extname, join, normalize, sep } from "node:path";

const TYPES = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm",
  ".data": "application/octet-stream",
  ".png": "image/png",
  ".txt": "text/plain; charset=utf-8",
};

export function serve(folder, port = 0) {
  const root = normalize(folder + sep);
  const broken = new Map(); // path -> "missing", "cut", or the bytes sent instead
  const server = createServer(async (request, response) => {
    const path = decodeURIComponent(new URL(request.url, "http://127.0.0.1").pathname);
    const file = normalize(join(root, path === "/" ? "korvalis.html" : path));
    if (!file.startsWith(root)) {
      response.writeHead(403).end();
      return;
    }
    const damage = broken.get(path);
    if (damage === "missing") {
      response.writeHead(404).end();
      return;
    }
    if (damage === "cut") {
      request.socket.destroy(); // the connection drops, as a network that fails does
      return;
    }
    if (damage) {
      response.writeHead(200, { "Content-Type": TYPES[extname(file)] || "application/octet-stream", "Cache-Control": "no-store" });
      response.end(damage);
      return;
    }
    try {
      const body = await readFile(file);
      response.writeHead(200, { "Content-Type": TYPES[extname(file)] || "application/octet-stream", "Cache-Control": "no-store" });
      response.end(body);
    } catch {
      response.writeHead(404).end();
    }
  });
  return new Promise((resolve) => {
    server.listen(port, "127.0.0.1", () => {
      const { port } = server.address();
      resolve({
        url: `http://127.0.0.1:${port}/korvalis.html`,
        breakFile: (path, damage = "missing") => broken.set(path, damage),
        mendFile: (path) => broken.delete(path),
        close: () => new Promise((r) => server.close(r)),
      });
    });
  });
}
