#!/usr/bin/env python3
"""A scripted game server for tests: HTTP/1.1 on 127.0.0.1 at a free port.

    python3 game_server_peer.py FOLDER

FOLDER is the peer's own scratch folder:
- FOLDER/port: written once the peer listens (the port and a newline).
- FOLDER/script.json: how to answer, read again whenever the file changes
  (write it whole and rename it into place).
- FOLDER/requests.jsonl: one JSON object a line for every request received,
  written before the answer goes out.

The payload key is read like the game reads it (RUNNER_PAYLOAD_KEY, else
settings.ini in RUNNER_DATA_DIR; see tools/payload_cipher.py), and the game
server's form is read and written by tools/game_server_wire.py, as the local
game server does.

Script:
    {"routes": {"/check/serverTime.vq": ANSWER or [ANSWER, ...]},
     "default": ANSWER}
A route with a list gives its answers in turn and repeats the last one. A path
without a route gets "default" (an envelope with code 200 and empty data
unless set). A changed script starts every list from its first answer again.

ANSWER:
    "kind":    "envelope" (default), "raw" or "close" (the connection is
               closed without an answer); further kinds live in ANSWER_KINDS
    "status":  the HTTP status (200)
    "delay":   seconds to wait before answering (0)
    "hold":    a name: the answer waits until the test releases it by
               creating FOLDER/released/NAME (GameServerPeer::release), or
               every name by creating FOLDER/released/*, so a test decides
               when a late answer comes
    "headers": extra response headers {name: value}
    "lose":    true: the answer is made, so whatever it changes (an account's
               sale) stays done, and then the connection is closed without
               sending any of it, as when an answer is lost on its way back
    "breakOffAfter": N: the answer's head and the first N bytes of its body
               go out, and then the connection is closed, or reset with
               "reset": true
    "headBreakOffAfter": TEXT: the answer's head goes out up to the end of
               the first TEXT in it (as "Content-Type: text/pl"), and then the
               connection is closed, or reset with "reset": true
  envelope (the game server's answer; the request must be in the game's form):
    "code":     the "responseCode" member as given: 200, "200", 312 ... (200)
    "message":  "responseMessage" ("COMPLETE")
    "data":     the payload object ({})
    "dataForm": "enciphered" (default), "plain" (its JSON text) or "object"
                (the object itself inside the envelope)
    "dataText": a text put as "responseData" unchanged (instead of "data")
    "omit":     names of envelope members to leave out
  raw:
    "body": a text, or "bodyBase64": bytes; "contentType" ("text/plain")
  noticeDocument (a notice server's version, server-state or notice document):
    "document": the JSON value sent as the body ({})
  pushForm (the push host's token registration):
    "body": the answer's text (""); the record gains "form", the decoded
    [key, value] pairs (null when the body is no form, with "formError")
  fileList (the file server's list of data files):
    "files": the list object ({"a": {"version": 3, "path": "default/A.vkj"}}),
    "form": "plain" (default) or "enciphered"
  table (a data table): "table": the object; "form": "plain" or "enciphered"
  levelFile (a binary level-design file): "format": "platform" (also the
    gondola file), "jelly" or "group"; "records": [...] with
      platform {"id", "allJellies", "layout", "aux", "jellyIds": [...]}
      jelly    {"id", "heights", "spare", "codes"}
      group    {"id", "spare", "entries": [[platformId, percent], ...]}
    "cut": bytes to drop from the end (0)
  picture: "format": "png" (RGBA, with alpha), "jpeg" (made by ImageMagick)
    or "broken" (a PNG signature and then no picture); "width", "height"
    (2 x 2), "rgba" ([255, 0, 0, 128]: one colour for every pixel)
  account (a player's account that the user paths change; kept by the peer
    from the first request until the script changes):
    "record": the account record's members ({}; "coin", "gem", "lifeCount"
      and "mailBoxCount" are counted as numbers), "mails": the mailbox
      entries [{"mailBoxSeq", "fromMemberSeq", ...}], "stuff": the catalogue
      {"<seq>": {"buyType": 1 coins or 2 gems, "price": N, "lives": the
      lives of a life pack (0), "coins": the coins of a coin pack (0), and for
      the catalogue's list "stuffType" (a type code, "C" by default),
      "slotPriority" (0), "qty" (0) and "stuffStatus" (1)}},
      "rewardAmounts": what a reward is worth by its "fromWhere" ({}: what
      was asked), "errors": calls that fail {"<path>": {"code": 500,
      "status": 200, "times": N (every call when absent)}}, answered without
      changing the account.
    The user-info paths answer the record, "shop/stuffList.vq" the catalogue
    under "stuffList", "shop/buyStuff.vq" sells an item of the catalogue at
    its price ("remainderCoin", "remainderGem"), the reward paths add the
    reward and answer it as "amount", "game/acceptLife.vq" takes the mail
    "mailBoxSeq" for a life, "game/myMailList.vq" answers the mails under
    "mailList"; a refused call gets "refusedCode" (400) with empty data, any
    other path an empty success. Routes name it per path, so other paths can
    answer otherwise.
  moduleHead (the module server's head revision): "head" -> {"HRV": head}
  moduleFileList (the module server's file list of the revision named by the
    query's "revision"): "revisions": {"4": [paths], ...} -> {"FLOC": paths}
    ([] for a revision not listed)
A kind's answer may read the request's path and query under "request".

A request record:
    {"index", "method", "path", "query", "headers" (lower-case names),
     "contentLength" (null without the header), "body" (URL-safe base64),
     "formError" ("" when the body is a good game-server form, or nothing was
     checked), "params" (the deciphered JSON text, or null)}
A request answered by an envelope must be a POST of exactly Content-Length
bytes in the game server's form (tools/game_server_wire.py: "isEncryptedData=1&data=",
enciphered JSON of an object, " " and a NUL). Otherwise its formError says why
and it is answered with HTTP 400.
"""

import base64
import json
import os
import socket
import struct
import subprocess
import sys
import threading
import time
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from urllib.parse import parse_qs, urlsplit

# The modules it imports live in the checkout, which stays clean.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
import game_server_wire  # noqa: E402
import payload_cipher  # noqa: E402
from gameserver.rules import png_rgba  # noqa: E402

import peer_lifeline  # noqa: E402  (beside this script)

class Script:
    """The answers by path, reloaded when the file changes."""

    def __init__(self, path):
        self._path = path
        self._lock = threading.Lock()
        self._stamp = None
        self._routes = {}
        self._default = {}
        self._served = {}

    def next_answer(self, path):
        with self._lock:
            self._reload()
            answers = self._routes.get(path)
            if answers is None:
                return dict(self._default)
            if isinstance(answers, dict):
                return dict(answers)
            if not answers:
                return dict(self._default)
            turn = self._served.get(path, 0)
            self._served[path] = turn + 1
            return dict(answers[min(turn, len(answers) - 1)])

    def stamp(self):
        """Which version of the script answers now."""
        with self._lock:
            return self._stamp

    def _reload(self):
        try:
            status = os.stat(self._path)
        except OSError:
            return
        stamp = (status.st_ino, status.st_mtime_ns, status.st_size)
        if stamp == self._stamp:
            return
        with open(self._path, encoding="utf-8") as source:
            script = json.load(source)
        self._stamp = stamp
        self._routes = script.get("routes", {})
        self._default = script.get("default", {})
        self._served = {}


class RequestLog:
    def __init__(self, path):
        self._path = path
        self._lock = threading.Lock()
        self._count = 0

    def add(self, record):
        with self._lock:
            record["index"] = self._count
            self._count += 1
            with open(self._path, "a", encoding="utf-8") as log:
                log.write(json.dumps(record) + "\n")


def check_game_form(method, length, body):
    """The deciphered parameters and "" for a good game-server request, else (None, why)."""
    if method != "POST":
        return None, "not a POST"
    if length is None:
        return None, "no Content-Length"
    try:
        _, text = game_server_wire.read_request(body)
    except game_server_wire.BadForm as refusal:
        return None, str(refusal)
    return text, ""


def envelope_body(answer):
    data = answer.get("data", {})
    form = answer.get("dataForm", "enciphered")
    if "dataText" in answer:
        response_data = answer["dataText"]
    elif form == "object":
        response_data = data
    elif form == "plain":
        response_data = json.dumps(data)
    else:
        response_data = game_server_wire.enciphered(data)
    envelope = game_server_wire.envelope(answer.get("code", 200), answer.get("message", "COMPLETE"), response_data,
                                         answer.get("omit", []))
    return envelope, "application/json"


def raw_body(answer):
    if "bodyBase64" in answer:
        body = base64.b64decode(answer["bodyBase64"])
    else:
        body = answer.get("body", "").encode("utf-8")
    return body, answer.get("contentType", "text/plain")


def notice_document_body(answer):
    """A notice server's document: "document" (any JSON value) as its text."""
    return json.dumps(answer.get("document", {})).encode("utf-8"), "application/json"


def push_form_body(answer):
    """The push host: takes the token form; "body" is the answer's text ("")."""
    return answer.get("body", "").encode("utf-8"), "text/plain"


def push_form_record(body):
    """The form's pairs as the push host decodes them, or why it cannot."""
    try:
        return {"form": game_server_wire.read_push_form(body)}
    except game_server_wire.BadForm as refusal:
        return {"form": None, "formError": str(refusal)}


def file_list_body(answer):
    text = json.dumps(answer.get("files", {})).encode("utf-8")
    if answer.get("form", "plain") == "enciphered":
        text = payload_cipher.encrypt(text).encode("ascii")
    return text, "application/json"


def table_body(answer):
    text = json.dumps(answer.get("table", {})).encode("utf-8")
    if answer.get("form", "plain") == "enciphered":
        text = payload_cipher.encrypt(text).encode("ascii")
    return text, "application/octet-stream"


def _counted(data, element_format=None):
    """An int16 count and the bytes (or int16 elements) it counts."""
    if element_format is None:
        data = data.encode("latin-1") if isinstance(data, str) else bytes(data)
        return struct.pack("<h", len(data)) + data
    return struct.pack("<h", len(data)) + b"".join(struct.pack(element_format, *item) for item in data)


def level_file_body(answer):
    form = answer.get("format", "platform")
    body = b""
    for record in answer.get("records", []):
        body += struct.pack("<h", record["id"])
        if form == "platform":
            body += struct.pack("<B", record.get("allJellies", 0))
            body += _counted(record.get("layout", "")) + _counted(record.get("aux", ""))
            body += _counted([(jelly,) for jelly in record.get("jellyIds", [])], "<h")
        elif form == "jelly":
            body += _counted(record.get("heights", "")) + _counted(record.get("spare", ""))
            body += _counted(record.get("codes", ""))
        else:
            body += _counted(record.get("spare", ""))
            body += _counted([(entry[0], entry[1], 0) for entry in record.get("entries", [])], "<hbB")
    cut = int(answer.get("cut", 0))
    if cut > 0:
        body = body[:-cut]
    return body, "application/octet-stream"


def picture_body(answer):
    width = int(answer.get("width", 2))
    height = int(answer.get("height", 2))
    rgba = answer.get("rgba", [255, 0, 0, 128])
    form = answer.get("format", "png")
    if form == "png":
        return png_rgba(width, height, rgba), "image/png"
    if form == "jpeg":
        colour = "rgb(%d,%d,%d)" % tuple(rgba[:3])
        made = subprocess.run(["convert", "-size", "%dx%d" % (width, height), "xc:" + colour, "-quality", "100",
                               "jpeg:-"], capture_output=True, check=False)
        if made.returncode != 0 or not made.stdout:
            raise ValueError("ImageMagick could not make a JPEG: %s" % made.stderr.decode("utf-8", "replace"))
        return made.stdout, "image/jpeg"
    return b"\x89PNG\r\n\x1a\n" + b"not a picture at all", "image/png"


def module_head_body(answer):
    return json.dumps({"HRV": answer.get("head", 0)}).encode("utf-8"), "application/json"


def module_file_list_body(answer):
    query = parse_qs(answer.get("request", {}).get("query", ""))
    revision = query.get("revision", [""])[0]
    paths = answer.get("revisions", {}).get(revision, [])
    return json.dumps({"FLOC": paths}).encode("utf-8"), "application/json"


class Account:
    """The account of the "account" kind, made afresh when the script changes."""

    COUNTED = ("coin", "gem", "lifeCount", "mailBoxCount")

    def __init__(self, answer):
        self.record = dict(answer.get("record", {}))
        for name in self.COUNTED:
            self.record[name] = int(self.record.get(name, 0))
        self.mails = [dict(mail) for mail in answer.get("mails", [])]
        self.stuff = answer.get("stuff", {})
        self.refused = answer.get("refusedCode", 400)
        self.reward_amounts = answer.get("rewardAmounts", {})
        self.errors = {name.lstrip("/"): dict(error) for name, error in answer.get("errors", {}).items()}

    def injected_error(self, name):
        """The error a call to the path is answered with, or None; counts the call."""
        error = self.errors.get(name)
        if error is None:
            return None
        times = error.get("times")
        if times is not None:
            if times <= 0:
                return None
            error["times"] = times - 1
        return error

    def stuff_list(self):
        return [{"seq": str(seq), "stuffType": item.get("stuffType", "C"), "buyType": str(item.get("buyType", 1)),
                 "price": str(item.get("price", 0)), "slotPriority": str(item.get("slotPriority", 0)),
                 "qty": str(item.get("qty", 0)), "stuffStatus": str(item.get("stuffStatus", 1))}
                for seq, item in self.stuff.items()]

    def answer(self, path, params):
        """The envelope's code and data for one call."""
        name = path.lstrip("/")
        if name == "shop/stuffList.vq":
            return 200, {"stuffList": self.stuff_list()}
        if name in ("member/defaultUserInfo.vq", "member/guestDefaultUserInfo.vq", "member/initMember.vq"):
            self.record["mailBoxCount"] = len(self.mails)
            return 200, {key: str(value) for key, value in self.record.items()}
        if name == "shop/buyStuff.vq":
            item = self.stuff.get(str(params.get("stuffSeq")))
            wallet = {1: "coin", 2: "gem"}.get(item.get("buyType")) if item else None
            price = item.get("price") if item else None
            if wallet is None or str(price) != str(params.get("price")) or self.record[wallet] < int(price):
                return self.refused, {}
            self.record[wallet] -= int(price)
            self.record["lifeCount"] += int(item.get("lives", 0))
            self.record["coin"] += int(item.get("coins", 0))
            return 200, {"remainderCoin": str(self.record["coin"]), "remainderGem": str(self.record["gem"])}
        if name in ("reward/giveMeCoinRequest.vq", "reward/giveMeGemRequest.vq"):
            wallet = "coin" if "Coin" in name else "gem"
            amount = int(self.reward_amounts.get(params.get("fromWhere"), params.get("amount", 0)))
            self.record[wallet] += amount
            return 200, {"amount": str(amount)}
        if name == "game/acceptLife.vq":
            kept = [mail for mail in self.mails if str(mail.get("mailBoxSeq")) != str(params.get("mailBoxSeq"))]
            if len(kept) == len(self.mails):
                return self.refused, {}
            self.mails = kept
            self.record["lifeCount"] += 1
            return 200, {}
        if name == "game/myMailList.vq":
            return 200, {"mailList": self.mails}
        return 200, {}


def account_body(answer):
    params = json.loads(answer["request"].get("params") or "{}")
    with PeerHandler.account_lock:
        if PeerHandler.account is None or PeerHandler.account_stamp != answer["request"]["scriptStamp"]:
            PeerHandler.account = Account(answer)
            PeerHandler.account_stamp = answer["request"]["scriptStamp"]
        error = PeerHandler.account.injected_error(answer["request"]["path"].lstrip("/"))
        if error is not None:
            answer["status"] = error.get("status", 200)
            return envelope_body({"code": error.get("code", 500), "data": {}})
        code, data = PeerHandler.account.answer(answer["request"]["path"], params)
    return envelope_body({"code": code, "data": data})


# Each kind gives the body and its content type for an answer; later
# endpoints (notices, files, pictures, push) add theirs here.
ANSWER_KINDS = {
    "envelope": envelope_body,
    "raw": raw_body,
    "noticeDocument": notice_document_body,
    "pushForm": push_form_body,
}

# Kinds that add members of their own to the request record, from the body.
RECORD_KINDS = {
    "pushForm": push_form_record,
}
ANSWER_KINDS.update({
    "fileList": file_list_body,
    "table": table_body,
    "levelFile": level_file_body,
    "picture": picture_body,
    "moduleHead": module_head_body,
    "moduleFileList": module_file_list_body,
    "account": account_body,
})

# Kinds whose requests must come in the game server's form.
GAME_FORM_KINDS = {"envelope", "account"}


class PeerHandler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    # Head and body are two writes: the body must not wait for the game's
    # delayed acknowledgement of the head on a kept connection.
    disable_nagle_algorithm = True
    folder = None
    script = None
    log = None
    account = None
    account_stamp = None
    account_lock = threading.Lock()

    def do_GET(self):
        self.answer()

    def do_POST(self):
        self.answer()

    def answer(self):
        parts = urlsplit(self.path)
        length_text = self.headers.get("Content-Length")
        length = int(length_text) if length_text is not None and length_text.isdigit() else None
        body = self.rfile.read(length) if length else b""
        answer = self.script.next_answer(parts.path)
        kind = answer.get("kind", "envelope")

        params, form_error = None, ""
        if kind in GAME_FORM_KINDS:
            params, form_error = check_game_form(self.command, length, body)
        record = {
            "method": self.command,
            "path": parts.path,
            "query": parts.query,
            "headers": {name.lower(): value for name, value in self.headers.items()},
            "contentLength": length,
            "body": base64.urlsafe_b64encode(body).decode("ascii"),
            "formError": form_error,
            "params": params,
        }
        if kind in RECORD_KINDS:
            record.update(RECORD_KINDS[kind](body))
        self.log.add(record)

        hold = answer.get("hold")
        if hold:
            released = os.path.join(self.folder, "released")
            while not (os.path.exists(os.path.join(released, hold)) or os.path.exists(os.path.join(released, "*"))):
                time.sleep(0.002)
        delay = float(answer.get("delay", 0))
        if delay > 0:
            time.sleep(delay)
        if kind == "close":
            self.close_connection = True
            return
        if form_error:
            self.send_bytes(400, ("bad game-server form: " + form_error).encode("utf-8"), "text/plain", {})
            return
        make_body = ANSWER_KINDS.get(kind)
        if make_body is None:
            self.send_bytes(500, ("the script names an unknown kind: " + kind).encode("utf-8"), "text/plain", {})
            return
        answer["request"] = {"path": parts.path, "query": parts.query, "params": params,
                             "scriptStamp": self.script.stamp()}
        try:
            payload, content_type = make_body(answer)
        except ValueError as error:
            self.send_bytes(500, str(error).encode("utf-8"), "text/plain", {})
            return
        if answer.get("lose"):
            self.close_connection = True
            return
        self.send_bytes(int(answer.get("status", 200)), payload, content_type, answer.get("headers", {}),
                        answer.get("breakOffAfter"), answer.get("reset", False), answer.get("headBreakOffAfter"))

    def send_bytes(self, status, payload, content_type, headers, break_off_after=None, reset=False,
                   head_break_off_after=None):
        self.send_response(status)
        self.send_header("Content-Type", content_type)
        self.send_header("Content-Length", str(len(payload)))
        for name, value in headers.items():
            self.send_header(name, value)
        if head_break_off_after is not None:
            # The head as end_headers would send it, without its end.
            head = b"".join(self._headers_buffer)
            self._headers_buffer = []
            cut = head_break_off_after.encode("latin-1")
            if cut not in head:
                self.send_bytes(500, ("the head has no %r to break off after" % head_break_off_after).encode("utf-8"),
                                "text/plain", {})
                return
            self.wfile.write(head[:head.index(cut) + len(cut)])
            self.break_off(reset)
            return
        self.end_headers()
        if break_off_after is None:
            self.wfile.write(payload)
            return
        self.wfile.write(payload[:int(break_off_after)])
        self.break_off(reset)

    def break_off(self, reset):
        if reset:
            self.connection.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack("ii", 1, 0))
            self.connection.close()
        self.close_connection = True

    def log_message(self, format, *args):
        sys.stderr.write("peer: " + (format % args) + "\n")


def main(argv):
    if len(argv) != 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    peer_lifeline.watch()
    folder = argv[1]
    PeerHandler.folder = folder
    PeerHandler.script = Script(os.path.join(folder, "script.json"))
    PeerHandler.log = RequestLog(os.path.join(folder, "requests.jsonl"))
    server = ThreadingHTTPServer(("127.0.0.1", 0), PeerHandler)
    server.daemon_threads = True
    port_file = os.path.join(folder, "port")
    with open(port_file + ".tmp", "w", encoding="ascii") as out:
        out.write("%d\n" % server.server_address[1])
    os.replace(port_file + ".tmp", port_file)
    server.serve_forever()
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
