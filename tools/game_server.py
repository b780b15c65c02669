#!/usr/bin/env python3
"""The local game server: every game-server path the game asks, with real
state kept in one SQLite file.

    python3 tools/game_server.py --db FILE [--port N] [--social FILE ...]
                                 [--data-files DIR] [--time-offset SECONDS]
                                 [--public-url URL]

It listens on 127.0.0.1 (port 0: a free one), prints the settings lines that
point a game at it (put them into settings.ini of the game's data home), and
runs until it is stopped (Ctrl-C or SIGTERM). --social names the players'
SocialNetwork.json files: whose friends are whose. --data-files serves the
files of a folder as downloaded data files. --time-offset moves the server's
clock (a week's end can be tried). --public-url is the address games reach
the server at when something stands between them (a proxy): the printed lines
and the players' picture addresses use it. Keys are read like the game reads them
(RUNNER_PAYLOAD_KEY, RUNNER_STORE_RECEIPT_KEY, else settings.ini of the data
home, else the game's defaults); tools/README.md says more.
"""

import argparse
import logging
import os
import re
import signal
import sys
import threading

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
# Its modules live in the checkout, which stays clean.
sys.dont_write_bytecode = True
import payload_cipher  # noqa: E402
from gameserver import handlers, rules, social, store, transport  # noqa: E402


def settings_lines(base_url, data_files):
    lines = ["game_server_url = " + base_url, "notice_server_url = " + base_url,
             "notice_storage_url = " + base_url, "push_server_url = " + base_url]
    if data_files:
        lines.append("file_server_url = " + base_url)
    return lines


def make_server(db_path, port=0, social_files=(), data_files=None, clock=None, public_url=None):
    """A server bound to 127.0.0.1, not yet serving."""
    state = store.Store(db_path)
    key = payload_cipher.payload_key()
    receipt_key = payload_cipher.setting("store_receipt_key") or rules.DEFAULT_RECEIPT_KEY
    graph = social.SocialGraph(social_files)
    for problem in graph.problems:
        logging.getLogger("game_server").warning("social network file %s", problem)
    context = handlers.Context(clock or rules.SystemClock(), rules.Catalogue(), graph, "", receipt_key)
    server = transport.GameServer(("127.0.0.1", port), state, context, key, data_files)
    context.base_url = public_url or "http://127.0.0.1:%d/" % server.server_address[1]
    return server


def main(argv):
    parser = argparse.ArgumentParser(description="The local game server.")
    parser.add_argument("--db", required=True, help="the SQLite file that keeps the state (made when missing)")
    parser.add_argument("--port", type=int, default=0, help="the port on 127.0.0.1 (0: a free one)")
    parser.add_argument("--social", action="append", default=[], help="a player's SocialNetwork.json")
    parser.add_argument("--data-files", help="a folder whose files are served as data files")
    parser.add_argument("--time-offset", type=float, default=0.0, help="seconds added to the server's clock")
    parser.add_argument("--public-url", help="the address games reach the server at, ending in /")
    parser.add_argument("--port-file", help="write the port here once listening")
    parser.add_argument("--verbose", action="store_true", help="log every request")
    args = parser.parse_args(argv[1:])
    logging.basicConfig(level=logging.DEBUG if args.verbose else logging.INFO,
                        format="game_server: %(message)s", stream=sys.stderr)
    if args.data_files and not os.path.isdir(args.data_files):
        parser.error("--data-files: not a folder: " + args.data_files)
    if args.public_url is not None and not re.fullmatch(r"https?://[^\s/]+/", args.public_url):
        parser.error("--public-url: an http address ending in /, such as http://127.0.0.1:8080/")
    server = make_server(args.db, args.port, args.social, args.data_files,
                         rules.SystemClock(int(args.time_offset * 1000)), args.public_url)
    # The port file first: a reader of the lines may go on to read it.
    if args.port_file:
        with open(args.port_file + ".tmp", "w", encoding="ascii") as out:
            out.write("%d\n" % server.server_address[1])
        os.replace(args.port_file + ".tmp", args.port_file)
    print("# the local game server; put these lines into settings.ini of the game's data home:")
    for line in settings_lines(server.context.base_url, args.data_files):
        print(line)
    sys.stdout.flush()
    stopping = threading.Event()

    def stop(*_):
        if not stopping.is_set():
            stopping.set()
            threading.Thread(target=server.shutdown, daemon=True).start()

    signal.signal(signal.SIGTERM, stop)
    signal.signal(signal.SIGINT, stop)
    try:
        server.serve_forever(poll_interval=0.2)
    finally:
        server.server_close()
        server.store.close()
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
