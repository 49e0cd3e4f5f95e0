// Keeps the calculator's files, so that the page opens again without a network. Each build
// names its own cache; a new one replaces the old once it has all its files.
//
// The program's files are named by their content: a name always holds the same bytes, so they
// come from the cache first, and a page always gets the script and the program of one build.
// Every other file (the page itself first, which names the program's files) is asked of the
// server each time, whole, past the browser's HTTP cache, so that a new build shows at the next
// load; the kept copy serves when there is no network. Whole: a plain static server may answer
// a conditional request with "not modified" by the files' times alone, which a deploy need not
// move on. Asked by a request made anew from the address: the browser keeps a navigation's own
// cache mode when its request is passed on, and would answer it from its HTTP cache, which holds
// a page without cache headers as fresh for a tenth of its age.
const CACHE = "ostek-calculator-@BUILD_ID@";
const FILES = [@FILES@];
const NAMED_BY_CONTENT = [@PROGRAM_FILES@];

const isNamedByContent = (url) => NAMED_BY_CONTENT.some((file) => new URL(file, self.location).href === url);

// A file named by its content that a cache already holds (the page's download of the program,
// or an earlier build's copy) is taken from there, not fetched again.
async function keep(cache, file) {
  const named = NAMED_BY_CONTENT.includes(file);
  const held = named && await caches.match(file);
  return held ? cache.put(file, held) : cache.add(new Request(file, { cache: named ? "default" : "reload" }));
}

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(CACHE)
    .then((cache) => Promise.all(FILES.map((file) => keep(cache, file))))
    .then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((name) => name !== CACHE).map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

async function kept(request) {
  return caches.match(request, { ignoreSearch: true });
}

// A redirect is left to the page that asked (a navigation follows it itself).
async function fromServer(request) {
  const response = await fetch(new Request(request.url, { cache: "reload", redirect: request.redirect }));
  if (response.ok) {
    const copy = response.clone();
    caches.open(CACHE).then((cache) => cache.put(request, copy));
  }
  return response;
}

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin)
    return;
  if (isNamedByContent(request.url)) {
    event.respondWith(kept(request).then((response) => response ?? fromServer(request)));
    return;
  }
  event.respondWith(fromServer(request).catch(async (error) => {
    const response = await kept(request);
    if (!response)
      throw error;
    return response;
  }));
});
