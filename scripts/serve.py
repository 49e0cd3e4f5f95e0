#!/usr/bin/env python3
"""Serves the browser build's site as its files ask to be served, with Python alone.

Each file goes out with its type; where the browser accepts brotli (else gzip) and the file's
.br (.gz) copy lies beside it, that copy goes in its place with Content-Encoding, so that the
program travels compressed. The page, the service worker and the manifest are asked for again
at every visit; the program's files, named by their content, may be kept for good.

Usage: scripts/serve.py [FOLDER [PORT]]   (build-wasm/site and 8000 by default; on localhost)
"""
import email.utils
import http.server
import os
import sys
from functools import partial

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".wasm": "application/wasm",
    ".svg": "image/svg+xml",
    ".png": "image/png",
    ".webmanifest": "application/manifest+json",
    ".txt": "text/plain; charset=utf-8",
    ".gz": "application/gzip",
}
ENCODINGS = (("br", ".br"), ("gzip", ".gz"))


class SiteHandler(http.server.SimpleHTTPRequestHandler):
    """A static server of one folder that hands out the compressed copies of its files."""

    def guess_type(self, path):
        return TYPES.get(os.path.splitext(path)[1], "application/octet-stream")

    def send_head(self):
        path = self.translate_path(self.path.split("?", 1)[0].split("#", 1)[0])
        if os.path.isdir(path):
            if not self.path.split("?", 1)[0].endswith("/"):
                return super().send_head()  # the redirect to the folder's own address
            path = os.path.join(path, "index.html")
        if not os.path.isfile(path):
            return super().send_head()
        accepted = {part.split(";")[0].strip() for part in self.headers.get("Accept-Encoding", "").split(",")}
        encoding, body = None, path
        for name, suffix in ENCODINGS:
            if name in accepted and os.path.isfile(path + suffix):
                encoding, body = name, path + suffix
                break
        stat = os.stat(body)
        tag = f'"{stat.st_mtime_ns:x}-{stat.st_size:x}"'
        self.send_response(304 if self.headers.get("If-None-Match") == tag else 200)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("ETag", tag)
        self.send_header("Last-Modified", email.utils.formatdate(stat.st_mtime, usegmt=True))
        self.send_header("Vary", "Accept-Encoding")
        # The files named by their content never change; the others are asked about each time.
        name = os.path.basename(path)
        immutable = name.startswith("ostek-calculator-") and name.endswith((".js", ".wasm"))
        self.send_header("Cache-Control", "public, max-age=31536000, immutable" if immutable else "no-cache")
        if encoding:
            self.send_header("Content-Encoding", encoding)
        if self.headers.get("If-None-Match") == tag:
            self.end_headers()
            return None
        self.send_header("Content-Length", str(stat.st_size))
        self.end_headers()
        return open(body, "rb")


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "build-wasm", "site")
    port = int(sys.argv[2]) if len(sys.argv) > 2 else 8000
    if not os.path.isfile(os.path.join(folder, "index.html")):
        sys.exit(f"serve.py: no site in {folder}: run scripts/wasm.sh first")
    server = http.server.ThreadingHTTPServer(("localhost", port), partial(SiteHandler, directory=folder))
    print(f"Serving {folder} at http://localhost:{server.server_address[1]}/ (Ctrl+C stops it)", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
