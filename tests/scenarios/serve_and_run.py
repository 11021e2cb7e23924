#!/usr/bin/env python3
"""Runs a command beside a loopback HTTP server of a folder (the maker's endpoints, for scenarios).

Usage: serve_and_run.py FOLDER COMMAND [ARG...]; each "@SERVER_URL@" in the arguments becomes the server's
base URL (http://127.0.0.1:PORT), and each "@SILENT_URL@" the base URL of a loopback server that takes
every connection and never answers. In the folder's JSON and index.html files both are served as those
base URLs too, so a document can name files of the same server or of the silent one. Exits with the
command's exit code.
"""
import functools
import http.server
import os
import socket
import subprocess
import sys
import threading


TEMPLATES = (".json", "index.html")


class Quiet(http.server.SimpleHTTPRequestHandler):
    base_url = ""
    silent_url = ""

    def log_message(self, *args):
        pass

    def do_GET(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, "index.html")
        if not path.endswith(TEMPLATES) or not os.path.isfile(path):
            return super().do_GET()
        with open(path, "rb") as f:
            body = f.read().replace(b"@SERVER_URL@", self.base_url.encode())
            body = body.replace(b"@SILENT_URL@", self.silent_url.encode())
        self.send_response(200)
        self.send_header("Content-Type", "application/json")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)


def silent_server():
    """A listening socket whose connections are accepted, read and held open without an answer."""
    listener = socket.socket()
    listener.bind(("127.0.0.1", 0))
    listener.listen()
    held = []

    def accept():
        while True:
            connection, _ = listener.accept()
            held.append(connection)

    threading.Thread(target=accept, daemon=True).start()
    return f"http://127.0.0.1:{listener.getsockname()[1]}"


def main(argv):
    folder, command = argv[0], argv[1:]
    handler = functools.partial(Quiet, directory=folder)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    url = f"http://127.0.0.1:{server.server_address[1]}"
    Quiet.base_url = url
    threading.Thread(target=server.serve_forever, daemon=True).start()
    silent = silent_server()
    Quiet.silent_url = silent
    try:
        return subprocess.call([a.replace("@SERVER_URL@", url).replace("@SILENT_URL@", silent) for a in command])
    finally:
        server.shutdown()


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
