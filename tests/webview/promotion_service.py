# A small promotion service for the window test: /fbutton answers 200 with the campaign "summer",
# every other path the maker's page, which sends the visitor to a page of another host.
import http.server
import sys

PAGE = b"""<!doctype html><html><head><meta charset="utf-8"></head>
<body style="background:#FFF7E6;font-size:40px">More apps from the makers
<script>setTimeout(function(){location.href='https://elsewhere.example/store'},800);</script></body></html>"""


class Handler(http.server.BaseHTTPRequestHandler):
    def do_GET(self):
        body = b"summer" if self.path.startswith("/fbutton") else PAGE
        self.send_response(200)
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def log_message(self, *args):
        sys.stderr.write(self.requestline + "\n")
        sys.stderr.flush()


server = http.server.HTTPServer(("127.0.0.1", 0), Handler)
print(server.server_address[1], flush=True)
server.serve_forever()
