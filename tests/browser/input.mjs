// Checks the site's input as on the desktop: the fields' menu pastes the system clipboard, the
// Menu key opens a field's menu, text committed by an input method lands in the field, and a
// screen reader finds every control by its name, fields included.
import { readFileSync } from "node:fs";
import { check, closeContext, picture, settled, sleep, twipsPoint, voutAlikeShare, waitForFirstFrame, windowRect } from "./window.mjs";

const kScale = 2;

// The series divider's fields and its Vout button, in CSS pixels of the page.
function divider(rect) {
  const at = (top) => twipsPoint(rect, 120, 120, 840, top, 1065, 375);
  return { vin: at(720), r1: at(1560), r2: at(2760), solve: twipsPoint(rect, 120, 120, 1920, 2160, 975, 375) };
}

// Solves the divider's Vout and tells whether its field shows "3.33" as the Linux window does
// for 5 V over 1000 and 2000 ohms.
async function showsWorkedExample(page, rect, solvedPng) {
  await page.mouse.click(divider(rect).solve.x, divider(rect).solve.y);
  await settled(page);
  const solved = await picture(page, rect);
  return voutAlikeShare(page, solved, readFileSync(solvedPng).toString("base64"));
}

// The toolkit's windows on the page: the calculator's and any menu open over it.
async function windowCount(page) {
  return page.evaluate(() => windowCount());
}

async function open(browser, url) {
  const context = await browser.createBrowserContext();
  await context.overridePermissions(new URL(url).origin, ["clipboard-read", "clipboard-write", "clipboard-sanitized-write"]);
  const page = await context.newPage();
  await page.evaluateOnNewDocument(() => {
    window.windowCount = () =>
      document.querySelector("#qt-shadow-container")?.shadowRoot.querySelectorAll(".qt-window").length ?? 0;
  });
  await page.setViewport({ width: 1280, height: 800, deviceScaleFactor: kScale });
  await page.goto(url);
  await waitForFirstFrame(page);
  await settled(page);
  return { context, page, rect: await windowRect(page) };
}

export async function checkInput(browser, url, solvedPng) {
  const results = [];
  try {
    // The menu's "粘贴" (its key P) pastes what the system clipboard holds now, not what the
    // program itself copied last: the worked example pasted into the divider, field by field.
    {
      const { context, page, rect } = await open(browser, url);
      const fields = divider(rect);
      await page.mouse.click(fields.vin.x, fields.vin.y);
      await page.keyboard.type("7");
      await page.keyboard.down("Control");
      await page.keyboard.press("a");
      await page.keyboard.press("c");
      await page.keyboard.up("Control");
      await sleep(300);
      // Over the selected "7" in Vin, then into the empty resistor fields.
      for (const [field, text] of [[fields.vin, "5"], [fields.r1, "1000"], [fields.r2, "2000"]]) {
        await page.evaluate((text) => navigator.clipboard.writeText(text), text);
        await page.mouse.click(field.x, field.y, { button: "right" });
        await page.waitForFunction((n) => windowCount() > n, {}, 1).catch(() => {});
        await page.keyboard.press("p");
        await page.waitForFunction((n) => windowCount() === n, {}, 1).catch(() => {});
        await sleep(300);
      }
      const share = await showsWorkedExample(page, rect, solvedPng);
      check(results, share >= 0.99, `the fields' menu pastes the system clipboard: the divider solved from pasted ` +
            `texts shows "3.33" (${(share * 100).toFixed(2)} % alike)`);
      await closeContext(context);
    }

    // The Menu key opens the field's menu, as Shift+F10 does; Escape closes it.
    {
      const { context, page, rect } = await open(browser, url);
      const fields = divider(rect);
      await page.mouse.click(fields.r1.x, fields.r1.y);
      const before = await windowCount(page);
      await page.keyboard.press("ContextMenu");
      await page.waitForFunction((n) => windowCount() > n, { timeout: 5000 }, before).catch(() => {});
      const opened = await windowCount(page);
      await page.keyboard.press("Escape");
      await page.waitForFunction((n) => windowCount() === n, { timeout: 5000 }, before).catch(() => {});
      check(results, opened > before && (await windowCount(page)) === before,
            `the Menu key opens a field's menu (${before} → ${opened} windows on the page)`);
      await closeContext(context);
    }

    // An input method commits full-width digits, which the fields read as digits: the worked
    // example typed that way.
    {
      const { context, page, rect } = await open(browser, url);
      const session = await page.createCDPSession();
      const fields = divider(rect);
      for (const [field, text] of [[fields.vin, "５"], [fields.r1, "１０００"], [fields.r2, "２０００"]]) {
        await page.mouse.click(field.x, field.y);
        await session.send("Input.imeSetComposition", { text, selectionStart: text.length, selectionEnd: text.length });
        await session.send("Input.insertText", { text });
        await settled(page);
      }
      const share = await showsWorkedExample(page, rect, solvedPng);
      check(results, share >= 0.99, `text from an input method lands in the fields: the divider solved from ` +
            `full-width digits shows "3.33" (${(share * 100).toFixed(2)} % alike)`);
      await closeContext(context);
    }

    // A screen reader: behind the toolkit's own button for it, before the window in the page,
    // every button and field of the window has its own name, the names the desktop's
    // accessibility test checks; a field's text is its value.
    {
      const { context, page, rect } = await open(browser, url);
      const fields = divider(rect);
      await page.mouse.click(fields.vin.x, fields.vin.y);
      await page.keyboard.type("5");
      const label = await page.evaluate(() => {
        const button = document.querySelector("#reader button.hidden-visually-read-by-screen-reader");
        const text = button?.textContent;
        button?.click();
        return text;
      });
      await sleep(1000);
      // The tree of the calculator's window, whose container of accessible elements is the widest.
      const container = await page.evaluateHandle(() =>
        [...document.querySelector("#qt-shadow-container").shadowRoot.querySelectorAll(".qt-window-a11y-container")]
          .sort((a, b) => b.clientWidth - a.clientWidth)[0]);
      const tree = await page.accessibility.snapshot({ interestingOnly: false, root: container });
      const controls = [];
      const walk = (node) => {
        if (node.role === "button" || node.role === "textbox")
          controls.push(node);
        for (const child of node.children ?? [])
          walk(child);
      };
      walk(tree);
      const buttons = controls.filter((c) => c.role === "button");
      const textboxes = controls.filter((c) => c.role === "textbox");
      const names = controls.map((c) => c.name ?? "");
      const unique = new Set(names).size === names.length && names.every((name) => name !== "");
      const vin = textboxes.find((c) => c.name === "输入电压 Vin");
      check(results, label === "启用屏幕阅读器" && buttons.length === 23 && textboxes.length === 17 && unique &&
            buttons.some((c) => c.name === "串联分压 求 R1") && vin?.value === "5",
            `the screen-reader tree (behind "${label}") names ${buttons.length} buttons and ${textboxes.length} ` +
            `fields, each its own name; Vin reads "${vin?.value}"`);
      await closeContext(context);
    }
  } catch (error) {
    console.log(`FAIL site: ${error.message}`);
    results.push(false);
  }
  return results.every(Boolean);
}
