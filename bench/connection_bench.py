"""How many connections the game opens for its requests to the game server,
and what that costs on a slow network: the whole game (headless, driven one
command at a time) starts as a new guest and reaches the online lobby, then
logs in through the social network until the weekly ranking shows a friend,
against the local game server behind a proxy that delays every exchange by a
round trip and a new connection by two more (standing in for TCP and TLS).
A connection counts once it carries a request; the lobby's reachability
watcher's probes, bare connects to the server's host and port that send
nothing (made when the lobby shows and then every 2 s after the last one
answered), are counted apart. Each build named runs the same rounds,
interleaved; the table shows the median of each figure.

    connection_bench.py --driver LABEL=PROGRAM [--driver ...] --resources DIR
                        [--rounds N] [--round-trip-ms MS]

A PROGRAM is a game_play_driver; bench/connections builds them.
"""

import argparse
import asyncio
import json
import os
import shutil
import statistics
import sys
import tempfile
import threading
import time
import urllib.request

sys.dont_write_bytecode = True
ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
sys.path.insert(0, os.path.join(ROOT, "tools"))
sys.path.insert(0, os.path.join(ROOT, "tests", "support"))
from game_server_wire import request_body  # noqa: E402
from local_game_server import LocalGameServer  # noqa: E402
from play_driver import LOBBY, PlayDriver  # noqa: E402

LOADING = 30
ME, FRIEND = "100000000000002", "100000000000001"
WIDTH, HEIGHT = 568, 320
CEILING = 300


class DelayingProxy:
    """A TCP proxy on 127.0.0.1 that holds the first bytes of each new
    connection for two round trips and every later piece of either side for
    half a round trip, in order. It counts the connections that carried a
    request (some bytes from the client) and, apart, those closed bare."""

    def __init__(self, round_trip):
        # Set once the server behind it listens.
        self.target_port = None
        self.round_trip = round_trip
        self.connections = 0
        self.probes = 0
        # Told of every count.
        self.counted = threading.Condition()
        self.loop = asyncio.new_event_loop()
        ready = threading.Event()
        self.thread = threading.Thread(target=self._run, args=(ready,), daemon=True)
        self.thread.start()
        ready.wait()

    def _run(self, ready):
        asyncio.set_event_loop(self.loop)
        self.server = self.loop.run_until_complete(asyncio.start_server(self._serve, "127.0.0.1", 0))
        self.port = self.server.sockets[0].getsockname()[1]
        ready.set()
        self.loop.run_forever()

    async def _pump(self, reader, writer, first_delay, on_first_piece=None):
        """Passes the pieces on; whether any came."""
        pieces = asyncio.Queue()

        async def deliver():
            while True:
                due, data = await pieces.get()
                wait = due - self.loop.time()
                if wait > 0:
                    await asyncio.sleep(wait)
                if data is None:
                    break
                writer.write(data)
                await writer.drain()
            writer.close()

        delivering = self.loop.create_task(deliver())
        extra = first_delay
        any_came = False
        try:
            while True:
                data = await reader.read(65536)
                if not data:
                    break
                if on_first_piece is not None and not any_came:
                    on_first_piece()
                any_came = True
                await pieces.put((self.loop.time() + self.round_trip / 2 + extra, data))
                extra = 0
        except ConnectionError:
            pass
        await pieces.put((self.loop.time() + self.round_trip / 2, None))
        await delivering
        return any_came

    async def _serve(self, client_reader, client_writer):
        try:
            server_reader, server_writer = await asyncio.open_connection("127.0.0.1", self.target_port)
        except OSError:
            client_writer.close()
            return

        def carries_a_request():
            with self.counted:
                self.connections += 1
                self.counted.notify_all()

        asked, _ = await asyncio.gather(self._pump(client_reader, server_writer, 2 * self.round_trip,
                                                   carries_a_request),
                                        self._pump(server_reader, client_writer, 0), return_exceptions=True)
        if asked is False:
            with self.counted:
                self.probes += 1
                self.counted.notify_all()

    def stop(self):
        self.loop.call_soon_threadsafe(self.server.close)
        self.loop.call_soon_threadsafe(self.loop.stop)
        self.thread.join()


def join_directly(server, social_id):
    """A member made without the game (and without the proxy)."""
    request = urllib.request.Request("http://127.0.0.1:%d/member/defaultUserInfo.vq" % server.port,
                                     data=request_body({"fbUid": social_id, "accessToken": "t"}))
    urllib.request.urlopen(request, timeout=30).read()


def one_round(driver, resources, round_trip):
    """The figures of one start and one log-in of a new player."""
    folder = tempfile.mkdtemp(prefix="runner-connection-bench-")
    proxy = DelayingProxy(round_trip)
    server = game = None
    try:
        home = os.path.join(folder, "bob")
        os.makedirs(home)
        social = []
        for who, me, friend in (("bob", ME, FRIEND), ("ann", FRIEND, ME)):
            path = os.path.join(folder, who + ".json")
            with open(path, "w", encoding="utf-8") as out:
                json.dump({"me": {"id": me, "name": who.title()},
                           "friends": [{"id": friend, "name": "friend", "installed": True}]}, out)
            social.append(path)
        shutil.copy(social[0], os.path.join(home, "SocialNetwork.json"))
        server = LocalGameServer(folder, social, options=["--verbose", "--public-url",
                                                          "http://127.0.0.1:%d/" % proxy.port])
        if server.port is None:
            raise RuntimeError("the local game server did not start; see " + server.log_path)
        proxy.target_port = server.port
        join_directly(server, FRIEND)
        with open(os.path.join(home, "settings.ini"), "w", encoding="utf-8") as out:
            out.write(server.settings)

        requests_before = len(server.requests())
        started = time.monotonic()
        game = PlayDriver(driver, resources, home, WIDTH, HEIGHT, CEILING)
        game.ask("wait shown %d" % LOBBY)
        game.ask("wait idle")
        figures = {"start": time.monotonic() - started, "start connections": proxy.connections,
                   "start requests": len(server.requests()) - requests_before, "start probes": proxy.probes}
        game.close_popups_over_the_lobby()

        connections_before, requests_before = proxy.connections, len(server.requests())
        probes_before = proxy.probes
        started = time.monotonic()
        game.ask("tap Log in")
        game.ask("wait shown %d" % LOADING)
        game.ask("wait top %d" % LOBBY)
        game.ask("wait label Ann")
        game.ask("wait idle")
        figures.update({"log in": time.monotonic() - started,
                        "log in connections": proxy.connections - connections_before,
                        "log in requests": len(server.requests()) - requests_before,
                        "log in probes": proxy.probes - probes_before})
        if game.quit() != 0:
            raise RuntimeError("the game did not end cleanly:\n" + "".join(game.output[-40:]))
        return figures
    finally:
        if game is not None:
            game.kill()
        if server is not None:
            server.stop()
        proxy.stop()
        shutil.rmtree(folder, ignore_errors=True)


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--driver", action="append", required=True, help="LABEL=PROGRAM")
    parser.add_argument("--resources", required=True)
    parser.add_argument("--rounds", type=int, default=5)
    parser.add_argument("--round-trip-ms", type=float, default=50.0)
    args = parser.parse_args(argv[1:])
    drivers = [entry.split("=", 1) for entry in args.driver]
    results = {label: [] for label, _ in drivers}
    for number in range(args.rounds):
        for label, program in drivers:
            figures = one_round(program, args.resources, args.round_trip_ms / 1000.0)
            results[label].append(figures)
            print("round %d, %s: %s" % (number + 1, label, ", ".join(
                "%s %s" % (name, ("%.2f s" % value) if isinstance(value, float) else value)
                for name, value in figures.items())), flush=True)

    def median(label, name):
        return statistics.median(figures[name] for figures in results[label])

    print()
    print("Behind a proxy of %g ms a round trip and two more to connect; medians of %d rounds. Connections"
          " carried requests; probes are the reachability watcher's bare connects:"
          % (args.round_trip_ms, args.rounds))
    print("  %-34s %30s %10s %30s %10s" % ("build", "start: conn./requests/probes", "time",
                                          "log in: conn./requests/probes", "time"))
    for label, _ in drivers:
        print("  %-34s %30s %8.2f s %30s %8.2f s" % (
            label, "%g / %g / %g" % (median(label, "start connections"), median(label, "start requests"),
                                     median(label, "start probes")),
            median(label, "start"),
            "%g / %g / %g" % (median(label, "log in connections"), median(label, "log in requests"),
                              median(label, "log in probes")),
            median(label, "log in")))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
