// A static server of one folder on 127.0.0.1 for the browser tests.
import { readFileSync, existsSync } from "node:fs";
import http from "node:http";
import path from "node:path";

const kTypes = {
  ".html": "text/html; charset=utf-8", ".js": "text/javascript", ".mjs": "text/javascript",
  ".wasm": "application/wasm", ".png": "image/png", ".svg": "image/svg+xml",
  ".webmanifest": "application/manifest+json", ".json": "application/json",
  ".txt": "text/plain; charset=utf-8", ".gz": "application/gzip",
};

// A static server of one folder on 127.0.0.1, with extra pages made on the fly.
export function serve(root, pages = {}) {
  const site = path.resolve(root);
  const server = http.createServer((request, response) => {
    const url = new URL(request.url, "http://127.0.0.1");
    if (pages[url.pathname]) {
      response.writeHead(200, { "Content-Type": kTypes[".html"], "Cache-Control": "no-store" });
      response.end(pages[url.pathname](url));
      return;
    }
    // Inside the site's folder only: not its parent, nor a sibling whose name starts with its.
    let file = path.join(site, decodeURIComponent(url.pathname));
    if (file !== site && !file.startsWith(site + path.sep)) {
      response.writeHead(403).end();
      return;
    }
    if (file.endsWith("/"))
      file = path.join(file, "index.html");
    if (!existsSync(file)) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, {
      "Content-Type": kTypes[path.extname(file)] ?? "application/octet-stream",
      "Cache-Control": "no-cache",
    });
    response.end(readFileSync(file));
  });
  return new Promise((resolve) => server.listen(0, "127.0.0.1", () => {
    server.closeAllConnections ??= () => {};
    resolve({ url: `http://127.0.0.1:${server.address().port}`, server });
  }));
}

export function closeServer({ server }) {
  server.closeAllConnections();
  return new Promise((resolve) => server.close(resolve));
}

