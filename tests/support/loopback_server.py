#!/usr/bin/env python3
"""A small HTTP(S) server on 127.0.0.1 for the tests of the HTTP client.

Prints "PORT <n>" on its first line once it listens, and exits when its standard input
closes (the test program ended). Paths:
  /text?status=N&body=TEXT   the text with the status (200 and "hello" by default)
  /bytes?count=N[&chunked=1] N bytes of "x", with a length or chunked without one
  /slow?seconds=S            answers "late" after S seconds (at most 30)
  /truncated                 promises 100 bytes, sends 10 and closes
  /garbage                   answers bytes that are not HTTP and closes
  /redirect?to=PATH          302 to the path
"""
import argparse
import os
import ssl
import sys
import threading
import time
import urllib.parse
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer


class Handler(BaseHTTPRequestHandler):
    def log_message(self, format, *args):
        pass

    def reply(self, status, body, headers=()):
        self.send_response(status)
        self.send_header("Content-Length", str(len(body)))
        for name, value in headers:
            self.send_header(name, value)
        self.end_headers()
        self.wfile.write(body)

    def do_GET(self):
        url = urllib.parse.urlsplit(self.path)
        query = dict(urllib.parse.parse_qsl(url.query, keep_blank_values=True))
        if url.path == "/text":
            self.reply(int(query.get("status", "200")), query.get("body", "hello").encode("utf-8"))
        elif url.path == "/bytes":
            count = min(int(query.get("count", "0")), 64 * 1024 * 1024)
            if query.get("chunked"):
                self.protocol_version = "HTTP/1.1"
                self.send_response(200)
                self.send_header("Transfer-Encoding", "chunked")
                self.send_header("Connection", "close")
                self.end_headers()
                left = count
                while left > 0:
                    size = min(left, 16384)
                    self.wfile.write(b"%x\r\n%s\r\n" % (size, b"x" * size))
                    left -= size
                self.wfile.write(b"0\r\n\r\n")
            else:
                self.reply(200, b"x" * count)
        elif url.path == "/slow":
            time.sleep(min(float(query.get("seconds", "1")), 30.0))
            self.reply(200, b"late")
        elif url.path == "/truncated":
            self.send_response(200)
            self.send_header("Content-Length", "100")
            self.end_headers()
            self.wfile.write(b"0123456789")
            self.wfile.flush()
            self.close_connection = True
        elif url.path == "/garbage":
            self.wfile.write(b"this is not an HTTP reply\r\n\r\n")
            self.close_connection = True
        elif url.path == "/redirect":
            self.reply(302, b"", [("Location", query.get("to", "/text"))])
        else:
            self.reply(404, b"no such path")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--cert")
    parser.add_argument("--key")
    options = parser.parse_args()
    server = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    server.handle_error = lambda request, address: None  # failed handshakes are expected
    if options.cert:
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(options.cert, options.key)
        server.socket = context.wrap_socket(server.socket, server_side=True, do_handshake_on_connect=False)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    print("PORT %d" % server.server_address[1], flush=True)
    sys.stdin.read()  # until the test program goes away
    os._exit(0)


if __name__ == "__main__":
    main()
