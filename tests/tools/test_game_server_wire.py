"""The game server's wire format (tools/game_server_wire.py), which the local
game server and the test peer both speak: the request body, the envelope and
the push host's form, read and written, also through its command line. The
game's own bytes are checked against it by tests/game/net."""

import json
import os
import subprocess
import sys
import tempfile
import unittest
from unittest import mock

TOOLS = os.environ.get("GAME_SERVER_TOOLS_DIR",
                       os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
sys.path.insert(0, TOOLS)
os.environ.pop("RUNNER_PAYLOAD_KEY", None)

import game_server_wire as wire  # noqa: E402
import payload_cipher  # noqa: E402

OTHER_KEY = b"Another-Payload-Key-12345"


def setUpModule():
    # An empty data home of the tests' own, which goes with them: no
    # settings.ini gives a key.
    home = tempfile.TemporaryDirectory(prefix="game-server-wire-home-")
    unittest.addModuleCleanup(home.cleanup)
    environment = mock.patch.dict(os.environ, RUNNER_DATA_DIR=home.name)
    environment.start()
    unittest.addModuleCleanup(environment.stop)


class RequestBodyTest(unittest.TestCase):
    def test_a_body_reads_back_as_its_parameters_under_its_key(self):
        for params in ({}, {"pid": "check/serverTime.vq", "memberSeq": "4711"}, {"nickName": "Kim \u00e9\u4e2d"},
                       {"friendList": [{"friendId": "m-1"}], "cc": "KR"}):
            for key in (None, OTHER_KEY):
                with self.subTest(params=params, key=key):
                    body = wire.request_body(params, key)
                    self.assertTrue(body.startswith(b"isEncryptedData=1&data="))
                    self.assertTrue(body.endswith(b" \x00"))
                    self.assertNotIn(b"memberSeq", body, "the parameters went in the clear")
                    self.assertEqual(wire.read_request(body, key), (params, json.dumps(params)))

    def test_a_body_out_of_the_form_is_refused_saying_why(self):
        good = wire.request_body({"memberSeq": "1"})
        data = good[len(wire.BODY_PREFIX):-2]
        cases = [
            ("another prefix", b"data=" + data + b" \x00", "does not begin with isEncryptedData=1&data="),
            ("no space and NUL", good[:-2], "does not end with a space and a NUL"),
            ("a NUL without the space", good[:-2] + b"\x00", "does not end with a space and a NUL"),
            ("the space without the NUL", good[:-1], "does not end with a space and a NUL"),
            ("no data", wire.BODY_PREFIX + b" \x00", "not URL-safe base64"),
            ("a stray byte", wire.BODY_PREFIX + data[:4] + b"%" + data[4:] + b" \x00", "not URL-safe base64"),
            ("the plain JSON", wire.BODY_PREFIX + b'{"a": "1"} \x00', "not URL-safe base64"),
            ("another key", wire.request_body({"memberSeq": "1"}, OTHER_KEY), "does not decipher to JSON"),
            ("a list", wire.request_body([1, 2]), "not a JSON object"),
        ]
        for name, body, why in cases:
            with self.subTest(name), self.assertRaises(wire.BadForm) as refusal:
                wire.read_request(body)
            self.assertIn(why, str(refusal.exception), name)


class EnvelopeTest(unittest.TestCase):
    def test_the_envelope_carries_the_code_the_message_and_the_enciphered_payload(self):
        payload = {"coin": "30", "items": ["1", "2"], "name": "Kim \u00e9"}
        for code in (200, "200", 312):
            with self.subTest(code=code):
                answer = json.loads(wire.envelope(code, "COMPLETE", wire.enciphered(payload)))
                self.assertEqual(set(answer), {"responseCode", "responseMessage", "responseData"})
                self.assertEqual((answer["responseCode"], answer["responseMessage"]), (code, "COMPLETE"))
                self.assertNotEqual(answer["responseData"][:1], "{", "the payload travels enciphered")
                self.assertEqual(json.loads(payload_cipher.decrypt(answer["responseData"])), payload)
        self.assertEqual(json.loads(wire.envelope(500, "X", "{}", omit=["responseMessage"])),
                         {"responseCode": 500, "responseData": "{}"})


class PushFormTest(unittest.TestCase):
    def test_the_push_form_reads_as_its_pairs_in_order(self):
        self.assertEqual(wire.read_push_form(b"M=42&N=KR&TOKEN=a%26b%3Dc%20d%2B%C3%A9&empty="),
                         [["M", "42"], ["N", "KR"], ["TOKEN", "a&b=c d+\u00e9"], ["empty", ""]])
        self.assertEqual(wire.read_push_form(b""), [])
        for body in (b"M=42&TOKEN", b"M=\xc3\xa9"):
            with self.subTest(body), self.assertRaises(wire.BadForm):
                wire.read_push_form(body)


class CommandLineTest(unittest.TestCase):
    def run_wire(self, arguments, stdin):
        return subprocess.run([sys.executable, os.path.join(TOOLS, "game_server_wire.py")] + arguments, input=stdin,
                              capture_output=True, check=False, timeout=60)

    def test_the_command_reads_a_body_and_writes_an_envelope(self):
        params = {"pid": "game/beforePlay.vq", "nickName": "\u00e9"}
        read = self.run_wire(["read-request"], wire.request_body(params))
        self.assertEqual((read.returncode, json.loads(read.stdout)), (0, params), read.stderr)
        refused = self.run_wire(["read-request"], wire.request_body(params)[:-1])
        self.assertEqual((refused.returncode, refused.stdout), (1, b""))
        self.assertIn(b"does not end with a space and a NUL", refused.stderr)

        written = self.run_wire(["envelope", "312", "RECEIPT_USED"], json.dumps(params).encode("utf-8"))
        self.assertEqual(written.returncode, 0, written.stderr)
        answer = json.loads(written.stdout)
        self.assertEqual((answer["responseCode"], answer["responseMessage"]), (312, "RECEIPT_USED"))
        self.assertEqual(json.loads(payload_cipher.decrypt(answer["responseData"])), params)
        self.assertEqual(self.run_wire(["envelope", "many", "X"], b"{}").returncode, 2)


if __name__ == "__main__":
    unittest.main()
