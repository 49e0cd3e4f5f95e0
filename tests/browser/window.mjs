// What the site tests see of the calculator's window in a page: where it stands, its picture,
// its controls' places, and how alike two pictures are; and the browser they see it in.
import puppeteer from "puppeteer-core";

export const kWindow = { width: 999, height: 264 };
export const kLoadSeconds = 120;

// Debian's headless Chromium, drawing in software; with a profile of its own in USERDATADIR, if given.
export function launchChromium({ protocolTimeout = 60000, userDataDir = undefined } = {}) {
  const args = ["--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--window-size=1280,800"];
  // Chromium's sandbox refuses to start as root; anyone else keeps it.
  if (process.getuid?.() === 0)
    args.push("--no-sandbox");
  return puppeteer.launch({ executablePath: "/usr/bin/chromium", headless: true, protocolTimeout, userDataDir, args });
}

export const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Waits until the toolkit's windows on the page have held still for a few of the page's frames,
// their pixels, sizes and places, and the page's scroll and zoom: the events sent before have
// been handled and what they changed is drawn. Gives up after a while (a window that never
// holds still is taken as it is then).
export async function settled(page, { frames = 3, timeout = 5000 } = {}) {
  const key = `settled${Math.random().toString(36).slice(2)}`;
  await page.waitForFunction((key, frames) => {
    const canvases = [...(document.querySelector("#qt-shadow-container")?.shadowRoot
      ?.querySelectorAll("canvas") ?? [])];
    let hash = 2166136261;
    const mix = (value) => { hash = Math.imul(hash ^ Math.round(value * 100), 16777619); };
    mix(visualViewport.pageLeft);
    mix(visualViewport.pageTop);
    mix(visualViewport.scale);
    mix(devicePixelRatio);
    for (const canvas of canvases) {
      const r = canvas.getBoundingClientRect();
      [canvas.width, canvas.height, r.x, r.y, r.width, r.height].forEach(mix);
      const context = canvas.width > 0 && canvas.height > 0 ? canvas.getContext("2d") : null;
      if (!context)
        continue;
      const words = new Uint32Array(context.getImageData(0, 0, canvas.width, canvas.height).data.buffer);
      for (let i = 0; i < words.length; ++i)
        hash = Math.imul(hash ^ words[i], 16777619);
    }
    const state = (window[key] ??= { hash: null, still: 0 });
    state.still = hash === state.hash ? state.still + 1 : 0;
    state.hash = hash;
    return state.still >= frames;
  }, { timeout, polling: "raf" }, key, frames).catch(() => {});
}

// The canvas of the calculator's window, in the toolkit's screen on the page (a page zoomed out
// may lay it out a pixel narrower); the window's place on the page in CSS pixels, from the canvas
// itself.
export async function windowRect(page) {
  return page.evaluate((size) => {
    const root = document.querySelector("#qt-shadow-container")?.shadowRoot;
    const canvas = [...(root?.querySelectorAll("canvas") ?? [])]
      .find((c) => Math.abs(c.clientWidth - size.width) <= 2 && Math.abs(c.clientHeight - size.height) <= 2);
    if (!canvas)
      return null;
    const r = canvas.getBoundingClientRect();
    return { x: r.x, y: r.y, width: r.width, height: r.height };
  }, kWindow);
}

// Waits until the window has drawn its first frame; gives the time from the start of the
// page's navigation.
export async function waitForFirstFrame(page) {
  const handle = await page.waitForFunction((size) => {
    const root = document.querySelector("#qt-shadow-container")?.shadowRoot;
    const canvas = [...(root?.querySelectorAll("canvas") ?? [])]
      .find((c) => Math.abs(c.clientWidth - size.width) <= 2 && c.width > 0);
    if (!canvas)
      return false;
    const pixel = canvas.getContext("2d")?.getImageData(canvas.width >> 1, canvas.height >> 1, 1, 1).data;
    return pixel && pixel[3] !== 0 ? performance.now() : false;
  }, { timeout: kLoadSeconds * 1000, polling: "raf" }, kWindow);
  return handle.jsonValue();
}

// The picture of a rectangle of the browser's window (in CSS pixels, as getBoundingClientRect
// gives it), wherever the page is scrolled.
export async function picture(page, rect) {
  const scroll = await page.evaluate(() => ({ x: visualViewport.pageLeft, y: visualViewport.pageTop }));
  return page.screenshot({ clip: { ...rect, x: rect.x + scroll.x, y: rect.y + scroll.y }, encoding: "base64" });
}

// A field's or button's centre in CSS pixels of the page, from its place in twips within its
// group box.
export function twipsPoint(rect, frameLeft, frameTop, left, top, width, height) {
  return { x: rect.x + (frameLeft + left + width / 2) / 15, y: rect.y + (frameTop + top + height / 2) / 15 };
}

// The share of pixels of two PNG pictures of one size that are alike (each channel within 8 of
// 255), compared in the page's own 2D canvas; within an area of them, the first one shifted,
// pixels inside any of the rectangles left out not counted.
export async function alikeShare(page, pictureA, pictureB, { area = null, shiftA = { x: 0, y: 0 }, leaveOut = [] } = {}) {
  return page.evaluate(async (a, b, area, shiftA, leaveOut) => {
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
    const counted = (i) => {
      const x = r.x + (i % r.width), y = r.y + Math.floor(i / r.width);
      return !leaveOut.some((o) => x >= o.x && x < o.x + o.width && y >= o.y && y < o.y + o.height);
    };
    let alike = 0, total = 0;
    for (let i = 0; i < pa.length / 4; ++i) {
      if (!counted(i))
        continue;
      ++total;
      const p = 4 * i;
      if (Math.abs(pa[p] - pb[p]) <= 8 && Math.abs(pa[p + 1] - pb[p + 1]) <= 8 &&
          Math.abs(pa[p + 2] - pb[p + 2]) <= 8)
        ++alike;
    }
    return alike / total;
  }, pictureA, pictureB, area, shiftA, leaveOut);
}

// Closes a browser context with its pages. Its end may be reported as failed (this Chromium
// loses track of a context's session now and then as it closes): the pages are gone either way.
export async function closeContext(context) {
  for (const page of await context.pages())
    await page.close().catch(() => {});
  await context.close().catch(() => {});
}

// A check's result, printed; a failed one keeps the page's picture beside the driver.
export function check(results, condition, what, picture = null, name = "") {
  console.log(`${condition ? "ok  " : "FAIL"} site: ${what}`);
  if (!condition && picture) {
    import("node:fs").then(({ writeFileSync }) =>
      writeFileSync(`site-${name}.png`, Buffer.from(picture, "base64")));
    console.log(`       the page's picture: site-${name}.png`);
  }
  results.push(Boolean(condition));
}

// The band of the group boxes' top edges, which this toolkit's style draws two pixels higher
// than the desktop's: left out of the comparisons of the whole window, in the pixels of a
// picture taken at SCALE.
export const frameEdges = (scale) => [{ x: 0, y: 24 * scale, width: kWindow.width * scale, height: 3 * scale }];

// How alike the series divider's Vout field is in two pictures of the window at 200 %: its text
// may stand a pixel or two apart from the Linux window's, drawn by another font engine.
export async function voutAlikeShare(page, solved, reference) {
  const vout = { x: 134, y: 310, width: 130, height: 38 };
  let best = 0;
  for (let dy = -2; dy <= 2; ++dy) {
    for (let dx = -2; dx <= 2; ++dx)
      best = Math.max(best, await alikeShare(page, solved, reference, { area: vout, shiftA: { x: dx, y: dy } }));
  }
  return best;
}
