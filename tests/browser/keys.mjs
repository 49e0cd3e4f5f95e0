// Checks the keyboard in the site's window around the fields' menus: after a menu closes, by any
// way, the keys go on to the field that had the focus; a submenu closed returns to its menu; and
// text an input method is composing shows in the field before it is committed.
import { check, closeContext, picture, settled, sleep, twipsPoint, waitForFirstFrame, windowRect } from "./window.mjs";

// The series divider's R1 and Vin fields, in CSS pixels of the page.
function fields(rect) {
  const at = (top) => twipsPoint(rect, 120, 120, 840, top, 1065, 375);
  return { vin: at(720), r1: at(1560) };
}

async function open(browser, url) {
  const context = await browser.createBrowserContext();
  await context.overridePermissions(new URL(url).origin, ["clipboard-read", "clipboard-write", "clipboard-sanitized-write"]);
  const page = await context.newPage();
  await page.setViewport({ width: 1280, height: 800, deviceScaleFactor: 1 });
  await page.goto(url);
  await waitForFirstFrame(page);
  await settled(page);
  return { context, page, rect: await windowRect(page) };
}

// The toolkit's windows on the page: the calculator's and every menu open over it.
function windowCount(page) {
  return page.evaluate(() =>
    document.querySelector("#qt-shadow-container").shadowRoot.querySelectorAll(".qt-window").length);
}

// Waits until COUNT windows are on the page (a menu opened or closed); gives the count then.
async function windows(page, count) {
  await page.waitForFunction((count) =>
    document.querySelector("#qt-shadow-container").shadowRoot.querySelectorAll(".qt-window").length === count,
  { timeout: 3000 }, count).catch(() => {});
  await settled(page);
  return windowCount(page);
}

async function chord(page, modifier, key) {
  await page.keyboard.down(modifier);
  await page.keyboard.press(key);
  await page.keyboard.up(modifier);
}

// The text of the field with the focus, as Ctrl+A and Ctrl+C copy it to the system clipboard;
// "" where the keys reach no field.
async function focusedText(page) {
  await page.evaluate(() => navigator.clipboard.writeText(""));
  await chord(page, "Control", "a");
  await chord(page, "Control", "c");
  await sleep(200);
  return page.evaluate(() => navigator.clipboard.readText());
}

// The share of dark pixels (text) in a PNG picture.
function ink(page, png) {
  return page.evaluate(async (data) => {
    const image = new Image();
    await new Promise((resolve) => { image.onload = resolve; image.src = "data:image/png;base64," + data; });
    const canvas = Object.assign(document.createElement("canvas"), { width: image.width, height: image.height });
    const context = canvas.getContext("2d");
    context.drawImage(image, 0, 0);
    const pixels = context.getImageData(0, 0, image.width, image.height).data;
    let dark = 0;
    for (let p = 0; p < pixels.length; p += 4)
      dark += pixels[p] + pixels[p + 1] + pixels[p + 2] < 3 * 96 ? 1 : 0;
    return dark / (pixels.length / 4);
  }, png);
}

// The share of dark pixels in AREA once it is more than FLOOR and other than BEFORE, or after five
// seconds: under load the window may draw what a key or an input method gave it some frames
// later than the page stands still.
async function inkOver(page, area, floor, before = null) {
  const until = Date.now() + 5000;
  let value;
  do {
    await settled(page);
    value = await ink(page, await picture(page, area));
  } while ((value <= floor || value === before) && Date.now() < until);
  return value;
}

// The ways a field's menu (opened by Shift+F10 in R1 holding "12", the caret at its end) closes,
// with the windows left open after each step and the text R1 holds once "34" is typed after it.
// R1's first entry opens a submenu (its standard values).
const kClosings = [
  { how: "Escape", steps: [["Escape", 1]], text: "1234" },
  { how: "an entry chosen (粘贴, its key P, of \"4321\" on the clipboard)", steps: [["p", 1]], text: "12432134" },
  { how: "a click outside the menu", click: true, steps: [], text: "1234" },
  { how: "Escape from a submenu, then from the menu", steps: [["ArrowDown", 2], ["ArrowRight", 3], ["Escape", 2], ["Escape", 1]], text: "1234" },
  { how: "Left from a submenu, then Escape", steps: [["ArrowDown", 2], ["ArrowRight", 3], ["ArrowLeft", 2], ["Escape", 1]], text: "1234" },
];

export async function checkKeys(browser, url) {
  const results = [];
  try {
    const { context, page, rect } = await open(browser, url);
    const { vin, r1 } = fields(rect);
    // A place in the window away from every control: the parallel panel's empty corner.
    const outside = { x: rect.x + 470, y: rect.y + 60 };
    for (const closing of kClosings) {
      await page.mouse.click(r1.x, r1.y);
      await chord(page, "Control", "a");
      await page.keyboard.type("12");
      await page.evaluate(() => navigator.clipboard.writeText("4321"));
      await chord(page, "Shift", "F10");
      const seen = [await windows(page, 2)];
      if (closing.click) {
        await page.mouse.click(outside.x, outside.y);
        seen.push(await windows(page, 1));
      }
      for (const [key, open] of closing.steps) {
        await page.keyboard.press(key);
        seen.push(await windows(page, open));
      }
      const expected = [2, ...(closing.click ? [1] : []), ...closing.steps.map(([, open]) => open)];
      // The paste lands once the browser has read its clipboard.
      await sleep(300);
      await page.keyboard.type("34");
      const typed = await focusedText(page);
      // The keys still reach the window: the menu opens again, Tab leaves the field and
      // Shift+Tab comes back to it, whose text it selects; a digit typed replaces it.
      await chord(page, "Shift", "F10");
      const reopened = await windows(page, 2);
      await page.keyboard.press("Escape");
      const closed = await windows(page, 1);
      await page.keyboard.press("Tab");
      await chord(page, "Shift", "Tab");
      await page.keyboard.type("5");
      const back = await focusedText(page);
      check(results, String(seen) === String(expected) && typed === closing.text && reopened === 2 &&
            closed === 1 && back === "5",
            `after a field's menu closes by ${closing.how}, the keys reach the field: windows ${seen} ` +
            `(${expected} wanted), "34" typed makes "${typed}", Shift+F10 opens the menu again ` +
            `(${reopened} windows), Tab and Shift+Tab come back to it ("${back}")`);
    }

    // An input method's text while it is composed shows in the field (underlined) as much as
    // once it is committed.
    const session = await page.createCDPSession();
    await page.mouse.click(vin.x, vin.y);
    await chord(page, "Control", "a");
    await page.keyboard.press("Delete");
    await settled(page);
    const area = { x: vin.x - 30, y: vin.y - 9, width: 60, height: 18 };
    const empty = await ink(page, await picture(page, area));
    // Half a percent of the field: more than its caret, less than a digit.
    const floor = empty + 0.005;
    await session.send("Input.imeSetComposition", { text: "１２", selectionStart: 2, selectionEnd: 2 });
    const composing = await inkOver(page, area, floor);
    await session.send("Input.insertText", { text: "１２" });
    const committed = await inkOver(page, area, floor, composing);
    check(results, composing - empty >= 0.8 * (committed - empty) && committed > empty,
          `text composed by an input method shows in the field before it is committed (its ink ` +
          `${(composing * 100).toFixed(1)} % of the field, committed ${(committed * 100).toFixed(1)} %, ` +
          `empty ${(empty * 100).toFixed(1)} %)`);
    await closeContext(context);
  } catch (error) {
    console.log(`FAIL site: ${error.message}`);
    results.push(false);
  }
  return results.every(Boolean);
}
