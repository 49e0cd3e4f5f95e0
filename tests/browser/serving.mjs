// Checks the site served the quick start's way (scripts/serve.py): the program's files go out
// as their brotli or gzip copies where the browser accepts them, with their own types, and a
// first visit in a new browser profile asks for each of them once.
import { spawn } from "node:child_process";
import { readFileSync } from "node:fs";
import http from "node:http";
import path from "node:path";
import { check, closeContext, waitForFirstFrame } from "./window.mjs";

// scripts/serve.py on a free port, with the requests it logs.
function startServer(script, siteDir) {
  const child = spawn("python3", [script, siteDir, "0"], { stdio: ["ignore", "pipe", "pipe"] });
  const requests = [];
  let log = "";
  child.stderr.on("data", (data) => {
    log += data;
    for (const line of log.split("\n").slice(0, -1)) {
      const request = line.match(/"GET (\S+) HTTP/);
      if (request)
        requests.push(request[1]);
    }
    log = log.slice(log.lastIndexOf("\n") + 1);
  });
  return new Promise((resolve, reject) => {
    let output = "";
    child.stdout.on("data", (data) => {
      output += data;
      const port = output.match(/http:\/\/localhost:(\d+)\//)?.[1];
      if (port)
        resolve({ child, requests, url: `http://127.0.0.1:${port}` });
    });
    child.on("exit", (code) => reject(new Error(`scripts/serve.py ended (${code})`)));
  });
}

// A file's response as it travels: its status, headers and undecoded body.
function get(url, acceptEncoding) {
  return new Promise((resolve, reject) => {
    http.get(url, { headers: { "Accept-Encoding": acceptEncoding } }, (response) => {
      const chunks = [];
      response.on("data", (chunk) => chunks.push(chunk));
      response.on("end", () => resolve({ status: response.statusCode, headers: response.headers,
                                         body: Buffer.concat(chunks) }));
    }).on("error", reject);
  });
}

// A first visit in a profile of its own, until the service worker keeps the site: the server's
// requests meanwhile, and the bytes of the module the page received.
async function firstVisit(browser, server, module, compressed) {
  const context = await browser.createBrowserContext();
  try {
    const page = await context.newPage();
    if (!compressed)
      await page.setExtraHTTPHeaders({ "Accept-Encoding": "identity" });
    const before = server.requests.length;
    await page.goto(`${server.url}/`);
    await waitForFirstFrame(page);
    await page.waitForFunction(async () => navigator.serviceWorker.controller !== null &&
                               (await caches.keys()).length === 1, { timeout: 60000 });
    const received = await page.evaluate((name) => performance.getEntriesByType("resource")
      .filter((e) => e.name.endsWith(name)).reduce((sum, e) => sum + e.encodedBodySize, 0), module);
    return { requests: server.requests.slice(before), received };
  } finally {
    await closeContext(context);
  }
}

export async function checkServing(browser, serveScript, siteDir) {
  const results = [];
  const program = readFileSync(path.join(siteDir, "index.html"), "utf8").match(/ostek-calculator-[0-9a-f]+/)[0];
  const server = await startServer(serveScript, siteDir);
  try {
    const module = `${program}.wasm`;
    for (const [accepted, encoding, suffix] of [["gzip, deflate, br", "br", ".br"], ["gzip", "gzip", ".gz"],
                                                ["identity", undefined, ""]]) {
      const response = await get(`${server.url}/${module}`, accepted);
      check(results, response.status === 200 && response.headers["content-type"] === "application/wasm" &&
            response.headers["content-encoding"] === encoding &&
            response.body.equals(readFileSync(path.join(siteDir, module + suffix))),
            `scripts/serve.py sends the module ${encoding ? `as its ${suffix} copy` : "as it is"} ` +
            `to a browser that accepts "${accepted}" (${response.headers["content-encoding"] ?? "no encoding"})`);
    }
    const page = await get(`${server.url}/`, "br");
    check(results, page.status === 200 && page.headers["content-type"] === "text/html; charset=utf-8" &&
          page.headers["cache-control"] === "no-cache",
          `scripts/serve.py sends the page as HTML, to be asked for again at each visit`);

    // A first visit in a profile of its own: the module travels once, compressed, also once the
    // service worker keeps the site; and once where the browser takes it uncompressed.
    for (const compressed of [true, false]) {
      const visit = await firstVisit(browser, server, module, compressed);
      const asked = (file) => visit.requests.filter((r) => r === `/${file}`).length;
      const how = compressed ? "" : " (accepting no compression)";
      // (Uncompressed only for the page: the worker's requests still accept brotli, so its
      // request for the script is another.)
      check(results, asked(module) === 1 && (!compressed || asked(`${program}.js`) === 1),
            `a first visit${how} asks for the module once (${asked(module)})` +
            `${compressed ? ` and for its script once (${asked(`${program}.js`)})` : ""}, the service ` +
            `worker's keeping of the site included`);
      const size = readFileSync(path.join(siteDir, module + (compressed ? ".br" : ""))).length;
      check(results, visit.received === size,
            `a first visit${how} receives the module's ${compressed ? "brotli copy" : "file"}, ${visit.received} bytes (${size})`);
    }
  } finally {
    server.child.kill();
  }
  return results.every(Boolean);
}
