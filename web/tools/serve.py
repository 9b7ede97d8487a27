"""Serves the built page on 127.0.0.1 (scripts/web --serve, and the browser test).

HTTP/1.1 with keep-alive, as a production server would serve the site:
- files with a gzip twin (FILE.gz, made by scripts/web) go out compressed to browsers that accept
  it, with `Vary: Accept-Encoding`;
- every answer carries validators (ETag, Last-Modified) and a request that holds a matching one
  gets 304 Not Modified without a body;
- the versioned files (a content hash in the name: `haulers.0123456789ab.wasm`) never change and
  are cached as immutable for a year; everything else (the page, the service worker) is
  revalidated at every use."""
import argparse
import email.utils
import functools
import http.server
import os
import re
import sys

VERSIONED = re.compile(r"\.[0-9a-f]{12}\.[A-Za-z0-9.]+$")


class Handler(http.server.SimpleHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".mjs": "text/javascript",
        ".js": "text/javascript",
        ".data": "application/octet-stream",
        ".webmanifest": "application/manifest+json",
        ".png": "image/png",
    }

    def log_message(self, format, *args):  # noqa: A002 - the base class's name
        pass

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            if not self.path.split("?", 1)[0].endswith("/"):
                # The folder's own address: relative links need its trailing slash.
                return super().send_head()
            path = os.path.join(path, "index.html")
        if not os.path.isfile(path):
            self.send_error(404, "File not found")
            return None
        accepts = "gzip" in self.headers.get("Accept-Encoding", "")
        twin = path + ".gz"
        compressed = accepts and os.path.isfile(twin)
        sent = twin if compressed else path
        try:
            f = open(sent, "rb")
        except OSError:
            self.send_error(404, "File not found")
            return None
        st = os.fstat(f.fileno())
        etag = '"%x-%x%s"' % (st.st_mtime_ns, st.st_size, "-gz" if compressed else "")
        modified = email.utils.formatdate(int(st.st_mtime), usegmt=True)
        versioned = bool(VERSIONED.search(os.path.basename(path)))
        if self.not_modified(etag, int(st.st_mtime)):
            f.close()
            self.send_response(304)
            self.common_headers(etag, modified, versioned, has_twin=os.path.isfile(twin))
            self.send_header("Content-Length", "0")
            self.end_headers()
            return None
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        if compressed:
            self.send_header("Content-Encoding", "gzip")
        self.common_headers(etag, modified, versioned, has_twin=os.path.isfile(twin))
        self.send_header("Content-Length", str(st.st_size))
        self.end_headers()
        return f

    def not_modified(self, etag, mtime):
        match = self.headers.get("If-None-Match")
        if match is not None:
            # If-None-Match wins over If-Modified-Since when both are sent.
            tags = [t.strip() for t in match.split(",")]
            return "*" in tags or etag in tags or ("W/" + etag) in tags
        since = self.headers.get("If-Modified-Since")
        if since:
            try:
                when = email.utils.parsedate_to_datetime(since)
            except (TypeError, ValueError):
                return False
            return when is not None and mtime <= int(when.timestamp())
        return False

    def common_headers(self, etag, modified, versioned, has_twin):
        self.send_header("ETag", etag)
        self.send_header("Last-Modified", modified)
        if has_twin:
            self.send_header("Vary", "Accept-Encoding")
        if versioned:
            self.send_header("Cache-Control", "public, max-age=31536000, immutable")
        else:
            self.send_header("Cache-Control", "no-cache")


class Server(http.server.ThreadingHTTPServer):
    daemon_threads = True

    def handle_error(self, request, client_address):
        # A browser that drops a kept-alive connection is no fault of the site.
        if isinstance(sys.exc_info()[1], (ConnectionResetError, BrokenPipeError)):
            return
        super().handle_error(request, client_address)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--dir", required=True)
    parser.add_argument("--port", type=int, default=8080)
    args = parser.parse_args()
    handler = functools.partial(Handler, directory=args.dir)
    with Server(("127.0.0.1", args.port), handler) as server:
        print(f"serving http://127.0.0.1:{args.port}/", flush=True)
        server.serve_forever()


if __name__ == "__main__":
    main()
