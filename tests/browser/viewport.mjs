// Checks the site's window where the page is not the window's size: the wheel over the window
// scrolls a page larger than the browser's window, and a phone zoomed in draws it sharp.
import { open } from "./screens.mjs";
import { check, closeContext, settled, sleep, windowRect } from "./window.mjs";

// The page's scroll after a turn of the wheel over the window's middle, scrolled to its start.
async function wheelOverWindow(page, rect, delta) {
  await page.evaluate(() => scrollTo(0, 0));
  await page.mouse.move(rect.x + rect.width / 2, rect.y + rect.height / 2);
  await page.mouse.wheel(delta);
  await page.waitForFunction(() => scrollX > 0 || scrollY > 0, { timeout: 2000 }).catch(() => {});
  return page.evaluate(() => ({ x: scrollX, y: scrollY }));
}

// The width in device pixels the window's canvas is drawn at, and the width it shows at.
function resolution(page) {
  return page.evaluate(() => {
    const canvas = [...document.querySelector("#qt-shadow-container").shadowRoot.querySelectorAll("canvas")]
      .sort((a, b) => b.clientWidth - a.clientWidth)[0];
    return { drawn: canvas.width, wanted: Math.round(canvas.clientWidth * Math.min(devicePixelRatio * visualViewport.scale, devicePixelRatio)) };
  });
}

export async function checkViewport(browser, url) {
  const results = [];
  try {
    // Narrower than the window, the page scrolls sideways (a wheel turned sideways, or a
    // touchpad); lower than it, up and down: the wheel over the window scrolls it.
    {
      const { context, page } = await open(browser, url, { width: 800, height: 600, deviceScaleFactor: 1 });
      for (const [viewport, delta, along] of [[{ width: 800, height: 600 }, { deltaX: 120 }, "x"],
                                              [{ width: 800, height: 280 }, { deltaY: 120 }, "y"]]) {
        await page.setViewport({ ...viewport, deviceScaleFactor: 1 });
        await settled(page);
        const scrolled = await wheelOverWindow(page, await windowRect(page), delta);
        check(results, scrolled[along] > 0,
              `at ${viewport.width}×${viewport.height} the wheel over the window scrolls the page ` +
              `(${along === "x" ? "sideways" : "down"}: ${scrolled[along]} px)`);
      }
      await closeContext(context);
    }

    // A phone shows the whole window at first; two fingers zoom in past the page's own size.
    {
      const { context, page } = await open(browser, url,
        { width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
      const before = await resolution(page);
      const session = await page.createCDPSession();
      await session.send("Emulation.setPageScaleFactor", { pageScaleFactor: 2.5 });
      await page.waitForFunction(() => visualViewport.scale > 2, { timeout: 3000 }).catch(() => {});
      await sleep(200);
      await settled(page);
      const after = await resolution(page);
      check(results, Math.abs(before.drawn - before.wanted) <= 3 && Math.abs(after.drawn - after.wanted) <= 3 &&
            after.drawn > 2 * before.drawn,
            `on a phone zoomed in the window is drawn at the zoomed resolution: its canvas ` +
            `${before.drawn} → ${after.drawn} device pixels wide (${after.wanted} wanted)`);
      await closeContext(context);
    }
  } catch (error) {
    console.log(`FAIL site: ${error.message}`);
    results.push(false);
  }
  return results.every(Boolean);
}
