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
House-ad server (featured lists and icons; see house_ad_reply):
  /house/<case>/FeaturedGames/Featured-Android.txt
  /house/list/<base64url of the body>/FeaturedGames/Featured-Android.txt
  /icon/<case>.png
"""
import argparse
import base64
import json
import os
import struct
import zlib
import ssl
import sys
import threading
import time
import urllib.parse
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer


LIST_PATH = "/FeaturedGames/Featured-Android.txt"


def png(width, height, rgba=(200, 40, 40, 255)):
    """A PNG picture of one colour."""
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    row = b"\x00" + bytes(rgba) * width
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(row * height)) + chunk(b"IEND", b""))


def game(app_id, name, **fields):
    entry = {"AppID": app_id, "Name": name, "BundleID": "com.example." + app_id,
             "IconVersion": "1", "Price": "1", "AppType": "2", "IsNew": "0", "IsOnlyChinese": "0"}
    entry.update(fields)
    return entry


def house_list(case, origin):
    """The featured list of a named case as (status, body, headers)."""
    icon = origin + "/icon/good.png"
    if case == "good":
        games = [game("com.example.alpha", "Alpha", IconUrl=icon, Price="4.99", IsNew="1"),
                 game("com.example.bravo", "Bravo", IconUrl=icon, Price="0.99",
                      AppUrl="https://store.example/bravo"),
                 game("com.example.charlie", "Charlie", AppType="5", IconUrl=icon)]
        return 200, json.dumps({"FeaturedGames": games}).encode(), []
    if case == "hostile":
        games = [game("../../escape", "DotDot"), game("/etc/passwd", "Absolute"),
                 game("a/b", "Slash"), game("nul\u0000id", "Nul"), game("spa ce", "Space"),
                 game("com.example.files", "Files", IconUrl="file:///etc/passwd",
                      AppUrl="file:///sdcard/x"),
                 game("com.example.intent", "Intent", AppUrl="intent://scan/#Intent;scheme=zxing;end"),
                 game("com.example.script", "Script", AppUrl="javascript:alert(1)", IconUrl="ftp://x/y.png"),
                 game("com.example.negative", "Negative", Price="-5"),
                 game("com.example.nan", "NotANumber", Price="nan"),
                 game("com.example.infinite", "Infinite", Price="inf"),
                 game("com.example.huge", "Huge", Price="1e39", IconVersion="99999999999")]
        return 200, json.dumps({"FeaturedGames": games}).encode(), []
    if case == "malformed":
        return 200, b'{"FeaturedGames": [{"AppID": "com.example.alpha", ', []
    if case == "wrongtypes":
        return 200, json.dumps({"FeaturedGames": {"AppID": "com.example.alpha"}}).encode(), []
    if case == "wrongentries":
        games = [1, "text", None, [game("com.example.nested", "Nested")],
                 {"AppID": 7, "Name": ["x"], "Price": 5, "IsNew": 1, "IconVersion": 3},
                 game("com.example.kept", "Kept")]
        return 200, json.dumps({"FeaturedGames": games}).encode(), []
    if case == "notobject":
        return 200, json.dumps([game("com.example.alpha", "Alpha")]).encode(), []
    if case == "huge":
        filler = game("com.example.filler", "F" * 1000)
        return 200, json.dumps({"FeaturedGames": [filler] * 3000}).encode(), []
    if case == "error":
        return 500, b"server trouble", []
    if case.startswith("slow-"):
        time.sleep(min(float(case[5:]), 30.0))
        return house_list("good", origin)
    if case == "redirect-file":
        return 302, b"", [("Location", "file:///etc/passwd")]
    if case == "redirect-ftp":
        return 302, b"", [("Location", "ftp://127.0.0.1/list.txt")]
    if case.startswith("redirect-http-"):
        # To the plain server whose port follows.
        return 302, b"", [("Location", "http://127.0.0.1:%s/house/good%s" % (case[14:], LIST_PATH))]
    return 404, b"no such list", []


def icon(case):
    """The bytes of a named icon."""
    if case == "good":
        return png(8, 8)
    if case == "wide":
        return png(4096, 1)
    if case == "heavy":
        return png(8, 8) + b"\x00" * (300 * 1024)
    if case == "truncated":
        return png(64, 64)[:-30]
    if case == "badcrc":
        data = bytearray(png(8, 8))
        data[40] ^= 0xFF
        return bytes(data)
    if case == "text":
        return b"<html>not a picture</html>"
    return None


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
        elif url.path.startswith("/house/") and url.path.endswith(LIST_PATH):
            case = url.path[len("/house/"):-len(LIST_PATH)]
            scheme = "https" if isinstance(self.connection, ssl.SSLSocket) else "http"
            origin = "%s://%s" % (scheme, self.headers.get("Host", "127.0.0.1"))
            if case.startswith("list/"):
                encoded = case[5:]
                body = base64.urlsafe_b64decode(encoded + "=" * (-len(encoded) % 4))
                self.reply(200, body.replace(b"$ORIGIN", origin.encode()))
            else:
                status, body, headers = house_list(case, origin)
                self.reply(status, body, headers)
        elif url.path.startswith("/icon/") and url.path.endswith(".png"):
            data = icon(url.path[len("/icon/"):-len(".png")])
            if data is None:
                self.reply(404, b"no such icon")
            else:
                self.reply(200, data, [("Content-Type", "image/png")])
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
