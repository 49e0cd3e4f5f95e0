// Checks the static site in headless Chromium: it loads, draws the window as the Linux build
// does, solves a divider, shows a hint in full, and opens again offline from its service worker.
import { readFileSync, writeFileSync } from "node:fs";
import { serve, closeServer } from "./server.mjs";

const kWindow = { width: 999, height: 264 };
const kScale = 2;  // the reference picture is drawn at 200 %
const kAlike = 0.99;
const kLoadSeconds = 120;

// Where the window stands on the page: centred on the canvas, which fills the page, to within
// the pixel that rounding the centre may take either way. Found as the place whose picture is
// most like the reference.
async function windowRect(page, reference) {
  const canvas = await page.$eval("#screen", (c) => {
    const r = c.getBoundingClientRect();
    return { x: r.x, y: r.y, width: r.width, height: r.height };
  });
  const centred = {
    x: canvas.x + Math.floor((canvas.width - kWindow.width) / 2),
    y: canvas.y + Math.floor((canvas.height - kWindow.height) / 2),
    ...kWindow,
  };
  let best = { share: -1 };
  for (const dx of [-1, 0, 1]) {
    for (const dy of [-1, 0, 1]) {
      const rect = { ...centred, x: centred.x + dx, y: centred.y + dy };
      const share = await alikeShare(page, await windowPicture(page, rect), reference);
      if (share > best.share)
        best = { rect, share };
    }
  }
  return best;
}

// The share of pixels of two PNG pictures of one size that are alike (each channel within 8 of
// 255), compared in the page's own 2D canvas.
async function alikeShare(page, pictureA, pictureB, area = null, shiftA = { x: 0, y: 0 }) {
  return page.evaluate(async (a, b, area, shiftA) => {
    const load = (data) => new Promise((resolve) => {
      const image = new Image();
      image.onload = () => resolve(image);
      image.src = "data:image/png;base64," + data;
    });
    const [imageA, imageB] = await Promise.all([load(a), load(b)]);
    if (imageA.width !== imageB.width || imageA.height !== imageB.height)
      return -1;
    const r = area ?? { x: 0, y: 0, width: imageA.width, height: imageA.height };
    const pixels = (image, shift) => {
      const canvas = document.createElement("canvas");
      canvas.width = image.width;
      canvas.height = image.height;
      const context = canvas.getContext("2d");
      context.drawImage(image, 0, 0);
      return context.getImageData(r.x + shift.x, r.y + shift.y, r.width, r.height).data;
    };
    const pa = pixels(imageA, shiftA);
    const pb = pixels(imageB, { x: 0, y: 0 });
    let alike = 0;
    for (let i = 0; i < pa.length; i += 4) {
      if (Math.abs(pa[i] - pb[i]) <= 8 && Math.abs(pa[i + 1] - pb[i + 1]) <= 8 &&
          Math.abs(pa[i + 2] - pb[i + 2]) <= 8)
        ++alike;
    }
    return alike / (pa.length / 4);
  }, pictureA, pictureB, area, shiftA);
}

async function windowPicture(page, rect) {
  return page.screenshot({ clip: rect, encoding: "base64" });
}

// Waits until the calculator has drawn its first frame; gives the time from the start of the
// page's navigation and the size of the program's memory.
async function waitForFirstFrame(page) {
  await page.waitForFunction(() => document.getElementById("screen").style.display === "block",
                             { timeout: kLoadSeconds * 1000, polling: 20 });
  const firstFrameMs = await page.evaluate(() => new Promise((resolve) => {
    requestAnimationFrame(() => requestAnimationFrame(() => resolve(performance.now())));
  }));
  const heapBytes = await page.evaluate(() => {
    try {
      // Qt's loader leaves the program's module on the window.
      return window.module.HEAP8.length;
    } catch (error) {
      return -1;
    }
  });
  return { firstFrameMs, heapBytes };
}

// A failed check keeps the page's picture beside the driver, named after the check.
function check(condition, what, results, picture = null, name = "") {
  console.log(`${condition ? "ok  " : "FAIL"} site: ${what}`);
  if (!condition && picture) {
    writeFileSync(`site-${name}.png`, Buffer.from(picture, "base64"));
    console.log(`       the page's picture: site-${name}.png`);
  }
  results.push(condition);
}

// A field's centre in CSS pixels of the page, from its place in twips within its group box.
function twipsPoint(rect, frameLeft, frameTop, left, top, width, height) {
  return { x: rect.x + (frameLeft + left + width / 2) / 15, y: rect.y + (frameTop + top + height / 2) / 15 };
}

// The title is the window's at the version the site was built with.
export async function checkSite(browser, siteDir, referencePng, title) {
  const results = [];
  const site = await serve(siteDir);
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport({ width: 1280, height: 800, deviceScaleFactor: kScale });
  const messages = [];
  page.on("console", (m) => messages.push(m.text()));
  try {
    await page.goto(`${site.url}/`);
    const load = await waitForFirstFrame(page);
    console.log(`site: first frame after ${Math.round(load.firstFrameMs)} ms, wasm heap ` +
                `${(load.heapBytes / 1048576).toFixed(1)} MB`);
    check(await page.evaluate(() => document.querySelector("title").textContent) === title,
          `the title is "${title}"`, results);
    // The first paint may come a frame late in software GL.
    await new Promise((r) => setTimeout(r, 500));
    const reference = readFileSync(referencePng).toString("base64");
    const { rect, share } = await windowRect(page, reference);
    check(share >= kAlike, `the window at start matches the Linux window's picture: ` +
          `${(share * 100).toFixed(2)} % of pixels alike`, results);

    // Keys reach the window before any click: Tab from the reset button, which has the focus at
    // start, into the first field, a digit there; back, and Space on the reset button empties it.
    await page.keyboard.press("Tab");
    await page.keyboard.type("7");
    await new Promise((r) => setTimeout(r, 300));
    const typed = await alikeShare(page, await windowPicture(page, rect), reference);
    await page.keyboard.down("Shift");
    await page.keyboard.press("Tab");
    await page.keyboard.up("Shift");
    await page.keyboard.press("Space");
    await new Promise((r) => setTimeout(r, 300));
    const resetShare = await alikeShare(page, await windowPicture(page, rect), reference);
    check(typed < share && resetShare >= kAlike, "the first keys reach the window, and the reset " +
          `button empties the field typed into (${(resetShare * 100).toFixed(2)} % alike after)`, results);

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
    await new Promise((r) => setTimeout(r, 300));
    const solved = await windowPicture(page, rect);
    const solvedReference = readFileSync(referencePng.replace(/start\.png$/, "solved.png")).toString("base64");
    // Inside the Vout field, in the picture's pixels; its text may stand a pixel or two apart from the
    // Linux window's, drawn by another font engine.
    const vout = { x: 134, y: 310, width: 130, height: 38 };
    let solvedShare = 0;
    for (let dy = -2; dy <= 2; ++dy) {
      for (let dx = -2; dx <= 2; ++dx)
        solvedShare = Math.max(solvedShare, await alikeShare(page, solved, solvedReference, vout, { x: dx, y: dy }));
    }
    check(solvedShare >= kAlike, `the typed divider shows "3.33" as the Linux window does: ` +
          `${(solvedShare * 100).toFixed(2)} % of the Vout field's pixels alike`, results, solved, "solved");

    check(await hintInFull(page, rect), "the hint of a solve without a result shows in full", results);

    // A browser without WebAssembly gets a message in Chinese instead of the calculator.
    const bare = await context.newPage();
    await bare.evaluateOnNewDocument(() => { delete window.WebAssembly; });
    await bare.goto(`${site.url}/`);
    const message = await bare.$eval("#status", (e) => e.textContent);
    await bare.close();
    check(message.includes("不支持 WebAssembly"), `without WebAssembly the page says so: "${message}"`, results);

    // Offline: the server gone, a reload opens the calculator from the service worker's copy.
    await page.evaluate(() => navigator.serviceWorker.ready);
    await closeServer(site);
    await page.reload();
    await waitForFirstFrame(page);
    await new Promise((r) => setTimeout(r, 500));
    const offline = await windowPicture(page, rect);
    const offlineShare = await alikeShare(page, offline, reference);
    check(offlineShare >= kAlike, `with the server stopped a reload opens the calculator again: ` +
          `${(offlineShare * 100).toFixed(2)} % of pixels alike`, results);
  } catch (error) {
    console.log(`FAIL site: ${error.message}`);
    console.log(messages.slice(-20).join("\n"));
    results.push(false);
  } finally {
    await context.close();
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
  await new Promise((r) => setTimeout(r, 300));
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
