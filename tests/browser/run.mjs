// Runs the calculator's WebAssembly build: the pure tests under node, the window's tests
// each in a page of headless Chromium, then the static site on 127.0.0.1.
//   node run.mjs BUILD_DIR SITE_DIR CHANGED_SITE_DIR REFERENCE_PNG TITLE
// CHANGED_SITE_DIR holds the site as a new build of it would: its program changed. TITLE: the
// window's at the built version.
import { spawn } from "node:child_process";
import { execFileSync } from "node:child_process";
import { existsSync } from "node:fs";
import path from "node:path";
import { serve, closeServer } from "./server.mjs";
import { checkA11y } from "./a11y.mjs";
import { checkInput } from "./input.mjs";
import { checkKeys } from "./keys.mjs";
import { checkReturning } from "./returning.mjs";
import { checkScreens } from "./screens.mjs";
import { checkServing } from "./serving.mjs";
import { checkSite } from "./site.mjs";
import { checkViewport } from "./viewport.mjs";
import { launchChromium } from "./window.mjs";

const [buildDir, siteDir, changedSiteDir, referencePng] = process.argv.slice(2, 6).map((p) => path.resolve(p));
const title = process.argv[6];
const kProgramSeconds = 240;

// The tests that use no window: they run under node.
const kPureTests = new Set([
  "tst_numbertext", "tst_decimalconversion", "tst_seriesdivider", "tst_parallelresistors",
  "tst_nodevoltage", "tst_regulator", "tst_eseries", "tst_quantitytext", "tst_standardvalues",
]);
// Tests of the suite that a browser cannot run, and why.
const kNotInBrowser = {
  tst_desktop_wm: "needs an X display and a window manager",
  install_tree: "checks the installed tree of the desktop build",
};

// The tests CTest knows, with their programs, arguments and environment.
function ctestTests() {
  const listing = JSON.parse(execFileSync("ctest", ["--test-dir", buildDir, "--show-only=json-v1"]));
  return listing.tests.map((test) => {
    const environment = {};
    for (const property of test.properties ?? []) {
      if (property.name === "ENVIRONMENT")
        for (const entry of property.value) {
          const at = entry.indexOf("=");
          environment[entry.slice(0, at)] = entry.slice(at + 1);
        }
    }
    // Emscripten's tool chain names node as the emulator of every program.
    const command = [...(test.command ?? [])];
    if (command.length > 1 && path.basename(command[0]).startsWith("node"))
      command.shift();
    const [program, ...args] = command;
    return { name: test.name, program, args, environment };
  });
}

// Qt Test's own summary of a run, from its output.
function summary(name, output) {
  const totals = output.match(/Totals: (\d+) passed, (\d+) failed, (\d+) skipped/);
  const skips = [...output.matchAll(/^SKIP\s*: (\S+) (.*)$/gm)].map((m) => `${m[1]}: ${m[2]}`);
  const failures = [...output.matchAll(/^FAIL!\s*: (.*)$/gm)].map((m) => m[1]);
  const finished = totals !== null;
  return {
    name, finished, skips, failures,
    passed: finished ? Number(totals[1]) : 0,
    failed: finished ? Number(totals[2]) : 1,
    skipped: finished ? Number(totals[3]) : 0,
    output,
  };
}

function runUnderNode(test) {
  const script = `
    // Qt asks the browser's navigator for the user's languages; node before 21 has none.
    globalThis.navigator ??= { language: "en-US", languages: ["en-US"] };
    const create = require(${JSON.stringify(test.program)});
    create({
      arguments: ${JSON.stringify(test.args)},
      // This Emscripten would fetch() a file path under a node that has fetch: handed over.
      wasmBinary: require("fs").readFileSync(${JSON.stringify(test.program.replace(/\.js$/, ".wasm"))}),
      print: (t) => console.log(t), printErr: (t) => console.error(t),
    });`;
  return new Promise((resolve) => {
    const child = spawn(process.execPath, ["-e", script], { cwd: path.dirname(test.program) });
    let output = "";
    child.stdout.on("data", (d) => { output += d; });
    child.stderr.on("data", (d) => { output += d; });
    const timer = setTimeout(() => child.kill(), kProgramSeconds * 1000);
    child.on("close", () => {
      clearTimeout(timer);
      resolve(summary(test.name, output));
    });
  });
}

// One page per program: an element of the window's size is its screen.
function testPage(url) {
  const program = url.searchParams.get("program");
  // Each program's module is made by a function named after its target.
  const entry = `${program.split("/").pop()}_entry`;
  return `<!doctype html><html><head><meta charset="utf-8">
<style>html,body{margin:0}#screen{width:999px;height:264px}</style></head><body>
<div id="screen"></div>
<script src="${program}.js"></script>
<script>
  const test = ${url.searchParams.get("test")};
  ${entry}({
    qtContainerElements: [document.getElementById("screen")],
    qtFontDpi: 96,
    arguments: test.args,
    print: (t) => console.log(t),
    printErr: (t) => console.log(t),
    onAbort: (t) => console.log("Totals: 0 passed, 1 failed, 0 skipped (aborted: " + t + ")"),
  });
</script></body></html>`;
}

async function runInPage(browser, server, test) {
  const page = await browser.newPage();
  // The program sees no environment: a scale factor asked of the toolkit becomes the page's.
  const scale = Number(test.environment.QT_SCALE_FACTOR ?? 1);
  await page.setViewport({ width: 1280, height: 800, deviceScaleFactor: scale });
  let output = "";
  let done;
  const finished = new Promise((resolve) => { done = resolve; });
  page.on("console", (message) => {
    output += message.text() + "\n";
    if (/^Totals: /m.test(message.text()))
      done();
  });
  // A page that fails before the program runs has nothing more to say.
  page.on("pageerror", (error) => {
    output += `page error: ${error.message}\n`;
    done();
  });
  const relative = path.relative(buildDir, test.program).replace(/\.js$/, "");
  const query = new URLSearchParams({
    program: "/" + relative,
    test: JSON.stringify({ args: test.args }),
  });
  await page.goto(`${server.url}/__test.html?${query}`);
  const timeout = new Promise((resolve) => setTimeout(resolve, kProgramSeconds * 1000));
  await Promise.race([finished, timeout]);
  await page.close().catch(() => {});
  return summary(test.name, output);
}

function report(result, where) {
  const status = result.failed === 0 && result.finished ? "ok  " : "FAIL";
  console.log(`${status} ${result.name} (${where}): ${result.passed} passed, ${result.failed} failed, ${result.skipped} skipped`);
  for (const skip of result.skips)
    console.log(`       skipped ${skip}`);
  for (const failure of result.failures)
    console.log(`       failed ${failure}`);
  if (!result.finished)
    console.log(result.output.split("\n").slice(-30).join("\n"));
}

async function runSuite(browser) {
  const tests = ctestTests();
  const results = [];
  const skippedTests = [];
  const server = await serve(buildDir, { "/__test.html": testPage });
  try {
    // CALC_BROWSER_TESTS=REGEX runs only the tests it matches, while working on one.
    const only = new RegExp(process.env.CALC_BROWSER_TESTS ?? "");
    for (const test of tests.filter((t) => only.test(t.name))) {
      if (kNotInBrowser[test.name]) {
        skippedTests.push(`${test.name}: ${kNotInBrowser[test.name]}`);
        continue;
      }
      test.program = test.program.replace(/(\.js)?$/, ".js");
      if (!existsSync(test.program)) {
        skippedTests.push(`${test.name}: runs a tool of the build machine, not a program of this build`);
        continue;
      }
      const pure = kPureTests.has(test.name);
      const result = pure ? await runUnderNode(test) : await runInPage(browser, server, test);
      result.pure = pure;
      report(result, pure ? "node" : "Chromium");
      results.push(result);
    }
  } finally {
    await closeServer(server);
  }
  for (const skipped of skippedTests)
    console.log(`skip ${skipped}`);
  const count = (pure) => results.filter((r) => r.pure === pure)
    .reduce((sum, r) => ({ passed: sum.passed + r.passed, failed: sum.failed + r.failed,
                           skipped: sum.skipped + r.skipped }), { passed: 0, failed: 0, skipped: 0 });
  const pure = count(true);
  const widgets = count(false);
  console.log(`Pure tests under node: ${pure.passed} passed, ${pure.failed} failed, ${pure.skipped} skipped`);
  console.log(`Window tests in Chromium: ${widgets.passed} passed, ${widgets.failed} failed, ${widgets.skipped} skipped`);
  return results.every((r) => r.finished && r.failed === 0);
}

const browser = await launchChromium();
let ok = false;
try {
  ok = await runSuite(browser);
  // CALC_BROWSER_SITE=0 leaves the site's checks out, while working on the test programs.
  if (process.env.CALC_BROWSER_SITE !== "0") {
    ok = (await checkSite(browser, siteDir, changedSiteDir, referencePng, title)) && ok;
    ok = (await checkReturning(siteDir, changedSiteDir)) && ok;
    ok = (await checkServing(browser, path.resolve(buildDir, "../../scripts/serve.py"), siteDir)) && ok;
    const site = await serve(siteDir);
    try {
      ok = (await checkScreens(browser, `${site.url}/`, referencePng)) && ok;
      ok = (await checkInput(browser, `${site.url}/`, referencePng.replace(/start\.png$/, "solved.png"))) && ok;
      ok = (await checkA11y(browser, `${site.url}/`)) && ok;
      ok = (await checkKeys(browser, `${site.url}/`)) && ok;
      ok = (await checkViewport(browser, `${site.url}/`)) && ok;
    } finally {
      await closeServer(site);
    }
  }
} finally {
  await browser.close();
}
process.exit(ok ? 0 : 1);
