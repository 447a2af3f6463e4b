// A static file server for the built page on 127.0.0.1 (a free port), with the types browsers insist on
// for WebAssembly. Only files inside the folder are served. A test may make one file go missing, arrive
// damaged, cut the connection or stall after its first kilobyte (`breakFile`), and mend it again
// (`mendFile`); and it may have every file sent gzipped, as many hosts do (`setGzip`).
import { createServer } from "node:http";
import { gzipSync } from "node:zlib";
import { readFile } from "node:fs/promises";
import { extname, join, normalize, sep } from "node:path";

const TYPES = {
  ".html": "text/html; charset=utf-8",
  ".js": "text/javascript; charset=utf-8",
  ".wasm": "application/wasm",
  ".data": "application/octet-stream",
  ".png": "image/png",
  ".txt": "text/plain; charset=utf-8",
  ".webmanifest": "application/manifest+json",
};

export function serve(folder, port = 0) {
  const root = normalize(folder + sep);
  const broken = new Map(); // path -> "missing", "cut", "stall", or the bytes sent instead
  const stalled = new Set(); // the connections of stalled responses, ended when their file is mended
  let gzip = false;
  const endStalled = () => {
    for (const socket of stalled) socket.destroy();
    stalled.clear();
  };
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
    if (damage && damage !== "stall") {
      response.writeHead(200, { "Content-Type": TYPES[extname(file)] || "application/octet-stream", "Cache-Control": "no-store" });
      response.end(damage);
      return;
    }
    try {
      let body = await readFile(file);
      const headers = { "Content-Type": TYPES[extname(file)] || "application/octet-stream", "Cache-Control": "no-store" };
      if (damage === "stall") {
        // The headers and the first kilobyte, then nothing, with the connection left open.
        response.writeHead(200, { ...headers, "Content-Length": body.length });
        response.write(body.subarray(0, 1000));
        stalled.add(request.socket);
        return;
      }
      if (gzip && /\bgzip\b/.test(request.headers["accept-encoding"] || "")) {
        body = gzipSync(body);
        headers["Content-Encoding"] = "gzip";
      }
      response.writeHead(200, { ...headers, "Content-Length": body.length });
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
        mendFile: (path) => {
          broken.delete(path);
          endStalled();
        },
        setGzip: (on) => { gzip = on; },
        close: () => {
          endStalled();
          return new Promise((r) => server.close(r));
        },
      });
    });
  });
}
