"""The online game played end to end: the real game (headless, driven by
game_play_driver one command at a time) against the local game server in a
scratch folder. What the screens show is read from their labels and pixels;
what the server keeps is read from its database.

    PLAY_DRIVER=.../game_play_driver GE_RESOURCE_ROOT=.../resources python3 -m unittest online_play_test
"""

import collections
import http.client
import json
import os
import shutil
import socket
import struct
import sys
import tempfile
import threading
import unittest
import zlib
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from urllib.parse import urlsplit

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..")
# Its helpers live in the checkout, which stays clean.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(ROOT, "tests", "support"))
from local_game_server import LocalGameServer  # noqa: E402
from play_driver import CommandFailed, PlayDriver  # noqa: E402
DRIVER = os.environ.get("PLAY_DRIVER", "")
RESOURCES = os.environ.get("GE_RESOURCE_ROOT", "")
# Generous: every wait ends on a condition, this only bounds a broken run.
ANSWER_CEILING = 600
WIDTH, HEIGHT = 568, 320

# Screens.
LOBBY, RUN_HUD, PAUSE, QUIT, TUTORIAL_TOUCH, RESULT, COIN_SHOP, CHARACTER_SHOP = 31, 8, 9, 10, 16, 17, 36, 34
GEM_SHOP = 37
RESTORE_RESULT, RESTORE_CONFIRM, LOADING = 18, 50, 30
OFFLINE_PLAYER, GUEST, SOCIAL_NETWORK_PLAYER = 2, 5, 6
# Where the player presses, in design points from the bottom left (at 568 x 320).
COIN_PLUS = (452, 304)
SHOP_CLOSE = (482, 279)
MAGNET = ((49, 213), "Start with a magnet.")
PAUSE_BUTTON = (28, 292)
MIDDLE = (284, 160)
SEND_LIFE_TO_SECOND_ROW = (260, 173)
MAILBOX = (265, 27)
# The ranking rows' pictures, in pixels of a screenshot (from the top left).
FIRST_ROW_PHOTO, SECOND_ROW_PHOTO = (75, 95), (75, 147)
PLAY_BUTTON, PLAY_ORANGE = (540, 284), (251, 86, 7)
CONNECTION_FAIL = 49
# The connection-fail popup's OK button, in pixels of a screenshot (from the top left).
POPUP_OK, POPUP_OK_BLUE = (284, 215), (0, 187, 249)
LOST_CONNECTION = ("Lost Network Connection", "Please try to reconnect.")


def picture_colour(seq):
    """The colour of member seq's picture, as the server draws it."""
    sys.path.insert(0, os.path.join(ROOT, "tools"))
    from gameserver import rules  # noqa: E402 - the server's own rule
    return rules.picture_colour(seq)[:3]


def pixel(png_path, x, y):
    """The RGB of a pixel of an 8-bit RGB or RGBA PNG, read with the standard library."""
    with open(png_path, "rb") as source:
        data = source.read()
    position, chunks = 8, {}
    while position < len(data):
        length, kind = struct.unpack(">I4s", data[position:position + 8])
        chunks.setdefault(kind, b"")
        chunks[kind] += data[position + 8:position + 8 + length]
        position += 12 + length
    width, height, depth, colour_type = struct.unpack(">IIBB", chunks[b"IHDR"][:10])
    assert depth == 8 and colour_type in (2, 6), "an 8-bit RGB or RGBA picture"
    channels = 4 if colour_type == 6 else 3
    raw, stride, rows, previous = zlib.decompress(chunks[b"IDAT"]), width * channels, [], bytearray(width * channels)
    for row in range(y + 1):
        kind, line = raw[row * (stride + 1)], bytearray(raw[row * (stride + 1) + 1:(row + 1) * (stride + 1)])
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up, corner = previous[i], previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 0xFF
            elif kind == 2:
                line[i] = (line[i] + up) & 0xFF
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 0xFF
            elif kind == 4:
                guess = left + up - corner
                best = min((abs(guess - left), 0, left), (abs(guess - up), 1, up), (abs(guess - corner), 2, corner))
                line[i] = (line[i] + best[2]) & 0xFF
        previous = line
    return list(previous[x * channels:x * channels + 3])


class LocalServer(LocalGameServer):
    """tools/game_server.py in a folder of its own; stopped by the test's cleanup."""

    def __init__(self, test, folder, social=(), port=0, options=()):
        super().__init__(folder, social, port, options)
        test.addCleanup(self.stop)
        test.assertIn("game_server_url = http://127.0.0.1:", self.settings, "the server did not start")


class DroppingProxy:
    """Between the game and the local server, on 127.0.0.1: every request is
    passed on to the server; the first request of the chosen path is passed on
    too, and then the game's connection is closed without an answer, as a
    flaky network does. Counts the requests of each path it received, and the
    connections that carried one.

    Where closes is set, it closes connections the server would keep, without
    a word, as some servers do: AT_THE_NEXT_REQUEST, each kept connection when
    its next request comes (not passed on); AFTER_EACH_ANSWER, each connection
    right after its answer."""

    AT_THE_NEXT_REQUEST = "at-the-next-request"
    AFTER_EACH_ANSWER = "after-each-answer"

    def __init__(self, test, server, closes=None):
        self.target = int(server.settings.split("game_server_url = http://127.0.0.1:")[1].split("/")[0])
        self.closes = closes
        self.drop_path = None
        self.received = {}
        self.connections = 0
        self.lock = threading.Lock()
        proxy = self

        class Handler(BaseHTTPRequestHandler):
            protocol_version = "HTTP/1.1"
            disable_nagle_algorithm = True

            def do_GET(self):
                self.relay()

            def do_POST(self):
                self.relay()

            def relay(self):
                path = urlsplit(self.path).path.lstrip("/")
                body = self.rfile.read(int(self.headers.get("Content-Length", "0")))
                answered_before = getattr(self, "answered_before", False)
                self.answered_before = True
                with proxy.lock:
                    proxy.received[path] = proxy.received.get(path, 0) + 1
                    proxy.connections += 0 if answered_before else 1
                    drop = path == proxy.drop_path
                    if drop:
                        proxy.drop_path = None
                if answered_before and proxy.closes == DroppingProxy.AT_THE_NEXT_REQUEST:
                    self.close_connection = True
                    return
                upstream = http.client.HTTPConnection("127.0.0.1", proxy.target, timeout=ANSWER_CEILING)
                try:
                    headers = {name: value for name, value in self.headers.items()
                               if name.lower() not in ("connection", "host", "content-length")}
                    upstream.request(self.command, self.path, body, headers)
                    answer = upstream.getresponse()
                    payload = answer.read()
                except OSError:
                    drop = True  # the server is gone: the game gets no answer either
                finally:
                    upstream.close()
                if drop:
                    self.close_connection = True
                    return
                self.send_response(answer.status)
                self.send_header("Content-Type", answer.getheader("Content-Type", "application/octet-stream"))
                self.send_header("Content-Length", str(len(payload)))
                self.end_headers()
                self.wfile.write(payload)
                self.close_connection = proxy.closes == DroppingProxy.AFTER_EACH_ANSWER

            def log_message(self, form, *args):
                pass

        self.http = ThreadingHTTPServer(("127.0.0.1", 0), Handler)
        self.http.daemon_threads = True
        # The settings that point a game at the proxy instead of the server.
        self.settings = server.settings.replace("127.0.0.1:%d/" % self.target,
                                                "127.0.0.1:%d/" % self.http.server_address[1])
        threading.Thread(target=self.http.serve_forever, daemon=True).start()
        test.addCleanup(self.stop)

    def drop_first(self, path):
        """The next request of path reaches the server and goes unanswered."""
        with self.lock:
            self.drop_path = path
            self.received.pop(path, None)

    def count(self, path):
        with self.lock:
            return self.received.get(path, 0)

    def stop(self):
        self.http.shutdown()
        self.http.server_close()


class Game(PlayDriver):
    """One game process on a data home; a command that fails fails the test."""

    def __init__(self, test, home):
        super().__init__(DRIVER, RESOURCES, home, WIDTH, HEIGHT, ANSWER_CEILING)
        self.test = test
        test.addCleanup(self.kill)

    def ask(self, command):
        try:
            return super().ask(command)
        except CommandFailed as failure:
            self.test.fail(str(failure))

    def quit(self):
        self.test.assertEqual(super().quit(), 0)


@unittest.skipUnless(DRIVER and RESOURCES, "PLAY_DRIVER and GE_RESOURCE_ROOT name the driver and the resources")
class OnlinePlayTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix="online-play-")
        self.addCleanup(shutil.rmtree, self.folder, True)

    def assertColour(self, actual, expected, what):
        for channel in range(3):
            self.assertLessEqual(abs(actual[channel] - expected[channel]), 6, "%s: %s, not %s" % (what, actual, expected))

    def assertPicturesFetched(self, server, since, seqs, what):
        """The server was asked for each of the members' pictures once since
        its request number since, and for no other picture."""
        fetched = collections.Counter(path for _, path in server.requests()[since:] if path.startswith("/picture/"))
        self.assertEqual(dict(fetched), {"/picture/%d.png" % seq: 1 for seq in seqs}, what)

    def home(self, name, settings, social=None):
        home = os.path.join(self.folder, name)
        os.makedirs(home, exist_ok=True)
        with open(os.path.join(home, "settings.ini"), "w", encoding="utf-8") as out:
            out.write(settings)
        if social is not None:
            with open(os.path.join(home, "SocialNetwork.json"), "w", encoding="utf-8") as out:
                json.dump(social, out)
        return home


    # --- the player's moves -------------------------------------------------------------

    def start(self, home):
        game = Game(self, home)
        game.ask("wait shown %d" % LOBBY)
        game.ask("wait idle")
        return game

    def close_popups_over_the_lobby(self, game):
        try:
            game.close_popups_over_the_lobby()
        except CommandFailed as failure:
            self.fail(str(failure))

    def press_until(self, game, press, done, what):
        """Presses (a "click X Y" or "tap TEXT") until done() holds: a panel
        that slides in takes touches only once it is in place."""
        for _ in range(20):
            if done():
                return
            game.ask(press)
            # A second of frames for the press to show before it is tried again.
            for _ in range(12):
                game.ask("frames 5")
                if done():
                    return
        self.fail("%s: %s did not take; %s %s" % (what, press, game.screens(), game.labels()))

    def start_run(self, game, boost=None):
        """Play opens the boosts; a boost is chosen; Play again starts the run."""
        self.press_until(game, "tap Play", lambda: "Your boosts" in game.labels(), "Play")
        if boost is not None:
            self.press_until(game, "click %d %d" % boost[0], lambda: boost[1] in game.labels(), "the boost")
        self.press_until(game, "tap Play", lambda: game.screens() != [LOBBY], "Play")
        game.ask("wait shown %d" % RUN_HUD)

    def quit_run(self, game):
        """Pause and Quit; the course is drawn at random and the tutorial's tips
        stop the run now and then, so each press waits for its screen."""
        for _ in range(400):
            screens = game.screens()
            if RESULT in screens:
                return
            top = screens[-1]
            if top == TUTORIAL_TOUCH:
                game.ask("click %d %d" % MIDDLE)
            elif top in (PAUSE, QUIT):
                game.ask("tap Quit")
            else:
                game.ask("click %d %d" % PAUSE_BUTTON)
            game.ask("frames 5")
        self.fail("the run did not end: %s" % game.screens())

    def through_results(self, game):
        """The result pages, each closed with its OK, back to the lobby."""
        for _ in range(100):
            game.ask("wait idle")
            screens = game.screens()
            if screens and screens[-1] == LOBBY:
                return
            if "OK" in game.labels():
                game.ask("tap OK")
            else:
                game.ask("frames 10")
        self.fail("the result pages did not lead back to the lobby: %s %s" % (game.screens(), game.labels()))

    def dismiss_connection_fail(self, game):
        """The connection-fail popup is on top with its words; its OK takes the
        game to offline play in the lobby."""
        for words in LOST_CONNECTION:
            game.ask("wait label " + words)
        game.ask("wait idle")
        self.assertEqual(game.screens()[-1], CONNECTION_FAIL)
        shot = os.path.join(self.folder, "connection-fail.png")
        game.ask("shot " + shot)
        self.assertColour(pixel(shot, *POPUP_OK), POPUP_OK_BLUE, "the popup's OK button")
        game.ask("tap OK")
        game.ask("wait shown %d" % LOBBY)
        game.ask("wait idle")
        self.assertNotIn(CONNECTION_FAIL, game.screens(), "OK reached the popup")
        self.assertEqual(game.me()["loginType"], OFFLINE_PLAYER)

    def move_to_the_social_network(self, home):
        """A new guest logs in through the social network from the ranking board; the game starts again."""
        game = self.start(home)
        self.close_popups_over_the_lobby(game)
        game.ask("tap Log in")
        game.ask("wait shown %d" % LOADING)
        game.ask("wait top %d" % LOBBY)
        game.ask("wait idle")
        self.assertEqual(game.me()["loginType"], SOCIAL_NETWORK_PLAYER)
        self.close_popups_over_the_lobby(game)
        return game

    # --- the tests --------------------------------------------------------------------------

    def test_a_guest_plays_buys_and_runs_online_and_a_killed_run_is_credited_once(self):
        server = LocalServer(self, self.folder)
        home = self.home("player", server.settings)
        game = self.start(home)
        self.assertIn("Keep your progress", game.labels(), "a new guest is told to keep the progress")
        self.close_popups_over_the_lobby(game)
        me = game.me()
        self.assertEqual((me["loginType"], me["level"], me["coins"], me["gems"], me["lives"]), (5, 1, 20000, 30, 5))
        for shown in ("20,000", "30", "Guest %d" % me["memberSeq"]):
            game.ask("wait label " + shown)
        seq = me["memberSeq"]
        self.assertEqual(server.rows("SELECT kind, coin, gem, life_count FROM member WHERE seq = ?", seq),
                         [("G", 20000, 30, 5)])

        # Coins for gems in the coin shop.
        game.ask("click %d %d" % COIN_PLUS)
        game.ask("wait top %d" % COIN_SHOP)
        game.ask("wait label 10")
        self.assertEqual([label for label in game.labels() if label in ("10", "30", "50", "100")][-4:],
                         ["10", "30", "50", "100"], "the catalogue's coin packs are on sale")
        game.ask("tap 10")
        game.ask("wait label Do you want to buy 1,000 Coins for 10 Gems?")
        game.ask("tap Buy")
        game.ask("wait label Your purchase was successful.")
        self.assertEqual(server.rows("SELECT coin, gem FROM member WHERE seq = ?", seq), [(21000, 20)])
        game.ask("tap OK")
        game.ask("wait gone Your purchase was successful.")
        game.ask("click %d %d" % SHOP_CLOSE)
        game.ask("wait top %d" % LOBBY)
        game.ask("wait label 21,000")  # the stat bar counts up to it

        # A run with the magnet boost, quit from the pause popup.
        self.start_run(game, MAGNET)
        self.assertEqual(server.rows("SELECT coin, life_count, last_magic1 FROM member WHERE seq = ?", seq),
                         [(20600, 4, 201)])
        game.ask("frames 240")
        self.quit_run(game)
        self.through_results(game)
        game.ask("wait idle")
        plays = server.rows("SELECT score, coin, exp, credited_ms IS NOT NULL FROM play WHERE member_seq = ?", seq)
        self.assertEqual(len(plays), 1)
        score, coins, exp, credited = plays[0]
        self.assertTrue(credited, "the run's result reached the server")
        self.assertEqual(server.rows("SELECT coin, exp FROM member WHERE seq = ?", seq), [(20600 + coins, exp)])
        self.assertEqual(server.rows("SELECT score FROM weekly_score WHERE member_seq = ?", seq), [(score,)])
        self.assertGreater(score, 0)
        # The weekly ranking shows the score on the player's row.
        game.ask("wait label " + "{:,}".format(score))
        game.quit()

        # The player has played on since: level 2, where the character Sprout is sold.
        server.rows("UPDATE member SET lv = 2, exp = 300 WHERE seq = ?", seq)
        game = self.start(home)
        self.close_popups_over_the_lobby(game)
        game.ask("tap Wendlers")
        game.ask("wait top %d" % CHARACTER_SHOP)
        game.ask("wait label Sprout")
        game.ask("tap 3,000")
        game.ask("wait label Do you want to buy 'Sprout' for 3,000 Coins?")
        game.ask("tap Buy")
        game.ask("wait label Your purchase was successful.")
        self.assertEqual(server.rows("SELECT coin FROM member WHERE seq = ?", seq), [(17600,)])
        self.assertEqual(server.rows("SELECT stuff_seq FROM inventory WHERE member_seq = ? ORDER BY 1", seq),
                         [(1,), (2,), (101,)])
        game.ask("tap OK")
        game.ask("wait gone Your purchase was successful.")
        game.ask("click %d %d" % SHOP_CLOSE)
        game.ask("wait top %d" % LOBBY)

        # A run with the new character, killed in the middle: its checkpoint stays on the device.
        self.start_run(game)
        self.assertEqual(server.rows("SELECT last_character, last_pet, life_count FROM member WHERE seq = ?", seq),
                         [(2, 101, 3)], "the character bought is the one played")
        game.ask("frames 240")
        game.kill()
        self.assertEqual(server.rows("SELECT COUNT(*) FROM play WHERE member_seq = ? AND credited_ms IS NULL", seq),
                         [(1,)])
        before = server.rows("SELECT coin, exp FROM member WHERE seq = ?", seq)[0]

        # The next start offers the run's result, and the server credits it once.
        game = self.start(home)
        game.ask("wait top %d" % RESTORE_CONFIRM)
        game.ask("wait label Your last run")
        game.ask("tap OK")
        game.ask("wait shown %d" % RESTORE_RESULT)
        self.through_results(game)
        plays = server.rows("SELECT coin, exp FROM play WHERE member_seq = ? ORDER BY started_ms", seq)
        self.assertEqual(len(plays), 2)
        self.assertEqual(server.rows("SELECT COUNT(*) FROM play WHERE credited_ms IS NULL"), [(0,)])
        self.assertEqual(server.rows("SELECT coin, exp FROM member WHERE seq = ?", seq),
                         [(before[0] + plays[1][0], before[1] + plays[1][1])], "credited once")
        game.quit()
        # Nothing is offered again.
        game = self.start(home)
        self.assertNotIn(RESTORE_CONFIRM, game.screens())
        game.quit()
        self.assertEqual(server.rows("SELECT coin, exp FROM member WHERE seq = ?", seq),
                         [(before[0] + plays[1][0], before[1] + plays[1][1])])


    def test_one_press_spends_once_when_its_answer_is_lost(self):
        """Each press's request reaches the server, which acts, and its answer
        is lost on the way back: the server acts once, the game shows the
        connection-fail popup, and the next online start shows what the server kept."""
        server = LocalServer(self, self.folder)
        proxy = DroppingProxy(self, server)
        home = self.home("player", proxy.settings)
        game = self.start(home)
        self.close_popups_over_the_lobby(game)
        seq = game.me()["memberSeq"]

        def member():
            return server.rows("SELECT coin, gem, life_count FROM member WHERE seq = ?", seq)[0]

        def plays():
            return server.rows("SELECT credited_ms IS NOT NULL FROM play WHERE member_seq = ? ORDER BY started_ms", seq)

        def shows_the_servers_record(game):
            me = game.me()
            self.assertEqual(me["loginType"], GUEST)
            self.assertEqual((me["coins"], me["gems"], me["lives"]), member(), "the game shows what the server kept")
            game.ask("wait label " + "{:,}".format(me["coins"]))

        def start_again(game):
            game.quit()
            game = self.start(home)
            self.close_popups_over_the_lobby(game)
            shows_the_servers_record(game)
            return game

        # Play with the magnet boost: one play, one life and the boost's 400 coins.
        self.assertEqual(member(), (20000, 30, 5))
        self.press_until(game, "tap Play", lambda: "Your boosts" in game.labels(), "Play")
        self.press_until(game, "click %d %d" % MAGNET[0], lambda: MAGNET[1] in game.labels(), "the boost")
        proxy.drop_first("game/beforePlay.vq")
        game.ask("tap Play")
        game.ask("wait idle")
        self.assertEqual(proxy.count("game/beforePlay.vq"), 1, "the play was asked once")
        self.assertEqual(plays(), [(0,)])
        self.assertEqual(member(), (19600, 30, 4))
        self.dismiss_connection_fail(game)
        game = start_again(game)

        # A run whose result the server credits and whose answer is lost: the
        # popup comes over the result page, and the next start offers the kept
        # run, which the server does not credit again.
        self.start_run(game)
        game.ask("frames 120")
        proxy.drop_first("game/afterPlay.vq")
        self.quit_run(game)
        game.ask("wait idle")
        self.assertEqual(proxy.count("game/afterPlay.vq"), 1, "the result was sent once")
        self.assertEqual(plays(), [(0,), (1,)])
        credited = member()
        self.assertIn(RESULT, game.screens())
        self.dismiss_connection_fail(game)
        game.quit()
        game = self.start(home)
        game.ask("wait top %d" % RESTORE_CONFIRM)
        game.ask("wait label Your last run")
        game.ask("tap OK")
        game.ask("wait gone Your last run")
        self.through_results(game)
        self.close_popups_over_the_lobby(game)
        self.assertEqual(plays(), [(0,), (1,)])
        self.assertEqual(member(), credited, "credited once")
        shows_the_servers_record(game)
        game = start_again(game)
        self.assertNotIn(RESTORE_CONFIRM, game.screens())

        # A coin pack of 10 gems: the gems taken once and the coins given once.
        before = member()
        game.ask("click %d %d" % COIN_PLUS)
        game.ask("wait top %d" % COIN_SHOP)
        game.ask("wait label 10")
        game.ask("tap 10")
        game.ask("wait label Do you want to buy 1,000 Coins for 10 Gems?")
        proxy.drop_first("shop/buyStuff.vq")
        game.ask("tap Buy")
        game.ask("wait idle")
        self.assertEqual(proxy.count("shop/buyStuff.vq"), 1, "the coin pack was asked once")
        self.assertEqual(member(), (before[0] + 1000, before[1] - 10, before[2]))
        self.assertNotIn("Your purchase was successful.", game.labels())
        self.dismiss_connection_fail(game)
        server.rows("UPDATE member SET lv = 2, exp = 300 WHERE seq = ?", seq)  # where Sprout is sold
        game = start_again(game)

        # The character Sprout for 3,000 coins: taken once, and owned.
        before = member()
        game.ask("tap Wendlers")
        game.ask("wait top %d" % CHARACTER_SHOP)
        game.ask("wait label Sprout")
        game.ask("tap 3,000")
        game.ask("wait label Do you want to buy 'Sprout' for 3,000 Coins?")
        proxy.drop_first("shop/buyStuff.vq")
        game.ask("tap Buy")
        game.ask("wait idle")
        self.assertEqual(proxy.count("shop/buyStuff.vq"), 1, "the character was asked once")
        self.assertEqual(member(), (before[0] - 3000, before[1], before[2]))
        self.assertEqual(server.rows("SELECT stuff_seq FROM inventory WHERE member_seq = ? ORDER BY 1", seq),
                         [(1,), (2,), (101,)])
        self.assertNotIn("Your purchase was successful.", game.labels())
        self.dismiss_connection_fail(game)
        game = start_again(game)
        game.ask("tap Wendlers")
        game.ask("wait top %d" % CHARACTER_SHOP)
        game.ask("wait label Sprout")
        game.ask("wait idle")
        self.assertNotIn("3,000", game.labels(), "Sprout is owned: no price")
        game.quit()
        self.assertEqual(plays(), [(0,), (1,)])


    def test_a_start_goes_online_whether_the_server_keeps_its_connections_or_not(self):
        """A server that keeps its connections serves a start on one; one that
        closes them without a word, at the next request or after each answer,
        still sees the start through to the online lobby."""
        for closes in (None, DroppingProxy.AT_THE_NEXT_REQUEST, DroppingProxy.AFTER_EACH_ANSWER):
            with self.subTest(closes=closes):
                folder = os.path.join(self.folder, closes or "keeps")
                os.makedirs(folder)
                server = LocalServer(self, folder)
                proxy = DroppingProxy(self, server, closes)
                game = self.start(self.home(closes or "keeps", proxy.settings))
                self.assertNotIn(CONNECTION_FAIL, game.screens())
                self.close_popups_over_the_lobby(game)
                me = game.me()
                self.assertEqual(me["loginType"], GUEST)
                self.assertEqual(server.rows("SELECT seq, kind FROM member"), [(me["memberSeq"], "G")])
                if closes is None:
                    self.assertEqual(proxy.connections, 1, "one connection from start to lobby")
                game.quit()


    def test_two_friends_share_the_ranking_and_a_life(self):
        ann_id, bob_id = "100000000000001", "100000000000002"
        social_files = [os.path.join(self.folder, name, "SocialNetwork.json") for name in ("ann", "bob")]
        # Verbose: its log lists the requests.
        server = LocalServer(self, self.folder, social_files, options=["--verbose"])
        homes = {}
        for name, me, friend in (("ann", ann_id, bob_id), ("bob", bob_id, ann_id)):
            homes[name] = self.home(name, server.settings, {
                "me": {"id": me, "name": name.title()},
                "friends": [{"id": friend, "name": "friend", "installed": True, "devices": ["iPhone"]}]})
        ann = self.move_to_the_social_network(homes["ann"])
        ann.quit()
        before_bob = len(server.requests())
        bob = self.move_to_the_social_network(homes["bob"])
        bob.ask("wait label Ann")
        bob.ask("wait idle")
        # The weekly ranking holds both, each with the picture the server names.
        self.assertEqual([label for label in bob.labels() if label in ("Ann", "Bob")], ["Bob", "Ann"])
        shot = os.path.join(self.folder, "bob.png")
        bob.ask("shot " + shot)
        ann_seq, bob_seq = [row[0] for row in server.rows("SELECT seq FROM member ORDER BY social_id")]
        for row, seq in ((FIRST_ROW_PHOTO, bob_seq), (SECOND_ROW_PHOTO, ann_seq)):
            self.assertColour(pixel(shot, *row), picture_colour(seq), "the picture of member %d" % seq)
        self.assertPicturesFetched(server, before_bob, (ann_seq, bob_seq), "Bob's start and log-in")
        self.press_until(bob, "click %d %d" % SEND_LIFE_TO_SECOND_ROW,
                         lambda: server.rows("SELECT COUNT(*) FROM mail")[0][0] > 0, "the life sent to Ann")
        bob.ask("wait idle")
        bob.quit()
        before_ann = len(server.requests())
        ann = self.start(homes["ann"])
        self.close_popups_over_the_lobby(ann)
        self.press_until(ann, "click %d %d" % MAILBOX, lambda: "Sent you a life!" in ann.labels(), "the mailbox")
        ann.ask("wait idle")
        self.assertIn("Bob", ann.labels())
        # Her own picture was kept at her log-in; Bob's shows in the ranking and the mailbox.
        self.assertPicturesFetched(server, before_ann, (bob_seq,), "Ann's second start and her mailbox")
        ann.ask("tap Accept&Send")
        ann.ask("wait label Already Sent")
        ann.ask("wait idle")
        self.assertEqual(ann.me()["lives"], 6)
        self.assertEqual(server.rows("SELECT life_count FROM member WHERE seq = ?", ann_seq), [(6,)])
        self.assertEqual(server.rows("SELECT from_member, to_member, accepted_ms IS NOT NULL FROM mail ORDER BY seq"),
                         [(bob_seq, ann_seq, 1), (ann_seq, bob_seq, 0)], "accepted, and a life sent back")
        ann.quit()


    def test_two_players_on_one_server_are_each_credited_for_every_gem_pack(self):
        """Two data homes, each a guest of its own, buy the $0.99 gem pack
        against one server: Bob twice, then Ann twice. The server credits a
        store transaction once and to one member only, so every pack must come
        with an id of its own."""
        server = LocalServer(self, self.folder)
        seqs = {}
        for name in ("bob", "ann"):
            game = self.start(self.home(name, server.settings))
            self.close_popups_over_the_lobby(game)
            seqs[name] = seq = game.me()["memberSeq"]
            game.ask("tap 30")  # the gem button, under the gems
            game.ask("wait top %d" % GEM_SHOP)
            for bought in (1, 2):
                game.ask("tap $0.99")
                game.ask("wait idle")
                self.assertNotIn(CONNECTION_FAIL, game.screens(), "%s's pack %d was refused" % (name, bought))
                self.assertEqual(game.me()["gems"], 30 + 10 * bought, "%s's pack %d" % (name, bought))
                self.assertEqual(server.rows("SELECT gem FROM member WHERE seq = ?", seq), [(30 + 10 * bought,)])
            told = [line for line in game.output if line.rstrip().endswith(": Your purchase was successful.")]
            self.assertEqual(len(told), 2, "each purchase is told once")
            game.quit()
        self.assertEqual(server.rows("SELECT member_seq, product_id, amount FROM purchase ORDER BY rowid"),
                         [(seqs["bob"], "runner.gems.10", 10)] * 2 + [(seqs["ann"], "runner.gems.10", 10)] * 2)
        self.assertEqual(server.rows("SELECT COUNT(DISTINCT transaction_id) FROM purchase"), [(4,)])


    def test_a_guest_who_started_offline_logs_in_from_the_ranking_board(self):
        with socket.socket() as probe:
            probe.bind(("127.0.0.1", 0))
            port = probe.getsockname()[1]
        home = self.home("player", "game_server_url = http://127.0.0.1:%d/\n" % port)
        # No server answers: the start-up's connection-fail popup leads to offline play.
        game = Game(self, home)
        self.dismiss_connection_fail(game)
        game.ask("wait label Log in to see how you rank among your friends.")

        server = LocalServer(self, self.folder, port=port)
        game.ask("tap Log in")
        game.ask("wait label Keep your progress")
        self.close_popups_over_the_lobby(game)
        me = game.me()
        self.assertEqual((me["loginType"], me["coins"]), (GUEST, 20000))
        game.ask("wait label 20,000")
        game.ask("wait label Guest %d" % me["memberSeq"])
        shot = os.path.join(self.folder, "lobby.png")
        game.ask("shot " + shot)
        self.assertColour(pixel(shot, *PLAY_BUTTON), PLAY_ORANGE, "the lobby's Play button")
        self.assertEqual(server.rows("SELECT seq, kind FROM member"), [(me["memberSeq"], "G")])
        game.quit()


if __name__ == "__main__":
    unittest.main()
