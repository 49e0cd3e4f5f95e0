// Checks the static site in headless Chromium: it loads, draws the window as the Linux build
// does, solves a divider, shows a hint in full, prints the window; after the site changes the
// next reload runs the new build, and with the server gone the page opens again from its service
// worker; nothing of it is refused by the page's content security policy.
import { readFileSync } from "node:fs";
import path from "node:path";
import { checkPolicy, watchPolicy } from "./policy.mjs";
import { checkPrinting } from "./printing.mjs";
import { serve, closeServer } from "./server.mjs";
import { alikeShare, check, closeContext, frameEdges, kWindow, picture, settled, twipsPoint, voutAlikeShare, waitForFirstFrame, windowRect } from "./window.mjs";

const kScale = 2;  // the reference picture is drawn at 200 %
const kAlike = 0.99;
const kFrameEdges = frameEdges(kScale);

// The program's files a page of the site names: the name of its build.
function programOf(siteDir) {
  return readFileSync(path.join(siteDir, "index.html"), "utf8").match(/ostek-calculator-[0-9a-f]+/)[0];
}

// The name of the service worker's cache of a site's build.
function cacheOf(siteDir) {
  return readFileSync(path.join(siteDir, "sw.js"), "utf8").match(/ostek-calculator-[0-9a-f]+/)[0];
}

// The program files the page has loaded (from the server or the service worker), by name.
async function programsLoaded(page) {
  return page.evaluate(() => [...new Set(performance.getEntriesByType("resource")
    .map((entry) => new URL(entry.name).pathname.match(/ostek-calculator-[0-9a-f]+\.(js|wasm)$/)?.[0])
    .filter(Boolean))].sort());
}

// The title is the window's at the version the site was built with.
export async function checkSite(browser, siteDir, changedSiteDir, referencePng, title) {
  const results = [];
  const site = await serve(siteDir);
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({ width: 1280, height: 800, deviceScaleFactor: kScale });
  const messages = [];
  page.on("console", (m) => messages.push(m.text()));
  try {
    await watchPolicy(page);
    await page.goto(`${site.url}/`);
    const firstFrameMs = await waitForFirstFrame(page);
    console.log(`site: first frame after ${Math.round(firstFrameMs)} ms`);
    check(results, await page.evaluate(() => document.querySelector("title").textContent) === title,
          `the title is "${title}"`);
    const rect = await windowRect(page);
    const screen = await page.$eval("#screen", (e) => e.getBoundingClientRect().toJSON());
    check(results, Math.abs(rect.x - (screen.x + (screen.width - kWindow.width) / 2)) <= 1 &&
          Math.abs(rect.y - (screen.y + (screen.height - kWindow.height) / 2)) <= 1,
          `the window stands in the middle of the page (${rect.x}, ${rect.y})`);
    const reference = readFileSync(referencePng).toString("base64");
    const share = await alikeShare(page, await picture(page, rect), reference, { leaveOut: kFrameEdges });
    check(results, share >= kAlike, `the window at start matches the Linux window's picture: ` +
          `${(share * 100).toFixed(2)} % of pixels alike`);

    // Keys reach the window before any click: Tab from the reset button, which has the focus at
    // start, into the first field, a digit there; back, and Space on the reset button empties it.
    await page.keyboard.press("Tab");
    await page.keyboard.type("7");
    await settled(page);
    const typed = await alikeShare(page, await picture(page, rect), reference, { leaveOut: kFrameEdges });
    await page.keyboard.down("Shift");
    await page.keyboard.press("Tab");
    await page.keyboard.up("Shift");
    await page.keyboard.press("Space");
    await settled(page);
    const resetShare = await alikeShare(page, await picture(page, rect), reference, { leaveOut: kFrameEdges });
    check(results, typed < share && resetShare >= kAlike, "the first keys reach the window, and the " +
          `reset button empties the field typed into (${(resetShare * 100).toFixed(2)} % alike after)`);

    // The series divider's worked example, typed: 5 V over 1000 and 2000 ohms.
    const frame = { left: 120, top: 120 };
    const field = (top) => twipsPoint(rect, frame.left, frame.top, 840, top, 1065, 375);
    for (const [top, text] of [[720, "5"], [1560, "1000"], [2760, "2000"]]) {
      const at = field(top);
      await page.mouse.click(at.x, at.y);
      await page.keyboard.type(text);
    }
    const solve = twipsPoint(rect, frame.left, frame.top, 1920, 2160, 975, 375);
    await page.mouse.click(solve.x, solve.y);
    await settled(page);
    const solved = await picture(page, rect);
    const solvedReference = readFileSync(referencePng.replace(/start\.png$/, "solved.png")).toString("base64");
    const solvedShare = await voutAlikeShare(page, solved, solvedReference);
    check(results, solvedShare >= kAlike, `the typed divider shows "3.33" as the Linux window does: ` +
          `${(solvedShare * 100).toFixed(2)} % of the Vout field's pixels alike`, solved, "solved");

    check(results, await hintInFull(page, rect), "the hint of a solve without a result shows in full");
    await checkPrinting(page, results);

    // A browser without WebAssembly gets a message in Chinese instead of the calculator.
    const bare = await context.newPage();
    await bare.evaluateOnNewDocument(() => { delete window.WebAssembly; });
    await bare.goto(`${site.url}/`);
    const message = await bare.$eval("#status", (e) => e.textContent);
    await bare.close();
    check(results, message.includes("不支持 WebAssembly"), `without WebAssembly the page says so: "${message}"`);

    // The site changes (its program, by one section of its module): a new tab, then a reload,
    // runs the new build, script and module alike, though the service worker and the browser's
    // HTTP cache keep the old one.
    await page.evaluate(() => navigator.serviceWorker.ready);
    const before = await programsLoaded(page);
    site.setRoot(changedSiteDir);
    const changed = programOf(changedSiteDir);
    const tab = await context.newPage();
    await tab.setViewport({ width: 1280, height: 800, deviceScaleFactor: kScale });
    await tab.goto(`${site.url}/`);
    await waitForFirstFrame(tab);
    const inTab = await programsLoaded(tab);
    await tab.close();
    await page.reload();
    await waitForFirstFrame(page);
    const after = await programsLoaded(page);
    const isChanged = (names) => names.join() === [`${changed}.js`, `${changed}.wasm`].join();
    check(results, before.every((name) => name.startsWith(programOf(siteDir))) && isChanged(inTab) && isChanged(after),
          `after the site changed, a new tab and a reload run the new build: ${before.join(" ")} before, ` +
          `${inTab.join(" ")} in a new tab, ${after.join(" ")} reloaded`);

    // Offline: the server gone, a reload opens the new build again from the service worker's copy,
    // once the new build's service worker has taken over with every file kept.
    await page.waitForFunction(async (cache) => (await caches.keys()).join() === cache &&
                               navigator.serviceWorker.controller?.state === "activated",
                               { timeout: 60000, polling: 200 }, cacheOf(changedSiteDir));
    await closeServer(site);
    await page.reload();
    await waitForFirstFrame(page);
    await settled(page);
    const offline = await picture(page, await windowRect(page));
    const offlineShare = await alikeShare(page, offline, reference, { leaveOut: kFrameEdges });
    check(results, offlineShare >= kAlike && (await programsLoaded(page)).every((name) => name.startsWith(changed)),
          `with the server stopped a reload opens the new build again: ` +
          `${(offlineShare * 100).toFixed(2)} % of pixels alike`);
    await checkPolicy(page, messages, results);
  } catch (error) {
    console.log(`FAIL site: ${error.message}`);
    console.log(messages.slice(-20).join("\n"));
    results.push(false);
  } finally {
    await closeContext(context);
    await closeServer(site).catch(() => {});
  }
  return results.every(Boolean);
}

// The regulator's Vout from R1 = 0: a zero divisor, whose hint stands below the Vout field near
// the window's right edge and reaches beyond it. In full means: drawn beyond the edge, and ending
// before the edge of the area looked at, which lies well inside the page's canvas.
async function hintInFull(page, rect) {
  const frame = { left: 11280, top: 120 };
  const at = (left, top, width) => twipsPoint(rect, frame.left, frame.top, left, top, width, 375);
  for (const [left, top, text] of [[60, 1920, "0"], [60, 2760, "1000"]]) {
    const point = at(left, top, 1215);
    await page.mouse.click(point.x, point.y);
    await page.keyboard.type(text);
  }
  const area = { x: rect.x + 880, y: rect.y + 180, width: 240, height: 60 };
  const before = await page.screenshot({ clip: area, encoding: "base64" });
  const solve = at(2280, 1920, 375);
  await page.mouse.click(solve.x, solve.y);
  await settled(page);
  const after = await page.screenshot({ clip: area, encoding: "base64" });
  const scale = await page.evaluate(() => devicePixelRatio);
  return page.evaluate(async (before, after, edge, scale) => {
    const load = (data) => new Promise((resolve) => {
      const image = new Image();
      image.onload = () => resolve(image);
      image.src = "data:image/png;base64," + data;
    });
    const pixels = (image) => {
      const canvas = document.createElement("canvas");
      canvas.width = image.width;
      canvas.height = image.height;
      const context = canvas.getContext("2d");
      context.drawImage(image, 0, 0);
      return context.getImageData(0, 0, image.width, image.height);
    };
    const a = pixels(await load(before));
    const b = pixels(await load(after));
    let right = -1, bottom = -1, beyondEdge = 0;
    for (let y = 0; y < b.height; ++y) {
      for (let x = 0; x < b.width; ++x) {
        const i = 4 * (y * b.width + x);
        if (Math.abs(a.data[i] - b.data[i]) + Math.abs(a.data[i + 1] - b.data[i + 1]) +
            Math.abs(a.data[i + 2] - b.data[i + 2]) > 48) {
          right = Math.max(right, x);
          bottom = Math.max(bottom, y);
          if (x >= edge * scale)
            ++beyondEdge;
        }
      }
    }
    return beyondEdge > 0 && right < b.width - 1 && bottom < b.height - 1;
  }, before, after, 999 - 880, scale);
}
