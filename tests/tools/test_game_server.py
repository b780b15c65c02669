"""The local game server's own tests: its answers to a table of requests, the
cipher round trip over HTTP, and one transaction per request."""

import base64
import contextlib
import hashlib
import hmac
import http.client
import io
import json
import logging
import os
import socket
import sqlite3
import struct
import sys
import tempfile
import threading
import time
import unittest
import unittest.mock
import urllib.error
import urllib.request
from unittest import mock

TOOLS = os.environ.get("GAME_SERVER_TOOLS_DIR",
                       os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
sys.path.insert(0, TOOLS)
os.environ.pop("RUNNER_PAYLOAD_KEY", None)
os.environ.pop("RUNNER_STORE_RECEIPT_KEY", None)

import game_server  # noqa: E402
import payload_cipher  # noqa: E402
from game_server_wire import request_body as body_of  # noqa: E402
from gameserver import handlers, rules, social, transport  # noqa: E402

WEEK = rules.WEEK_MILLIS
# A Wednesday noon, well inside a tournament week.
START = rules.week_start_ms(2900) + 2 * 24 * 3600 * 1000 + 12 * 3600 * 1000


def setUpModule():
    # An empty data home of the tests' own, which goes with them: no
    # settings.ini gives a key.
    home = tempfile.TemporaryDirectory(prefix="game-server-home-")
    unittest.addModuleCleanup(home.cleanup)
    environment = mock.patch.dict(os.environ, RUNNER_DATA_DIR=home.name)
    environment.start()
    unittest.addModuleCleanup(environment.stop)


class SteppedClock:
    def __init__(self, now_ms):
        self.now = now_ms

    def now_ms(self):
        return self.now


def receipt(transaction, product, date="1700000000000", key=rules.DEFAULT_RECEIPT_KEY):
    signature = hmac.new(key.encode(), ("%s\n%s\n%s" % (transaction, product, date)).encode(),
                         hashlib.sha256).hexdigest()
    text = json.dumps({"transactionId": transaction, "productId": product, "purchaseDate": date,
                       "signature": signature}, separators=(",", ":"))
    return base64.b64encode(text.encode()).decode("ascii")


class LogLines(logging.Handler):
    """The messages logged to it, and a condition that is told of each."""

    def __init__(self):
        super().__init__()
        self.lines = []
        self.arrived = threading.Condition()

    def emit(self, record):
        with self.arrived:
            self.lines.append(record.getMessage())
            self.arrived.notify_all()


class GameServerTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.db_path = os.path.join(self.folder.name, "state.sqlite")
        self.clock = SteppedClock(START)
        social = []
        for me, friends in (("100000000000001", ["100000000000002"]), ("100000000000002", [])):
            path = os.path.join(self.folder.name, me + ".json")
            with open(path, "w", encoding="utf-8") as out:
                json.dump({"me": {"id": me, "name": "Ann" if me.endswith("1") else "Bob"},
                           "friends": [{"id": other, "name": "?"} for other in friends]}, out)
            social.append(path)
        self.server = game_server.make_server(self.db_path, 0, social, None, self.clock)

    def tearDown(self):
        self.server.server_close()
        self.server.store.close()
        self.folder.cleanup()

    def call(self, path, **params):
        """The envelope's code, message and payload, as the game would read them."""
        return self.server.answer_game(path, body_of({k: str(v) for k, v in params.items()}))

    def ok(self, path, **params):
        code, message, data = self.call(path, **params)
        self.assertEqual((code, message), (200, "COMPLETE"), path)
        return data

    def rows(self, query, *args):
        with sqlite3.connect(self.db_path) as db:
            return db.execute(query, args).fetchall()

    def guest(self, device="device-1"):
        return int(self.ok("member/guestDefaultUserInfo.vq", deviceId=device, memberSeq=0)["memberSeq"])

    def social(self, social_id):
        return int(self.ok("member/defaultUserInfo.vq", fbUid=social_id, accessToken="t")["memberSeq"])

    def test_bad_requests_get_the_envelopes_codes_and_change_nothing(self):
        seq = self.guest()
        before = self.rows("SELECT * FROM member")
        wrong_key = body_of({"memberSeq": str(seq)}, b"Another-Payload-Key-12345")
        cases = [
            ("not the game's form", "shop/stuffList.vq", b"data=abc", 400, "BAD_REQUEST"),
            ("not base64", "shop/stuffList.vq", b"isEncryptedData=1&data=%%% \x00", 400, "BAD_REQUEST"),
            ("no space and NUL at the end", "shop/stuffList.vq", body_of({})[:-2], 400, "BAD_REQUEST"),
            ("wrong cipher", "member/myInventoryItem.vq", wrong_key, 400, "BAD_REQUEST"),
            ("a list, not an object", "shop/stuffList.vq", body_of([1, 2]), 400, "BAD_REQUEST"),
            ("unknown path", "member/nothing.vq", body_of({}), 404, "UNKNOWN_PATH"),
            ("unknown member", "member/myInventoryItem.vq", body_of({"memberSeq": "999"}), 401, "UNKNOWN_MEMBER"),
            ("no member", "game/myMailList.vq", body_of({}), 400, "MISSING_PARAMETER memberSeq"),
            ("not a number", "shop/buyStuff.vq", body_of({"memberSeq": str(seq), "stuffSeq": "4x", "price": "1"}),
             400, "BAD_PARAMETER stuffSeq"),
            ("cannot afford", "shop/buyStuff.vq", body_of({"memberSeq": str(seq), "stuffSeq": "112", "price": "450"}),
             400, "NOT_ENOUGH_MONEY"),
            ("not the catalogue's price", "shop/buyStuff.vq",
             body_of({"memberSeq": str(seq), "stuffSeq": "2", "price": "1"}), 400, "NOT_ENOUGH_MONEY"),
            ("owned already", "shop/buyStuff.vq", body_of({"memberSeq": str(seq), "stuffSeq": "1", "price": "0"}),
             400, "ALREADY_OWNED"),
            ("a forged receipt", "shop/buyCashItem.vq",
             body_of({"memberSeq": str(seq), "receipt": receipt("7", "runner.gems.10", key="other")}), 312,
             "INVALID_RECEIPT"),
            ("an unknown life key", "game/afterPlay.vq",
             body_of({"memberSeq": str(seq), "lifeKey": "nope", "score": "1", "earnedCoin": "1", "earnedExp": "1",
                      "playTime": "1"}), 400, "UNKNOWN_LIFE_KEY"),
            ("a reward of no known origin", "reward/giveMeGemRequest.vq",
             body_of({"memberSeq": str(seq), "amount": "1000", "fromWhere": "myself"}), 400, "UNKNOWN_REWARD"),
            # The catalogue's word: 405 is off sale; boosts are paid by the run that uses them.
            ("an item off sale", "shop/buyStuff.vq", body_of({"memberSeq": str(seq), "stuffSeq": "405", "price": "200"}),
             400, "NOT_FOR_SALE"),
            ("a boost", "shop/buyStuff.vq", body_of({"memberSeq": str(seq), "stuffSeq": "201", "price": "400"}),
             400, "NOT_FOR_SALE"),
        ]
        # Numbers past the 32-bit fields, whatever the path.
        run = {"memberSeq": str(seq), "lifeKey": "nope", "score": "1", "earnedCoin": "1", "earnedExp": "1",
               "playTime": "1"}
        for name in ("score", "earnedCoin", "earnedExp"):
            for value in (str(2 ** 31), "-1", "99999999999"):
                cases.append(("%s %s" % (name, value), "game/afterPlay.vq", body_of(dict(run, **{name: value})), 400,
                              "BAD_PARAMETER " + name))
        for value in (str(2 ** 31), "-1", "lots"):
            cases.append(("a reward of %s" % value, "reward/giveMeCoinRequest.vq",
                          body_of({"memberSeq": str(seq), "amount": value, "fromWhere": "AdColony - Coin Shop"}), 400,
                          "BAD_PARAMETER amount"))
        # Social ids: 1 to 64 ASCII letters, digits, '_', '.' or '-'.
        for social_id in ("", "a b", "../../member", "x" * 65, "caf\u00e9", "100000000000001\n"):
            cases += [("social id %r" % social_id, "member/defaultUserInfo.vq", body_of({"fbUid": social_id}), 400,
                       "BAD_PARAMETER fbUid"),
                      ("messenger id %r" % social_id, "member/initMember.vq", body_of({"messengerId": social_id}), 400,
                       "BAD_PARAMETER messengerId"),
                      ("checked social id %r" % social_id, "member/migrationCheck.vq",
                       body_of({"memberSeq": str(seq), "socialUid": social_id, "socialType": "F"}), 400,
                       "BAD_PARAMETER socialUid"),
                      ("moved to social id %r" % social_id, "member/migrationToFacebook.vq",
                       body_of({"memberSeq": str(seq), "disableMemberSeq": "0", "fbUid": social_id}), 400,
                       "BAD_PARAMETER fbUid"),
                      ("friend id %r" % social_id, "member/friendInfo.vq",
                       body_of({"memberSeq": str(seq), "friendList": [{"friendId": "m-1"}, {"friendId": social_id}]}),
                       400, "BAD_PARAMETER friendId")]
        for name, path, body, code, message in cases:
            with self.subTest(name):
                self.assertEqual(self.server.answer_game(path, body)[:2], (code, message))
        self.assertEqual(self.rows("SELECT * FROM member"), before)
        # The longest id of the format is one.
        self.social("A-z_0.9" + "x" * 57)

    def test_a_new_guest_and_the_catalogues(self):
        record = self.ok("member/guestDefaultUserInfo.vq", deviceId="device-1", memberSeq=0)
        self.assertEqual({k: record[k] for k in ("lv", "exp", "coin", "gem", "lifeCount", "currentScore")},
                         {"lv": "1", "exp": "0", "coin": "20000", "gem": "30", "lifeCount": "5",
                          "currentScore": "0"})
        self.assertTrue(all(isinstance(value, str) for value in record.values()))
        self.assertEqual(record["picture"], self.server.context.base_url + "picture/%s.png" % record["memberSeq"])
        # The same device, or the member number it keeps, finds the same account.
        self.assertEqual(self.guest(), int(record["memberSeq"]))
        again = self.ok("member/guestDefaultUserInfo.vq", deviceId="other", memberSeq=record["memberSeq"])
        self.assertEqual(again["memberSeq"], record["memberSeq"])
        self.assertEqual(self.ok("member/myInventoryItem.vq", memberSeq=record["memberSeq"]),
                         {"inventoryItemList": ["1", "101"]})
        stuff = {item["seq"]: item for item in self.ok("shop/stuffList.vq")["stuffList"]}
        self.assertEqual(stuff["402"], {"seq": "402", "stuffType": "I", "buyType": "2", "price": "30",
                                        "slotPriority": "2", "qty": "3300", "stuffStatus": "1"})
        packs = self.ok("shop/cashItemList.vq")["cashItemList"]
        self.assertIn({"seq": "701", "productId": "runner.gems.10", "cashPrice": "0.99", "imgTag": "gem_701_shop.png",
                       "itemType": "G", "slotPriority": "1"}, packs)
        self.assertEqual(self.ok("shop/gpCashItemList.vq")["cashItemList"], packs)

    def test_buying_with_coins_and_gems(self):
        seq = self.guest()
        self.assertEqual(self.ok("shop/buyStuff.vq", memberSeq=seq, stuffSeq=402, price=30),
                         {"remainderGem": "0", "remainderCoin": "23300"})
        self.assertEqual(self.ok("shop/buyStuff.vq", memberSeq=seq, stuffSeq=2, price=3000)["remainderCoin"], "20300")
        self.ok("shop/buyStuff.vq", memberSeq=seq, stuffSeq=102, price=2000)
        self.assertEqual(self.ok("member/myInventoryItem.vq", memberSeq=seq)["inventoryItemList"],
                         ["1", "2", "101", "102"])
        self.ok("shop/buyStuff.vq", memberSeq=seq, stuffSeq=301, price=900)
        self.assertEqual(self.rows("SELECT coin, gem, life_count FROM member WHERE seq = ?", seq), [(17400, 0, 6)])
        # What the catalogue does not sell stays unsold, however full the wallet.
        with sqlite3.connect(self.db_path) as db:
            db.execute("UPDATE member SET gem = 1000 WHERE seq = ?", (seq,))
        for stuff, price in ((405, 200), (201, 400), (208, 1100)):
            self.assertEqual(self.call("shop/buyStuff.vq", memberSeq=seq, stuffSeq=stuff, price=price)[:2],
                             (400, "NOT_FOR_SALE"), stuff)
        self.assertEqual(self.rows("SELECT coin, gem, life_count FROM member WHERE seq = ?", seq), [(17400, 1000, 6)])
        self.assertEqual(self.ok("member/myInventoryItem.vq", memberSeq=seq)["inventoryItemList"],
                         ["1", "2", "101", "102"])

    def test_a_change_that_would_carry_a_count_past_its_32_bit_field_is_refused_and_changes_nothing(self):
        seq = self.guest()
        top = rules.INT32_MAX

        def set_member(**fields):
            with sqlite3.connect(self.db_path) as db:
                db.execute("UPDATE member SET %s WHERE seq = ?" % ", ".join("%s = ?" % k for k in fields),
                           list(fields.values()) + [seq])

        def run(**result):
            key = self.ok("game/beforePlay.vq", memberSeq=seq, characterSeq=1, petSeq=101)["lifeKey"]
            return dict(dict(memberSeq=seq, lifeKey=key, score=1, earnedCoin=0, earnedExp=0, playTime=1), **result)

        cases = [
            ("a run's coins", dict(coin=top - 10), "game/afterPlay.vq", lambda: run(earnedCoin=11), dict(earnedCoin=10)),
            ("a run's experience", dict(exp=top - 10), "game/afterPlay.vq", lambda: run(earnedExp=11),
             dict(earnedExp=10)),
            ("a coin pack", dict(coin=top - 1000 + 1, gem=30), "shop/buyStuff.vq",
             lambda: dict(memberSeq=seq, stuffSeq=401, price=10), None),
            ("a life pack", dict(life_count=top - 4, coin=20000), "shop/buyStuff.vq",
             lambda: dict(memberSeq=seq, stuffSeq=302, price=5), None),
            ("a video's coins", dict(coin=top - 19), "reward/giveMeCoinRequest.vq",
             lambda: dict(memberSeq=seq, amount=20, fromWhere="AdColony - Coin Shop"), None),
            ("a receipt's gems", dict(gem=top - 9), "shop/buyCashItem.vq",
             lambda: dict(memberSeq=seq, cashItemSeq=701, receipt=receipt("2001", "runner.gems.10")), None),
        ]
        start = dict(lv=1, exp=0, coin=20000, gem=30, life_count=5)
        for name, fields, path, params, fitting in cases:
            with self.subTest(name):
                set_member(**dict(start, **fields))
                request = params()
                before = self.rows("SELECT * FROM member WHERE seq = ?", seq)
                self.assertEqual(self.call(path, **request)[:2], (400, "OUT_OF_RANGE"))
                self.assertEqual(self.rows("SELECT * FROM member WHERE seq = ?", seq), before)
                if fitting is not None:
                    # Up to the field's end is credited, and the run is credited once.
                    self.ok(path, **dict(request, **fitting))
                    self.assertIn(top, self.rows("SELECT coin, exp FROM member WHERE seq = ?", seq)[0])
        self.assertEqual(self.rows("SELECT COUNT(*) FROM purchase"), [(0,)])

    def test_receipts_are_credited_once_per_transaction(self):
        ann, bob = self.guest("a"), self.guest("b")
        paid = receipt("1001", "runner.gems.55")
        self.assertEqual(self.ok("shop/buyCashItem.vq", memberSeq=ann, cashItemSeq=702, receipt=paid),
                         {"resultAmount": "85", "itemType": "G"})
        # Sent again (its answer was lost): the same answer, no second credit.
        self.assertEqual(self.ok("shop/buyCashItem.vq", memberSeq=ann, cashItemSeq=702, receipt=paid)["resultAmount"],
                         "85")
        self.assertEqual(self.call("shop/buyCashItem.vq", memberSeq=bob, cashItemSeq=702, receipt=paid)[:2],
                         (312, "RECEIPT_USED"))
        self.assertEqual(self.call("shop/buyCashItem.vq", memberSeq=ann, cashItemSeq=601, receipt=paid)[:2],
                         (312, "INVALID_RECEIPT"))
        self.assertEqual(self.ok("shop/buyGpCashItem.vq", memberSeq=bob, signedData=receipt("1002", "runner.coins.5000"),
                                 signature="")["resultAmount"], "25000")
        self.assertEqual(self.rows("SELECT transaction_id, member_seq FROM purchase ORDER BY 1"),
                         [("1001", ann), ("1002", bob)])

    def test_a_run_costs_a_life_and_its_result_is_credited_once(self):
        seq = self.guest()
        started = self.ok("game/beforePlay.vq", memberSeq=seq, characterSeq=1, petSeq=101, magicItem1Seq=201,
                          magicItem2Seq=0, magicItem3Seq=0)
        self.assertEqual((started["lifeCount"], started["remainderCoin"]), ("4", "19600"))
        result = dict(memberSeq=seq, lifeKey=started["lifeKey"], score=5000, earnedCoin=120, earnedExp=700,
                      playTime="61.5")
        self.assertEqual(self.ok("game/afterPlay.vq", **result), {"lv": "3", "exp": "700"})
        self.assertEqual(self.call("game/afterPlay.vq", **result)[:2], (304, "ALREADY_CREDITED"))
        # Levels 2 and 3 gave their coins: 100 + 200 ... as the level table says.
        self.assertEqual(self.rows("SELECT coin, lv, exp, all_time_high, last_magic1 FROM member WHERE seq = ?", seq),
                         [(19600 + 120 + 200 + 300, 3, 700, 5000, 201)])
        record = self.ok("member/guestDefaultUserInfo.vq", deviceId="device-1", memberSeq=seq)
        self.assertEqual(record["currentScore"], "5000")
        self.assertEqual(self.call("game/beforePlay.vq", memberSeq=seq, characterSeq=3, petSeq=101)[:2],
                         (400, "NOT_OWNED"))

    def test_lives_come_back_one_every_480_seconds_up_to_five(self):
        seq = self.guest()
        for _ in range(5):
            self.ok("game/beforePlay.vq", memberSeq=seq, characterSeq=1, petSeq=101)
        self.assertEqual(self.call("game/beforePlay.vq", memberSeq=seq, characterSeq=1, petSeq=101)[:2],
                         (400, "NO_LIFE"))
        for seconds, lives in ((479, "0"), (1, "1"), (480 * 3, "4"), (480 * 10, "5")):
            self.clock.now += seconds * 1000
            record = self.ok("member/guestDefaultUserInfo.vq", deviceId="device-1", memberSeq=seq)
            self.assertEqual(record["lifeCount"], lives, seconds)

    def test_friends_share_lives_the_mailbox_and_the_weekly_ranking(self):
        ann, bob = self.social("100000000000001"), self.social("100000000000002")
        self.assertEqual([friend["memberSeq"] for friend in self.ok("member/friendList.vq", memberSeq=bob)["friendList"]],
                         [str(ann)])
        friend = self.ok("member/friendList.vq", memberSeq=ann)["friendList"][0]
        self.assertEqual((friend["nickName"], friend["platformType"], friend["socialId"]),
                         ("Bob", "F", "100000000000002"))
        self.assertEqual(self.ok("member/myFacebookFriendIds.vq", memberSeq=ann, requestType=0),
                         {"ids": [{"memberSeq": str(bob), "memberFbUid": "100000000000002"}]})

        self.ok("game/sendLife.vq", memberSeq=bob, fromMemberSeq=bob, toMemberSeq=ann, requestId="r1")
        self.assertEqual(self.call("game/sendLife.vq", memberSeq=bob, fromMemberSeq=bob, toMemberSeq=ann,
                                   requestId="r2")[:2], (400, "TOO_SOON"))
        self.assertEqual(self.call("game/sendLife.vq", memberSeq=bob, fromMemberSeq=ann, toMemberSeq=bob,
                                   requestId="r3")[:2], (400, "NOT_YOUR_LIFE"))
        mails = self.ok("game/myMailList.vq", memberSeq=ann)["mailList"]
        self.assertEqual([(mail["fromMemberSeq"], mail["messageType"], mail["requestId"]) for mail in mails],
                         [(str(bob), "1", "r1")])
        self.assertEqual(self.ok("member/defaultUserInfo.vq", fbUid="100000000000001")["mailBoxCount"], "1")
        self.assertEqual(self.call("game/acceptLife.vq", memberSeq=bob, mailBoxSeq=mails[0]["seq"])[:2],
                         (400, "UNKNOWN_MAIL"))
        self.assertEqual(self.ok("game/acceptLife.vq", memberSeq=ann, mailBoxSeq=mails[0]["seq"])["lifeCount"], "6")
        self.assertEqual(self.call("game/acceptLife.vq", memberSeq=ann, mailBoxSeq=mails[0]["seq"])[:2],
                         (400, "UNKNOWN_MAIL"))
        self.assertEqual(self.ok("game/myMailList.vq", memberSeq=ann), {"mailList": []})
        self.clock.now += 3600 * 1000
        self.ok("game/sendLife.vq", memberSeq=bob, fromMemberSeq=bob, toMemberSeq=ann, requestId="r4")

        for seq, score in ((ann, 700), (bob, 900)):
            key = self.ok("game/beforePlay.vq", memberSeq=seq, characterSeq=1, petSeq=101)["lifeKey"]
            self.ok("game/afterPlay.vq", memberSeq=seq, lifeKey=key, score=score, earnedCoin=0, earnedExp=0,
                    playTime=10)
        ranking = {f["memberSeq"]: f["currentScore"] for f in self.ok("member/friendList.vq", memberSeq=ann)["friendList"]}
        self.assertEqual(ranking, {str(bob): "900"})
        self.assertEqual(self.ok("member/lastWeekWiner.vq", memberSeq=ann), {"lastWeekWinerList": []})

        # The week ends: this week's scores start again at 0, and they are last week's winners.
        time = self.ok("check/serverTime.vq")
        self.clock.now = int(time["nextResetTime"])
        self.assertEqual(int(self.ok("check/serverTime.vq")["nextResetTime"]), self.clock.now + WEEK)
        self.assertEqual(self.ok("member/defaultUserInfo.vq", fbUid="100000000000001")["currentScore"], "0")
        winners = self.ok("member/lastWeekWiner.vq", memberSeq=ann)["lastWeekWinerList"]
        self.assertEqual([(w["ranking"], w["nick_name"], w["score"], w["memberSeq"]) for w in winners],
                         [("1", "Bob", "900", str(bob)), ("2", "Ann", "700", str(ann))])

    def test_a_guest_moves_to_the_social_network_and_conflicts_are_refused(self):
        guest = self.guest()
        check = self.ok("member/migrationCheck.vq", memberSeq=guest, socialUid="100000000000001", socialType="F")
        self.assertEqual(check, {})
        moved = self.ok("member/migrationToFacebook.vq", memberSeq=guest, disableMemberSeq=0,
                        fbUid="100000000000001", accessToken="t")
        self.assertEqual((moved["memberSeq"], moved["nickName"]), (str(guest), "Ann"))
        self.assertEqual(self.social("100000000000001"), guest)

        # A second guest whose social account has a game account: one of the two is retired.
        other = self.guest("device-2")
        self.assertEqual(self.ok("member/migrationCheck.vq", memberSeq=other, socialUid="100000000000001",
                                 socialType="F")["memberSeq"], str(guest))
        third = self.guest("device-3")
        self.assertEqual(self.call("member/migrationToFacebook.vq", memberSeq=other, disableMemberSeq=third,
                                   fbUid="100000000000001")[:2], (409, "LOGIN_CONFLICT"))
        self.ok("member/migrationToFacebook.vq", memberSeq=other, disableMemberSeq=guest, fbUid="100000000000001")
        self.assertEqual(self.social("100000000000001"), other)
        self.assertEqual(self.call("member/myInventoryItem.vq", memberSeq=guest)[:2], (401, "UNKNOWN_MEMBER"))

    def test_social_files_leave_out_ids_outside_the_format(self):
        odd = os.path.join(self.folder.name, "odd.json")
        with open(odd, "w", encoding="utf-8") as out:
            json.dump({"me": {"id": "100000000000003", "name": "Cy"},
                       "friends": [{"id": "../../x", "name": "?"}, {"id": "a" * 65}, {"id": "100000000000001"}]}, out)
        nameless = os.path.join(self.folder.name, "nameless.json")
        with open(nameless, "w", encoding="utf-8") as out:
            json.dump({"me": {"id": "a b", "name": "Dee"}, "friends": [{"id": "100000000000002"}]}, out)
        graph = social.SocialGraph([odd, nameless])
        self.assertEqual(graph.friends_of("100000000000003"), {"100000000000001"})
        for left_out in ("../../x", "a" * 65, "a b"):
            self.assertEqual(graph.friends_of(left_out), set(), left_out)
        self.assertEqual(graph.friends_of("100000000000002"), set())
        self.assertIsNone(graph.name_of("a b"))
        self.assertEqual(len([p for p in graph.problems if p.startswith(odd)]), 2)
        self.assertEqual([p for p in graph.problems if p.startswith(nameless)],
                         [nameless + ": left out: no usable \"me\" id"])

    def test_one_transaction_per_request(self):
        seq = self.guest()

        def half_done(ctx, db, params):
            db.execute("UPDATE member SET coin = 0 WHERE seq = ?", (seq,))
            raise RuntimeError("the disk is gone")

        handlers.HANDLERS["test/halfDone.vq"] = half_done
        try:
            self.assertEqual(self.call("test/halfDone.vq", memberSeq=seq)[:2], (500, "SERVER_ERROR"))
        finally:
            del handlers.HANDLERS["test/halfDone.vq"]
        # A refusal after a change is rolled back as well: the life pack's lives are not kept.
        self.ok("shop/buyStuff.vq", memberSeq=seq, stuffSeq=402, price=30)
        self.assertEqual(self.call("shop/buyStuff.vq", memberSeq=seq, stuffSeq=302, price=5)[:2],
                         (400, "NOT_ENOUGH_MONEY"))
        self.assertEqual(self.rows("SELECT coin, gem, life_count FROM member WHERE seq = ?", seq), [(23300, 0, 5)])

    def test_over_http_the_cipher_the_notices_the_push_host_and_the_pictures(self):
        thread = threading.Thread(target=self.server.serve_forever, kwargs={"poll_interval": 0.05}, daemon=True)
        thread.start()
        base = self.server.context.base_url
        try:
            request = urllib.request.Request(base + "member/guestDefaultUserInfo.vq",
                                             data=body_of({"deviceId": "d", "memberSeq": "0"}))
            envelope = json.loads(urllib.request.urlopen(request, timeout=10).read())
            self.assertEqual((envelope["responseCode"], envelope["responseMessage"]), (200, "COMPLETE"))
            self.assertNotEqual(envelope["responseData"][:1], "{", "the payload travels enciphered")
            record = json.loads(payload_cipher.decrypt(envelope["responseData"]))
            self.assertEqual(record["coin"], "20000")

            version = json.loads(urllib.request.urlopen(base + "brask2_notice/version.json", timeout=10).read())
            self.assertEqual(version["mainVersion"], "1.32")
            self.assertEqual(json.loads(urllib.request.urlopen(base + "brask2_notice/mt.json", timeout=10).read()), {})
            picture = urllib.request.urlopen(record["picture"], timeout=10).read()
            self.assertEqual(picture[:8], b"\x89PNG\r\n\x1a\n")
            push = urllib.request.Request(base + "5.vq", data=b"M=%s&N=KR&TOKEN=abc&PID=5.vq" %
                                          record["memberSeq"].encode())
            self.assertEqual(urllib.request.urlopen(push, timeout=10).status, 200)
            self.assertEqual(self.rows("SELECT member_seq, country, token FROM push_registration"),
                             [(record["memberSeq"], "KR", "abc")])
        finally:
            self.server.shutdown()
            thread.join()


    def test_a_public_url_is_where_the_pictures_and_the_printed_lines_point(self):
        behind = game_server.make_server(os.path.join(self.folder.name, "behind.sqlite"), 0, (), None, self.clock,
                                         "http://127.0.0.1:9/")
        try:
            self.assertEqual(behind.context.base_url, "http://127.0.0.1:9/")
            record = behind.answer_game("member/guestDefaultUserInfo.vq",
                                        body_of({"deviceId": "d", "memberSeq": "0"}))[2]
            self.assertEqual(record["picture"], "http://127.0.0.1:9/picture/%s.png" % record["memberSeq"])
            self.assertIn("game_server_url = http://127.0.0.1:9/",
                          game_server.settings_lines(behind.context.base_url, None))
        finally:
            behind.server_close()
            behind.store.close()

    def test_a_kept_connection_is_answered_at_once_and_closed_once_idle_as_announced(self):
        logger = logging.getLogger("game_server")
        level = logger.level
        catcher = None
        logger.setLevel(logging.DEBUG)
        thread = threading.Thread(target=self.server.serve_forever, kwargs={"poll_interval": 0.05}, daemon=True)
        thread.start()
        port = self.server.server_address[1]
        try:
            # Without TCP_NODELAY every answer after the first few on a kept
            # connection waits about 40 ms for the client's delayed
            # acknowledgement; the fastest of several shows it gone.
            connection = http.client.HTTPConnection("127.0.0.1", port, timeout=30)
            took, sockets = [], set()
            for _ in range(8):
                started = time.monotonic()
                connection.request("GET", "/brask2_notice/version.json")
                answer = connection.getresponse()
                answer.read()
                took.append(time.monotonic() - started)
                sockets.add(connection.sock.getsockname())
                self.assertEqual(answer.getheader("Keep-Alive"), "timeout=%d" % transport.KEEP_ALIVE_SECONDS)
            connection.close()
            self.assertEqual(len(sockets), 1, "one kept connection")
            self.assertLess(min(took[3:]), 0.03, took)

            # An idle connection goes after the time the answers name, and
            # the log of a verbose server says so plainly, once.
            catcher = LogLines()
            logger.addHandler(catcher)
            with unittest.mock.patch.object(transport.RequestHandler, "timeout", 1):
                connection = http.client.HTTPConnection("127.0.0.1", port, timeout=30)
                connection.request("GET", "/brask2_notice/version.json")
                answer = connection.getresponse()
                answer.read()
                self.assertEqual(answer.getheader("Keep-Alive"), "timeout=1")
                idle_since = time.monotonic()
                client_port = connection.sock.getsockname()[1]
                self.assertEqual(connection.sock.recv(1), b"", "the server closed the idle connection")
                self.assertGreaterEqual(time.monotonic() - idle_since, 0.9)
                connection.close()
        finally:
            self.server.shutdown()
            thread.join()
            logger.removeHandler(catcher)
            logger.setLevel(level)
        self.assertEqual([line for line in catcher.lines if ":%d " % client_port in line],
                         ["127.0.0.1:%d no request for 1 s: its kept connection is closed, as the answers said"
                          % client_port], catcher.lines)
        self.assertFalse([line for line in catcher.lines if "timed out" in line.lower()], catcher.lines)

    def test_a_client_that_goes_away_early_is_one_line_of_the_log(self):
        catcher = LogLines()
        lines, arrived = catcher.lines, catcher.arrived
        logger = logging.getLogger("game_server")
        level = logger.level
        logger.setLevel(logging.INFO)
        logger.addHandler(catcher)
        thread = threading.Thread(target=self.server.serve_forever, kwargs={"poll_interval": 0.05}, daemon=True)
        port = self.server.server_address[1]
        reset = struct.pack("ii", 1, 0)
        # What each client sends before it goes; reset: it goes with a reset, not a close.
        clients = [
            ("half a body", b"POST /shop/stuffList.vq HTTP/1.1\r\nHost: h\r\nContent-Length: 100\r\n\r\nisEnc", False),
            ("half a header", b"POST /shop/stuffList.vq HTTP/1.1\r\nHost", True),
            ("no wait for the answer", b"GET /picture/1.png HTTP/1.1\r\nHost: h\r\n\r\n", True),
        ]
        errors = io.StringIO()
        try:
            with contextlib.redirect_stderr(errors):
                thread.start()
                ports = []
                for _, sent, with_reset in clients:
                    client = socket.create_connection(("127.0.0.1", port), timeout=10)
                    ports.append(client.getsockname()[1])
                    client.sendall(sent)
                    if with_reset:
                        client.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, reset)
                    client.close()
                with arrived:
                    told = arrived.wait_for(lambda: all(any(":%d " % p in line for line in lines) for p in ports),
                                            timeout=60)
        finally:
            self.server.shutdown()
            thread.join()
            logger.removeHandler(catcher)
            logger.setLevel(level)
        self.assertTrue(told, lines)
        for (name, _, _), client_port in zip(clients, ports):
            self.assertEqual(len([line for line in lines if ":%d " % client_port in line]), 1, (name, lines))
        self.assertNotIn("Traceback", errors.getvalue())

    def test_the_data_files_of_a_folder_are_listed_and_served_and_nothing_outside_it(self):
        files = os.path.join(self.folder.name, "files")
        os.makedirs(files)
        with open(os.path.join(files, "StageForLevel.vkj"), "wb") as out:
            out.write(b'{"1": {"stage": "1"}}')
        with open(os.path.join(self.folder.name, "secret.txt"), "w", encoding="utf-8") as out:
            out.write("not served")
        server = game_server.make_server(os.path.join(self.folder.name, "files.sqlite"), 0, (), files, self.clock)
        thread = threading.Thread(target=server.serve_forever, kwargs={"poll_interval": 0.05}, daemon=True)
        thread.start()
        base = server.context.base_url
        try:
            listing = json.loads(urllib.request.urlopen(base + "brask2_notice/mt.json", timeout=10).read())
            self.assertEqual(listing, {"StageForLevel": {"version": 1, "path": "StageForLevel.vkj"}})
            served = urllib.request.urlopen(base + "file/brask2/download/StageForLevel.vkj", timeout=10).read()
            self.assertEqual(served, b'{"1": {"stage": "1"}}')
            for outside in ("file/brask2/download/../secret.txt", "file/brask2/download/%2e%2e/secret.txt",
                            "file/brask2/download/"):
                with self.subTest(outside), self.assertRaises(urllib.error.HTTPError) as refused:
                    urllib.request.urlopen(base + outside, timeout=10)
                self.assertEqual(refused.exception.code, 404)
        finally:
            server.shutdown()
            thread.join()
            server.server_close()
            server.store.close()

if __name__ == "__main__":
    unittest.main()
