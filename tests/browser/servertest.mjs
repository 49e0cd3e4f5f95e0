// The browser tests' server serves its folder and nothing beside it: not its parent, and not a
// sibling folder whose name starts with the folder's; a path it cannot decode it refuses.
//   node servertest.mjs
import { mkdtempSync, mkdirSync, rmSync, writeFileSync } from "node:fs";
import http from "node:http";
import os from "node:os";
import path from "node:path";
import { serve, closeServer } from "./server.mjs";

// The request's path goes out as written: a client's URL would resolve its dot segments first.
function status(url, requestPath) {
  return new Promise((resolve, reject) => {
    http.get(url + requestPath, (response) => {
      response.resume();
      resolve(response.statusCode);
    }).on("error", reject);
  });
}

const top = mkdtempSync(path.join(os.tmpdir(), "servertest-"));
const site = path.join(top, "site");
mkdirSync(site);
mkdirSync(path.join(top, "site-private"));
writeFileSync(path.join(site, "index.html"), "<p>site</p>");
writeFileSync(path.join(top, "site-private", "secret.txt"), "secret");
writeFileSync(path.join(top, "secret.txt"), "secret");

const cases = [
  ["/", 200],
  ["/index.html", 200],
  ["/missing.html", 404],
  ["/..%2fsite-private%2fsecret.txt", 403],
  ["/..%2f..%2fsite-private%2fsecret.txt", 403],
  ["/..%2fsecret.txt", 403],
  ["/%2e%2e%2fsecret.txt", 403],
  // A percent-escape that decodes to no text is a bad request, not the server's end.
  ["/%E0%A4%A", 400],
  ["/index.html", 200],
];

let failed = 0;
for (const root of [site, site + path.sep, path.relative(process.cwd(), site) || "."]) {
  const served = await serve(root);
  for (const [requestPath, expected] of cases) {
    const got = await status(served.url, requestPath);
    if (got !== expected) {
      console.log(`FAIL ${requestPath} from ${root}: ${got}, expected ${expected}`);
      ++failed;
    }
  }
  await closeServer(served);
}
rmSync(top, { recursive: true, force: true });
console.log(failed ? `${failed} failed` : `all ${cases.length * 3} requests answered as expected`);
process.exit(failed ? 1 : 0);
