#!/usr/bin/env python3
"""Runs a command beside a loopback HTTP server of a folder (the maker's endpoints, for scenarios).

Usage: serve_and_run.py FOLDER COMMAND [ARG...]; each "@SERVER_URL@" in the arguments becomes the server's
base URL (http://127.0.0.1:PORT), and each "@SILENT_URL@" the base URL of a loopback server that takes
every connection and never answers. Exits with the command's exit code.
"""
import functools
import http.server
import socket
import subprocess
import sys
import threading


class Quiet(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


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
    threading.Thread(target=server.serve_forever, daemon=True).start()
    url = f"http://127.0.0.1:{server.server_address[1]}"
    silent = silent_server() if any("@SILENT_URL@" in a for a in command) else ""
    try:
        return subprocess.call([a.replace("@SERVER_URL@", url).replace("@SILENT_URL@", silent) for a in command])
    finally:
        server.shutdown()


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
