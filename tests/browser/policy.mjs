// The page's content security policy in use: the page runs under it with nothing refused, and a
// script put into the page afterwards does not run.
import { check } from "./window.mjs";

// Keeps what the policy refuses in each document the page opens; before the page is opened.
export function watchPolicy(page) {
  return page.evaluateOnNewDocument(() => {
    window.refusedByPolicy = [];
    document.addEventListener("securitypolicyviolation", (event) =>
      window.refusedByPolicy.push(`${event.effectiveDirective} ${event.blockedURI}`), true);
  });
}

// MESSAGES: the page's console since it was opened.
export async function checkPolicy(page, messages, results) {
  const policy = await page.$eval('meta[http-equiv="Content-Security-Policy"]', (e) => e.content).catch(() => "");
  const refused = await page.evaluate(() => window.refusedByPolicy);
  const reported = messages.filter((m) => /Content.Security.Policy/i.test(m));
  check(results, /script-src 'self' 'wasm-unsafe-eval' 'sha256-[A-Za-z0-9+/]{43}='/.test(policy) &&
        refused.length === 0 && reported.length === 0,
        `the page runs under its content security policy, nothing refused: ${[...refused, ...reported].join("; ") || "none"}`);
  const injected = await page.evaluate(() => new Promise((resolve) => {
    const before = window.refusedByPolicy.length;
    const script = document.createElement("script");
    script.textContent = "window.injectedScriptRan = true;";
    document.body.append(script);
    setTimeout(() => resolve({ ran: window.injectedScriptRan === true, refused: window.refusedByPolicy.slice(before) }), 200);
  }));
  check(results, !injected.ran && injected.refused.some((r) => r.startsWith("script-src")),
        `a script put into the page is refused: ${injected.refused.join("; ") || "not refused"}`);
}
