#!/usr/bin/env python3
"""Serves one folder of static files on 127.0.0.1 and prints its address.

Only the folder's files are served: no listings, nothing above it. A file goes out
gzip-compressed when the browser accepts that and the file's kind compresses.

    python3 scripts/serve_site.py FOLDER [PORT]
"""
import gzip
import http.server
import os
import sys
import urllib.parse

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".wasm": "application/wasm",
    ".css": "text/css; charset=utf-8",
    ".svg": "image/svg+xml",
    ".png": "image/png",
    ".json": "application/json",
}
COMPRESSED = {".html", ".js", ".wasm", ".css", ".svg", ".json"}


class SiteHandler(http.server.BaseHTTPRequestHandler):
    root = "."
    packed = {}  # path -> (mtime, gzip bytes)

    def do_GET(self):
        self.answer(with_body=True)

    def do_HEAD(self):
        self.answer(with_body=False)

    def file_asked(self):
        path = urllib.parse.unquote(urllib.parse.urlsplit(self.path).path)
        if path.endswith("/"):
            path += "index.html"
        full = os.path.realpath(os.path.join(self.root, path.lstrip("/")))
        inside = full.startswith(self.root + os.sep)
        return full if inside and os.path.isfile(full) else None

    def answer(self, with_body):
        full = self.file_asked()
        if full is None:
            self.send_error(404)
            return
        extension = os.path.splitext(full)[1]
        body = self.body(full, extension)
        self.send_response(200)
        self.send_header("Content-Type", TYPES.get(extension, "application/octet-stream"))
        if extension in COMPRESSED:
            self.send_header("Vary", "Accept-Encoding")
        if body[1]:
            self.send_header("Content-Encoding", "gzip")
        self.send_header("Content-Length", str(len(body[0])))
        self.send_header("Cache-Control", "no-cache")
        self.end_headers()
        if with_body:
            self.wfile.write(body[0])

    # The bytes to send and whether they are gzip-compressed; each file is compressed
    # once for as long as it stays unchanged.
    def body(self, full, extension):
        with open(full, "rb") as f:
            data = f.read()
        accepted = "gzip" in self.headers.get("Accept-Encoding", "")
        if extension not in COMPRESSED or not accepted:
            return data, False
        mtime = os.stat(full).st_mtime_ns
        kept = self.packed.get(full)
        if kept is None or kept[0] != mtime:
            kept = (mtime, gzip.compress(data, 9, mtime=0))
            self.packed[full] = kept
        return kept[1], True

    def log_message(self, format, *args):
        pass


def main():
    SiteHandler.root = os.path.realpath(sys.argv[1])
    port = int(sys.argv[2]) if len(sys.argv) > 2 else 0
    with http.server.ThreadingHTTPServer(("127.0.0.1", port), SiteHandler) as server:
        print(f"http://127.0.0.1:{server.server_address[1]}/", flush=True)
        try:
            server.serve_forever()
        except KeyboardInterrupt:
            pass


if __name__ == "__main__":
    main()
