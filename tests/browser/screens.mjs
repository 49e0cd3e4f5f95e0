// Checks the site on screens of every size: the window centred again when the page changes size,
// sharp after a zoom or a change of the device pixel ratio, every control within reach on a page
// smaller than the window, the whole window on a phone, the licence line always there.
import { readFileSync } from "node:fs";
import { alikeShare, check, closeContext, frameEdges, picture, settled, twipsPoint, waitForFirstFrame, windowRect } from "./window.mjs";

const kAlike = 0.99;

export async function open(browser, url, viewport) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport(viewport);
  await page.goto(url);
  await waitForFirstFrame(page);
  await settled(page);
  return { context, page };
}

// The window's place against the screen element that holds it, and whether the whole window lies
// within the page (reachable by scrolling) and within the browser's window as it is scrolled now.
async function placement(page) {
  const rect = await windowRect(page);
  return page.evaluate((rect) => {
    const screen = document.getElementById("screen").getBoundingClientRect();
    const page = document.scrollingElement;
    return {
      rect,
      centred: Math.abs(rect.x - (screen.x + (screen.width - rect.width) / 2)) <= 1 &&
               Math.abs(rect.y - (screen.y + (screen.height - rect.height) / 2)) <= 1,
      inPage: rect.x + scrollX >= 0 && rect.y + scrollY >= 0 &&
              rect.x + scrollX + rect.width <= page.scrollWidth && rect.y + scrollY + rect.height <= page.scrollHeight,
      inView: rect.x >= 0 && rect.y >= 0 && rect.x + rect.width <= innerWidth && rect.y + rect.height <= innerHeight,
    };
  }, rect);
}

// The licence link: its place, and whether it lies clear of the window.
async function licenceLink(page, rect) {
  return page.evaluate((rect) => {
    const link = document.querySelector("footer a");
    const box = link.getBoundingClientRect();
    const clear = box.bottom <= rect.y || box.top >= rect.y + rect.height ||
                  box.right <= rect.x || box.left >= rect.x + rect.width;
    const shown = getComputedStyle(link).visibility === "visible" && box.width > 0 && box.height > 0;
    return { clear, shown, inView: box.top >= 0 && box.bottom <= innerHeight && box.left >= 0 && box.right <= innerWidth,
             href: link.getAttribute("href") };
  }, rect);
}

export async function checkScreens(browser, url, referencePng) {
  const results = [];
  const reference = readFileSync(referencePng).toString("base64");
  try {
    // A page that grows or shrinks, as its browser's window does: the window centred again, and
    // whole where the page is wide enough for it.
    {
      const { context, page } = await open(browser, url, { width: 1280, height: 800, deviceScaleFactor: 1 });
      const { rect } = await placement(page);
      check(results, (await licenceLink(page, rect)).shown && (await licenceLink(page, rect)).clear &&
            (await licenceLink(page, rect)).inView, "the licence and source link shows below the window once it is loaded");
      const moved = [];
      for (const [width, height] of [[1100, 700], [1920, 1080], [1040, 320]]) {
        await page.setViewport({ width, height, deviceScaleFactor: 1 });
        await settled(page);
        const now = await placement(page);
        moved.push(`${width}×${height}: (${Math.round(now.rect.x)}, ${Math.round(now.rect.y)})`);
        check(results, now.centred && now.inView, `at ${width}×${height} the window is centred again and whole (${moved.at(-1)})`);
      }
      await closeContext(context);
    }

    // A change of the device pixel ratio alone (the browser's window moved to another monitor),
    // then a zoom to 200 % (the page's size in CSS pixels halved, the ratio doubled): drawn anew
    // at the new ratio each time, as sharp as the desktop's window drawn at 200 %.
    {
      const { context, page } = await open(browser, url, { width: 1280, height: 800, deviceScaleFactor: 1 });
      await page.setViewport({ width: 1280, height: 800, deviceScaleFactor: 2 });
      await settled(page);
      let rect = await windowRect(page);
      const ratio = await alikeShare(page, await picture(page, rect), reference, { leaveOut: frameEdges(2) });
      check(results, ratio >= kAlike, `after the device pixel ratio changes from 1 to 2 the window is drawn sharp: ` +
            `${(ratio * 100).toFixed(2)} % of pixels as the desktop's at 200 %`);
      await page.setViewport({ width: 1280, height: 800, deviceScaleFactor: 1 });
      await settled(page);
      await page.setViewport({ width: 640, height: 400, deviceScaleFactor: 2 });
      await settled(page);
      rect = await windowRect(page);
      const zoom = await alikeShare(page, await picture(page, rect), reference, { leaveOut: frameEdges(2) });
      check(results, zoom >= kAlike, `after a zoom from 100 % to 200 % the window is drawn sharp: ` +
            `${(zoom * 100).toFixed(2)} % of pixels as the desktop's at 200 %`);
      await closeContext(context);
    }

    // A page smaller than the window: it scrolls, so that every control can be reached, by the
    // mouse and by the keyboard, whose focus the page keeps in view; the licence line below it.
    {
      const { context, page } = await open(browser, url, { width: 800, height: 600, deviceScaleFactor: 1 });
      const start = await placement(page);
      check(results, start.inPage && !start.inView, "at 800×600 the whole window lies within the page, which scrolls to it");
      // The regulator's Vout field, at the window's right edge: scrolled to, clicked, typed into.
      await page.evaluate(() => window.scrollTo(document.scrollingElement.scrollWidth, 0));
      await settled(page);
      let rect = await windowRect(page);
      const vout = twipsPoint(rect, 11280, 120, 2280, 2340, 1215, 375);
      const area = { x: vout.x - 30, y: vout.y - 10, width: 60, height: 20 };
      const before = await picture(page, area);
      const inViewBefore = vout.x < (await page.evaluate(() => innerWidth));
      await page.mouse.click(vout.x, vout.y);
      await page.keyboard.type("5");
      await settled(page);
      const typed = await alikeShare(page, await picture(page, area), before);
      check(results, inViewBefore && typed < 0.95, "scrolled to the right, the regulator's Vout field takes a click and a digit");
      // The reset button, at the right, clicked; Shift+Tab from it goes to the divider's swap
      // button at the window's left: the page follows the focus.
      rect = await windowRect(page);
      const reset = twipsPoint(rect, 0, 0, 13440, 3240, 1215, 495);
      await page.mouse.click(reset.x, reset.y);
      const scrolledRight = await page.evaluate(() => scrollX);
      await page.keyboard.down("Shift");
      await page.keyboard.press("Tab");
      await page.keyboard.up("Shift");
      await settled(page);
      const afterTab = await page.evaluate(() => scrollX);
      check(results, scrolledRight > 0 && afterTab < scrolledRight,
            `the focus moved by the keyboard to the window's far side brings it into view (scrolled ${scrolledRight} → ${afterTab} px)`);
      const link = await licenceLink(page, await windowRect(page));
      check(results, link.shown && link.clear, "at 800×600 the licence and source link stays clear of the window, within reach");
      await closeContext(context);
    }

    // A phone: the page laid out as wide as the window and shown whole, which two fingers zoom.
    {
      const { context, page } = await open(browser, url,
        { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
      const fit = await page.evaluate(() => ({ width: visualViewport.width, scale: visualViewport.scale }));
      const rect = await windowRect(page);
      const whole = rect.x >= 0 && rect.x + rect.width <= fit.width + 1;
      const link = await licenceLink(page, rect);
      check(results, whole && fit.scale < 1 && link.clear,
            `on a phone (390×844) the whole window shows, at ${(fit.scale * 100).toFixed(0)} %, the licence link below it`);
      // A tap in the divider's Vin field, and a digit typed there.
      const vin = twipsPoint(rect, 120, 120, 840, 720, 1065, 375);
      const area = { x: vin.x - 30, y: vin.y - 10, width: 60, height: 20 };
      const before = await picture(page, area);
      await page.touchscreen.tap(vin.x, vin.y);
      await page.keyboard.type("5");
      await settled(page);
      const typed = await alikeShare(page, await picture(page, area), before);
      check(results, typed < 0.95, "on a phone a tap in a field and a key type into it");
      await closeContext(context);
    }
  } catch (error) {
    console.log(`FAIL site: ${error.message}`);
    results.push(false);
  }
  return results.every(Boolean);
}
