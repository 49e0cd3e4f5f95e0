// Times the browser build from navigation to its first frame against a plain HTML page with four
// forms, in one run of headless Chromium, page after page interleaved: with the browser already
// open (a first visit, caches empty; and a visit again, from the caches and the service worker),
// and in a new browser process each time; optionally over a link of 10 Mbit/s. Prints each
// median, where the calculator's time goes, from the page's own marks, and what a first visit
// moves: each file's requests and bytes, on the wire and unpacked.
//   node browserload.mjs SITE_DIR [ROUNDS] [--link]
import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import os from "node:os";
import path from "node:path";
import { serve, closeServer } from "./server.mjs";
import { closeContext, launchChromium, waitForFirstFrame } from "./window.mjs";

const [siteDir, roundsArgument] = process.argv.slice(2).filter((a) => !a.startsWith("--"));
const rounds = Number(roundsArgument ?? 9);
const slowLink = process.argv.includes("--link");

// Four forms of an electronics calculator's kind, with their labels, fields and buttons.
const kPlainPage = `<!doctype html><html lang="zh-CN"><head><meta charset="utf-8"><title>四个表单</title>
<style>body{font:14px sans-serif;background:#f0f0f0}form{display:inline-block;vertical-align:top;
margin:8px;padding:8px;border:1px solid #aaa;width:220px}label{display:block;margin:4px 0}
input{width:100px}</style></head><body>
${["串联分压", "并联电阻", "节点分压", "117调压"].map((title) => `<form><fieldset><legend>${title}</legend>
${["Vin", "R1", "R2", "Vout"].map((q) => `<label>${q} <input name="${q}"> <button type="button">?</button></label>`).join("")}
</fieldset></form>`).join("\n")}
</body></html>`;

const launch = () => launchChromium({ protocolTimeout: 120000 });

// The plain page's first frame: its first contentful paint.
async function plainFirstFrame(page) {
  return page.evaluate(() => new Promise((resolve) => {
    const look = () => {
      const paint = performance.getEntriesByName("first-contentful-paint")[0];
      if (paint)
        resolve(paint.startTime);
      else
        requestAnimationFrame(look);
    };
    look();
  }));
}

// The calculator's first frame and the marks of its page and its files on the way there.
async function calculatorFirstFrame(page) {
  const firstFrame = await waitForFirstFrame(page);
  const marks = await page.evaluate(() => {
    const at = {};
    for (const mark of performance.getEntriesByType("mark"))
      at[mark.name.replace(/^calculator-/, "")] = mark.startTime;
    for (const entry of performance.getEntriesByType("resource")) {
      const file = new URL(entry.name).pathname.match(/\.(js|wasm)$/)?.[1];
      if (file)
        at[`${file} received`] = entry.responseEnd;
    }
    at["page received"] = performance.getEntriesByType("navigation")[0].responseEnd;
    return at;
  });
  return { firstFrame, marks };
}

async function visit(browser, url, measure, { again = false, context = null } = {}) {
  const own = context ?? await browser.createBrowserContext();
  const page = await own.newPage();
  await page.setViewport({ width: 1280, height: 800 });
  if (slowLink) {
    const session = await page.createCDPSession();
    await session.send("Network.emulateNetworkConditions",
                       { offline: false, latency: 20, downloadThroughput: 10e6 / 8, uploadThroughput: 2e6 / 8 });
  }
  if (again) {
    await page.goto(url);
    await measure(page);
    // A page with a service worker: it has all its files once it is the page's.
    if (await page.evaluate(async () => Boolean(await navigator.serviceWorker?.getRegistration()))) {
      await page.waitForFunction(async () => (await caches.keys()).length > 0 &&
                                 navigator.serviceWorker.controller !== null, { timeout: 60000 });
    }
  }
  await page.goto(url);
  const result = await measure(page);
  if (context)
    await page.close();
  else
    await closeContext(own);
  return result;
}

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = sorted.length >> 1;
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};

// One more first visit, untimed: each file the page received up to its first frame, with the
// server's requests for it meanwhile (the service worker's among them) and its bytes as sent
// and unpacked.
async function filesOfFirstVisit(browser, site) {
  const before = site.requests.length;
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({ width: 1280, height: 800 });
  await page.goto(`${site.url}/`);
  await waitForFirstFrame(page);
  const requests = site.requests.slice(before);
  const received = await page.evaluate(() => [performance.getEntriesByType("navigation")[0],
                                              ...performance.getEntriesByType("resource")]
    .map((e) => ({ file: new URL(e.name).pathname, sent: e.encodedBodySize, unpacked: e.decodedBodySize })));
  await closeContext(context);
  const files = new Map();
  for (const { file, sent, unpacked } of received) {
    const entry = files.get(file) ?? { requests: requests.filter((r) => r === file).length, sent: 0, unpacked: 0 };
    files.set(file, { ...entry, sent: entry.sent + sent, unpacked: entry.unpacked + unpacked });
  }
  return files;
}

const plainDir = mkdtempSync(path.join(os.tmpdir(), "plainpage-"));
writeFileSync(path.join(plainDir, "index.html"), kPlainPage);
const site = await serve(siteDir);
const plain = await serve(plainDir);
const series = {};
const note = (name, value) => (series[name] ??= []).push(value);
const phases = [];
let firstVisitFiles = new Map();

try {
  const browser = await launch();
  // One visit each first, for the browser's own start-up, not counted.
  await visit(browser, `${plain.url}/`, plainFirstFrame);
  await visit(browser, `${site.url}/`, calculatorFirstFrame);
  for (let round = 0; round < rounds; ++round) {
    note("browser open, first visit: plain page", await visit(browser, `${plain.url}/`, plainFirstFrame));
    const first = await visit(browser, `${site.url}/`, calculatorFirstFrame);
    note("browser open, first visit: calculator", first.firstFrame);
    phases.push(first.marks);
    note("browser open, visit again: plain page", await visit(browser, `${plain.url}/`, plainFirstFrame, { again: true }));
    note("browser open, visit again: calculator",
         (await visit(browser, `${site.url}/`, calculatorFirstFrame, { again: true })).firstFrame);
  }
  firstVisitFiles = await filesOfFirstVisit(browser, site);
  await browser.close();
  for (let round = 0; round < rounds; ++round) {
    for (const [name, url, measure] of [["plain page", `${plain.url}/`, plainFirstFrame],
                                        ["calculator", `${site.url}/`, calculatorFirstFrame]]) {
      const fresh = await launch();
      const result = await visit(fresh, url, measure, { context: fresh.defaultBrowserContext() });
      note(`new browser process: ${name}`, result.firstFrame ?? result);
      await fresh.close();
    }
  }
} finally {
  await closeServer(site);
  await closeServer(plain);
  rmSync(plainDir, { recursive: true, force: true });
}

console.log(`Navigation to first frame, median of ${rounds} (ms)${slowLink ? ", over 10 Mbit/s and 20 ms" : ""}:`);
for (const [name, values] of Object.entries(series))
  console.log(`  ${name.padEnd(40)} ${median(values).toFixed(0).padStart(6)}   (${values.map((v) => v.toFixed(0)).join(" ")})`);
for (const where of ["browser open, first visit", "browser open, visit again", "new browser process"]) {
  const ratio = median(series[`${where}: calculator`]) / median(series[`${where}: plain page`]);
  console.log(`  ${where}: the calculator takes ${ratio.toFixed(1)}× the plain page`);
}
console.log("Where the calculator's time goes, browser open, first visit (median ms from navigation):");
for (const name of ["page received", "js received", "wasm received", "compiled", "instantiated", "started"]) {
  const values = phases.map((p) => p[name]).filter((v) => v !== undefined);
  if (values.length)
    console.log(`  ${name.padEnd(16)} ${median(values).toFixed(0).padStart(6)}`);
}
console.log(`  ${"first frame".padEnd(16)} ${median(series["browser open, first visit: calculator"]).toFixed(0).padStart(6)}`);
console.log("A first visit's files (requests; bytes received, unpacked):");
let sent = 0;
let unpacked = 0;
for (const [file, entry] of firstVisitFiles) {
  console.log(`  ${file.replace(/^\/ostek-calculator-[0-9a-f]+/, "/ostek-calculator-HASH").padEnd(34)} ` +
              `${String(entry.requests).padStart(2)} ${String(entry.sent).padStart(9)} ${String(entry.unpacked).padStart(9)}`);
  sent += entry.sent;
  unpacked += entry.unpacked;
}
console.log(`  ${"all".padEnd(34)}    ${String(sent).padStart(9)} ${String(unpacked).padStart(9)}`);
