// Checks the site for keyboard and screen-reader users: Tab leaves the window for the page's own
// controls and comes back, the screen reader's button is a stop of the page's Tab order and seen
// there, and with the reader on Tab moves between the named controls, a solve's result is said,
// and the panels' drawn captions stand in the tree beside their controls.
import { check, closeContext, settled, sleep, twipsPoint, waitForFirstFrame, windowRect } from "./window.mjs";

// More Tab presses than the window has controls.
const kTabLimit = 60;
// The panels' titles, which stand in the tree before their controls.
const kTitles = ["串联分压", "并联电阻", "节点分压", "117调压"];
const kReset = "全部重置";

// Where the page's focus is: on a control of the page (its text, whether it is seen), in the
// toolkit's own text input (the window has the keyboard, no screen reader's tree), or on an
// element of the window's screen-reader tree (its name).
async function focus(page) {
  return page.evaluate(() => {
    const active = document.activeElement;
    const root = document.querySelector("#qt-shadow-container")?.shadowRoot;
    if (active === document.querySelector("#qt-shadow-container")) {
      const inner = root.activeElement;
      return { where: "tree", tag: inner?.tagName,
               name: inner?.getAttribute("aria-label") ?? inner?.textContent ?? "" };
    }
    if (active?.parentElement === document.body && active.tagName === "INPUT")
      return { where: "window" };
    if (!active || active === document.body)
      return { where: "nowhere" };
    return { where: "page", text: active.textContent, seen: active.getBoundingClientRect().width > 40 };
  });
}

async function press(page, key, shift = false) {
  if (shift)
    await page.keyboard.down("Shift");
  await page.keyboard.press(key);
  if (shift)
    await page.keyboard.up("Shift");
  await sleep(50);
}

// Presses Tab (or Shift+Tab) until the focus is somewhere else than WHERE, at most LIMIT times:
// how many presses that took and where the focus is then, with each place on the way.
async function tabWhile(page, where, { shift = false, limit = kTabLimit } = {}) {
  const seen = [];
  for (let presses = 1; presses <= limit; ++presses) {
    await press(page, "Tab", shift);
    const now = await focus(page);
    seen.push(now);
    if (!where(now))
      return { presses, now, seen };
  }
  return { presses: Infinity, now: await focus(page), seen };
}

// The window's screen-reader tree in reading order, as Chromium gives it: the captions (text
// outside the controls) and the controls, each with its role and name; and the live region's
// text.
async function readingOrder(page) {
  const session = await page.createCDPSession();
  const { nodes } = await session.send("Accessibility.getFullAXTree");
  await session.detach();
  const byId = new Map(nodes.map((node) => [node.nodeId, node]));
  const order = [];
  let spoken = "";
  const walk = (node, inStatus) => {
    const role = node.role?.value;
    const name = node.name?.value ?? "";
    if (!node.ignored && (role === "button" || role === "textbox")) {
      order.push({ role, name, value: node.value?.value ?? "" });
      return;
    }
    if (!node.ignored && role === "StaticText") {
      if (inStatus)
        spoken += name;
      else
        order.push({ role, name });
    }
    for (const id of node.childIds ?? [])
      if (byId.has(id))
        walk(byId.get(id), inStatus || role === "status");
  };
  walk(nodes[0], false);
  return { order, spoken };
}

export async function checkA11y(browser, url) {
  const results = [];
  const context = await browser.createBrowserContext();
  try {
    const page = await context.newPage();
    await page.setViewport({ width: 1280, height: 800 });
    await page.goto(url);
    await waitForFirstFrame(page);
    await settled(page);

    // No keyboard trap: from the window's first control (where the focus starts) Shift+Tab goes
    // to the screen reader's button before the window, seen while it has the focus, and Tab comes
    // back. From the licence link after the window Shift+Tab goes back into the window, to its
    // last control, from which Tab leaves for the link again; Tab from the page's last control
    // goes round the page into the window.
    const back = await tabWhile(page, (f) => f.where === "window", { shift: true, limit: 1 });
    const entered = await tabWhile(page, (f) => f.where === "page", { limit: 1 });
    await page.focus("footer a");
    const last = await tabWhile(page, (f) => f.where === "page", { shift: true, limit: 1 });
    const again = await tabWhile(page, (f) => f.where === "window", { limit: 1 });
    const round = await tabWhile(page, (f) => f.where !== "window", { limit: 3 });
    check(results, back.now.text === "启用屏幕阅读器" && back.now.seen && entered.now.where === "window" &&
          last.now.where === "window" && again.now.text?.startsWith("许可证") && round.now.where === "window",
          `Shift+Tab leaves the window's first control for the "${back.now.text}" button ` +
          `(${back.now.seen ? "seen" : "not seen"}), Tab comes back (${entered.now.where}); Shift+Tab from the ` +
          `link goes into the window (${last.now.where}), Tab out again to "${again.now.text}"; Tab from the ` +
          `page's end comes round into the window (by ${round.seen.map((f) => f.text ?? f.where).join(" → ")})`);

    // The screen reader on from its button by the keyboard: the window's first control has the
    // focus, and Tab moves between the named controls of the tree themselves in the window's
    // order (panel by panel, each panel's controls in its order), each one once, then on to the
    // page, and back.
    await tabWhile(page, (f) => f.where !== "page" || f.text !== "启用屏幕阅读器", { shift: true, limit: 4 });
    await press(page, "Enter");
    await sleep(500);
    const first = await focus(page);
    const cycle = await tabWhile(page, (f) => f.where === "tree");
    const home = await tabWhile(page, (f) => f.where !== "tree", { limit: 3 });
    const names = [first, ...cycle.seen.slice(0, -1)].map((f) => f.name);

    // What is typed goes to the control that has the focus, reached by Tab or by the mouse; a
    // solve's result is said.
    await tabWhile(page, (f) => f.name !== "基准电压 Vref");
    await page.keyboard.type("2");
    const rect = await windowRect(page);
    const at = (top) => twipsPoint(rect, 120, 120, 840, top, 1065, 375);
    for (const [top, text] of [[720, "5"], [1560, "1000"], [2760, "2000"]]) {
      const point = at(top);
      await page.mouse.click(point.x, point.y);
      await page.keyboard.type(text);
    }
    const solve = twipsPoint(rect, 120, 120, 1920, 2160, 975, 375);
    await page.mouse.click(solve.x, solve.y);
    await settled(page);
    await sleep(300);
    const { order, spoken } = await readingOrder(page);

    // The window's controls (the toolkit's own text input, at the page's end, has no name), and
    // the panels' controls in the tree's order, a run for each panel.
    const controls = order.filter((item) => item.role !== "StaticText" && item.name !== "");
    const runs = [];
    for (const item of order) {
      if (item.role === "StaticText" && kTitles.includes(item.name))
        runs.push([]);
      else if (item.role !== "StaticText" && item.name !== kReset && item.name !== "")
        runs.at(-1)?.push(item.name);
    }
    const inRuns = names.slice(1).every((name, i, rest) => {
      const run = runs.find((r) => r.includes(name));
      const at = run?.indexOf(name);
      const before = i === 0 ? null : rest[i - 1];
      return run && (at === 0 ? before === null || runs.some((r) => r.at(-1) === before) : run[at - 1] === before);
    });
    const named = names.every((name) => name !== "") && new Set(names).size === controls.length;
    check(results, first.where === "tree" && first.name === kReset && named && inRuns &&
          cycle.presses === controls.length && cycle.now.text?.startsWith("许可证") && home.now.name === kReset,
          `with the reader on, Tab moves between ${new Set(names).size} named controls (of ${controls.length}) ` +
          `from "${first.name}" ("${names.slice(1, 4).join('", "')}"…, ` +
          `${inRuns ? "panel by panel in each one's order" : "out of order"}), then to "${cycle.now.text}", ` +
          `and Tab from the page back to "${home.now.name}"`);

    const value = (name) => order.find((item) => item.name === name)?.value;
    check(results, value("基准电压 Vref") === "2" && value("串联分压 下电阻 R2") === "2000" &&
          spoken.includes("串联分压 输出电压 Vout 3.33"),
          `typed text reaches the tree (Vref "${value("基准电压 Vref")}" after Tab and "2" over "1.25", ` +
          `R2 "${value("串联分压 下电阻 R2")}"), the solve is said: "${spoken}"`);

    // Every caption the panels draw is in the tree, just before the control nearest to it: the
    // regulator's "基准电压:" right before its field; the panels' titles too.
    const captions = ["R1", "R2", "R1", "R2", "R总值", "基准电压:", "1117", "1084", "VIN"];
    const texts = order.filter((item) => item.role === "StaticText").map((item) => item.name);
    const present = captions.every((caption) =>
      texts.filter((t) => t === caption).length >= captions.filter((c) => c === caption).length);
    const beside = order.every((item, i) => item.role !== "StaticText" || !captions.includes(item.name) ||
                                            order.slice(i + 1).find((next) => !captions.includes(next.name))?.role !== "StaticText");
    const vref = order.findIndex((item) => item.name === "基准电压 Vref");
    const titles = kTitles.every((title) => texts.includes(title));
    check(results, present && beside && titles && order[vref - 1]?.name === "基准电压:",
          `the drawn captions are in the tree (${captions.filter((c) => texts.includes(c)).length} of ` +
          `${captions.length}), each before a control; "${order[vref - 1]?.name}" right before ` +
          `"基准电压 Vref"; the panels' titles ${titles ? "too" : "missing"}`);
  } catch (error) {
    console.log(`FAIL site: ${error.message}`);
    results.push(false);
  } finally {
    await closeContext(context);
  }
  return results.every(Boolean);
}
