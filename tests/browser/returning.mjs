// Checks a returning visitor: the site is used, the browser closed, a new build deployed over
// the old on a server that sends no cache headers and tells files apart by their times alone, the
// new build's files as old as the old one's, a month; the
// browser started again on the same profile runs the new build at its first load, then in a
// reload and a new tab, and with the server gone the last build kept, its licence pages too.
import { cpSync, mkdtempSync, readdirSync, readFileSync, rmSync, utimesSync } from "node:fs";
import os from "node:os";
import path from "node:path";
import { serve, closeServer } from "./server.mjs";
import { check, launchChromium, waitForFirstFrame } from "./window.mjs";

// The program a page of the site names.
const programOf = (siteDir) =>
  readFileSync(path.join(siteDir, "index.html"), "utf8").match(/ostek-calculator-[0-9a-f]+/)[0];

// The program files the page has loaded, by name.
const programsLoaded = (page) => page.evaluate(() => [...new Set(performance.getEntriesByType("resource")
  .map((entry) => new URL(entry.name).pathname.match(/ostek-calculator-[0-9a-f]+\.(js|wasm)$/)?.[0])
  .filter(Boolean))].sort().join(" "));

// Every file under a folder, dated SECONDS since the epoch.
function dateAll(folder, seconds) {
  for (const entry of readdirSync(folder, { withFileTypes: true, recursive: true })) {
    if (entry.isFile())
      utimesSync(path.join(entry.parentPath ?? entry.path, entry.name), seconds, seconds);
  }
}

async function visit(browser, url) {
  const page = await browser.newPage();
  await page.setViewport({ width: 1280, height: 800 });
  await page.goto(url);
  await waitForFirstFrame(page);
  return page;
}

// The service worker of the build of SITEDIR controls the page, every file kept.
const keptBy = (page, siteDir) => page.waitForFunction(async (cache) =>
  (await caches.keys()).join() === cache && navigator.serviceWorker.controller?.state === "activated",
  { timeout: 60000, polling: 200 },
  readFileSync(path.join(siteDir, "sw.js"), "utf8").match(/ostek-calculator-[0-9a-f]+/)[0]);

export async function checkReturning(siteDir, changedSiteDir) {
  const results = [];
  const work = mkdtempSync(path.join(os.tmpdir(), "calculator-returning-"));
  const served = path.join(work, "site");
  const profile = path.join(work, "profile");
  cpSync(siteDir, served, { recursive: true });
  const now = Math.floor(Date.now() / 1000);
  dateAll(served, now - 30 * 86400);
  const server = await serve(served, {}, { byTimes: true });
  let browser = null;
  try {
    const old = programOf(siteDir), changed = programOf(changedSiteDir);
    browser = await launchChromium({ userDataDir: profile });
    const first = await visit(browser, `${server.url}/`);
    await keptBy(first, siteDir);
    const before = await programsLoaded(first);
    await browser.close();
    browser = null;

    // The new build copied over the old, as a deploy does: new names, page and worker.
    cpSync(changedSiteDir, served, { recursive: true });
    dateAll(served, now - 30 * 86400);
    server.requests.length = 0;
    browser = await launchChromium({ userDataDir: profile });
    const page = await visit(browser, `${server.url}/`);
    const returned = await programsLoaded(page);
    const asked = [...new Set(server.requests)].filter((file) => !file.startsWith("/licenses/")).join(" ");
    await page.reload();
    await waitForFirstFrame(page);
    const reloaded = await programsLoaded(page);
    const tab = await visit(browser, `${server.url}/`);
    const inTab = await programsLoaded(tab);
    await tab.close();
    const isNew = (names) => names === `${changed}.js ${changed}.wasm`;
    check(results, before.startsWith(old) && isNew(returned) && isNew(reloaded) && isNew(inTab),
          `a returning visitor's first load after a deploy, in a new browser process, runs the new ` +
          `build: ${before} before; ${returned} at the first load (the server asked for ${asked}), ` +
          `${reloaded} reloaded, ${inTab} in a new tab`);

    await keptBy(page, changedSiteDir);
    await closeServer(server);
    await page.reload();
    await waitForFirstFrame(page);
    const offline = await programsLoaded(page);
    check(results, isNew(offline), `offline the returning visitor runs the build last kept: ${offline}`);
    await checkLicences(page, results);
  } catch (error) {
    console.log(`FAIL site: returning visitor: ${error.message}`);
    results.push(false);
  } finally {
    await browser?.close().catch(() => {});
    await closeServer(server).catch(() => {});
    rmSync(work, { recursive: true, force: true });
  }
  return results.every(Boolean);
}

// Offline, the page's licence link opens the licence page, and each of its links a page or a
// text shown as text, the Qt licences' folder by a page of its own.
async function checkLicences(page, results) {
  const open = async (link) => {
    await Promise.all([page.waitForNavigation(), page.click(link)]);
    return page.evaluate(() => ({
      type: document.contentType, text: document.body.innerText,
      links: [...document.querySelectorAll("a[href]")].map((a) => a.href),
    }));
  };
  const licences = await open("footer a");
  const links = [...new Set(licences.links)];
  const qt = await open('a[href="qt/"]');
  const kinds = await page.evaluate((links) => Promise.all(links.map(async (link) => {
    const response = await fetch(link).catch(() => null);
    return `${response?.status ?? "failed"} ${response?.headers.get("Content-Type")?.split(";")[0]}`;
  })), [...links, ...qt.links]);
  const texts = kinds.filter((kind) => kind === "200 text/plain").length;
  const pages = kinds.filter((kind) => kind === "200 text/html").length;
  await page.goBack();
  const chinese = await open('a[href="font/ARPHICPL.zh_CN.txt"]');
  check(results, licences.text.includes("许可证与源代码") && qt.links.length >= 30 && chinese.type === "text/plain" &&
        chinese.text.includes("文鼎") && texts + pages === kinds.length - 1,
        `offline the licence link opens the licences, the Qt licences' page lists ${qt.links.length - 1} texts; ` +
        `of ${kinds.length} links ${texts} are texts and ${pages} pages; the Chinese licence reads as ` +
        `${chinese.type}: "${chinese.text.slice(0, 12)}"`);
}
