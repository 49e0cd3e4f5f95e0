// A static server of one folder on 127.0.0.1 for the browser tests, serving as a plain static
// server does: validators (ETag, Last-Modified) and no Cache-Control, so that the browser's
// HTTP cache keeps files by its own rules; text without a character set (as python3 -m
// http.server sends it); a file's brotli or gzip copy beside it where the browser accepts that
// encoding.
import { createHash } from "node:crypto";
import { readFileSync, existsSync, statSync } from "node:fs";
import http from "node:http";
import path from "node:path";

const kTypes = {
  ".html": "text/html; charset=utf-8", ".js": "text/javascript", ".mjs": "text/javascript",
  ".wasm": "application/wasm", ".png": "image/png", ".svg": "image/svg+xml",
  ".webmanifest": "application/manifest+json", ".json": "application/json",
  ".txt": "text/plain", ".gz": "application/gzip",
};
const kEncodings = [["br", ".br"], ["gzip", ".gz"]];

// The encoded copy of a file the request accepts, else the file itself.
function chooseEncoding(request, file) {
  const accepted = (request.headers["accept-encoding"] ?? "").split(",").map((e) => e.trim().split(";")[0]);
  for (const [encoding, suffix] of kEncodings) {
    if (accepted.includes(encoding) && existsSync(file + suffix))
      return { encoding, body: file + suffix };
  }
  return { encoding: null, body: file };
}

// A static server of one folder on 127.0.0.1, with extra pages made on the fly. Its folder can
// be changed while it runs (setRoot), as a site is updated; stopped, it answers nothing. BYTIMES:
// the files' times its only validator, as python3 -m http.server has it, which answers "not
// modified" to a file no newer than the time asked about.
export function serve(root, pages = {}, { byTimes = false } = {}) {
  const state = { root: path.resolve(root), requests: [] };
  const server = http.createServer((request, response) => {
    const url = new URL(request.url, "http://127.0.0.1");
    state.requests.push(url.pathname);
    if (pages[url.pathname]) {
      response.writeHead(200, { "Content-Type": kTypes[".html"], "Cache-Control": "no-store" });
      response.end(pages[url.pathname](url));
      return;
    }
    // Inside the site's folder only: not its parent, nor a sibling whose name starts with its.
    let decoded;
    try {
      decoded = decodeURIComponent(url.pathname);
    } catch {
      response.writeHead(400).end();
      return;
    }
    let file = path.join(state.root, decoded);
    if (file !== state.root && !file.startsWith(state.root + path.sep)) {
      response.writeHead(403).end();
      return;
    }
    if (file.endsWith("/"))
      file = path.join(file, "index.html");
    if (!existsSync(file) || !statSync(file).isFile()) {
      response.writeHead(404).end();
      return;
    }
    const { encoding, body } = chooseEncoding(request, file);
    const bytes = readFileSync(body);
    const tag = `"${createHash("sha256").update(bytes).digest("hex").slice(0, 32)}"`;
    const modified = statSync(body).mtime;
    const headers = {
      "Content-Type": kTypes[path.extname(file)] ?? "application/octet-stream",
      "Last-Modified": modified.toUTCString(),
      "Vary": "Accept-Encoding",
    };
    if (!byTimes)
      headers["ETag"] = tag;
    if (encoding)
      headers["Content-Encoding"] = encoding;
    const since = Date.parse(request.headers["if-modified-since"] ?? "");
    if (byTimes ? Math.floor(modified.getTime() / 1000) * 1000 <= since : request.headers["if-none-match"] === tag) {
      response.writeHead(304, headers).end();
      return;
    }
    response.writeHead(200, headers);
    response.end(bytes);
  });
  return new Promise((resolve) => server.listen(0, "127.0.0.1", () => {
    server.closeAllConnections ??= () => {};
    resolve({
      url: `http://127.0.0.1:${server.address().port}`,
      server,
      requests: state.requests,
      setRoot: (folder) => { state.root = path.resolve(folder); },
    });
  }));
}

export function closeServer({ server }) {
  server.closeAllConnections();
  return new Promise((resolve) => server.close(resolve));
}
