#!/usr/bin/env bash
# Serves the browser build (scripts/web.sh) on http://localhost:PORT/ (default 8080).
#
#   bash scripts/serve-web.sh [PORT] [FOLDER]
#
# The game's threads need SharedArrayBuffer, which browsers give only to a cross-origin isolated
# page: every response carries Cross-Origin-Opener-Policy: same-origin and
# Cross-Origin-Embedder-Policy: require-corp. Any other host must send the same two headers.
# Files are sent gzip-compressed to browsers that accept it, as a web host would.
set -euo pipefail
cd "$(dirname "$0")/.."
port=${1:-8080}
site=${2:-build-web/site}
[ -f "$site/index.html" ] || { echo "serve-web: no $site/index.html; run scripts/web.sh first" >&2; exit 1; }
exec python3 - "$port" "$site" <<'PY'
import gzip, http.server, os, sys

port, site = int(sys.argv[1]), sys.argv[2]
os.chdir(site)
packed = {}  # path -> (mtime, gzip bytes)

class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      '.wasm': 'application/wasm', '.js': 'text/javascript', '.data': 'application/octet-stream'}

    def end_headers(self):
        self.send_header('Cross-Origin-Opener-Policy', 'same-origin')
        self.send_header('Cross-Origin-Embedder-Policy', 'require-corp')
        self.send_header('Cross-Origin-Resource-Policy', 'same-origin')
        self.send_header('Cache-Control', 'no-cache')
        super().end_headers()

    def do_GET(self):
        path = self.translate_path(self.path)
        if 'gzip' in self.headers.get('Accept-Encoding', '') and os.path.isfile(path):
            mtime = os.path.getmtime(path)
            if path not in packed or packed[path][0] != mtime:
                with open(path, 'rb') as f:
                    packed[path] = (mtime, gzip.compress(f.read(), 6))
            body = packed[path][1]
            self.send_response(200)
            self.send_header('Content-Type', self.guess_type(path))
            self.send_header('Content-Encoding', 'gzip')
            self.send_header('Content-Length', str(len(body)))
            self.end_headers()
            self.wfile.write(body)
            return
        super().do_GET()

    def log_message(self, fmt, *args):
        if os.environ.get('ROLLMERGE_SERVE_LOG'):
            super().log_message(fmt, *args)

http.server.ThreadingHTTPServer.allow_reuse_address = True
server = http.server.ThreadingHTTPServer(('127.0.0.1', port), Handler)
print(f'serve-web: http://localhost:{port}/ ({site})', flush=True)
server.serve_forever()
PY
