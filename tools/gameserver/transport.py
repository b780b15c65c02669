"""HTTP for the local game server: the game-server paths in the game's envelope,
the notice documents, the data-file list and files, the push host and the
players' pictures, all on one port."""

import json
import logging
import os
import re
import sys
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from urllib.parse import urlsplit

import game_server_wire
from gameserver import handlers, rules

MAX_BODY = 1024 * 1024
BAD_REQUEST = 400
SERVER_ERROR = 500
FILE_LIST_PATH = "brask2_notice/mt.json"
FILE_FOLDER = "file/brask2/download/"
PICTURE = re.compile(r"picture/([1-9][0-9]{0,9})\.png")
PICTURE_SIZE = 64
PUSH_PATH = "5.vq"
KEEP_ALIVE_SECONDS = 30

log = logging.getLogger("game_server")

# The notice server's documents: the game is current, the server is up, no notice.
NOTICE_DOCUMENTS = {
    "brask2_notice/version.json": {"mainVersion": "1.32", "itunesLink": "", "title": "", "message": ""},
    "brask2_notice/server_notice.json": {"isAlive": "1", "title": "", "message": ""},
    "brask2_notice/notice.json": {"isValid": "0", "noticeId": "", "time_zone": "1",
                                  "start_dt": "2000-01-01 00:00:00", "end_dt": "2000-01-01 00:00:00",
                                  "title": "", "message": "", "buttonLink": ""},
}
NOTICE_DOCUMENTS["Notice/notice.json"] = NOTICE_DOCUMENTS["brask2_notice/notice.json"]


class GameServer(ThreadingHTTPServer):
    daemon_threads = True

    def __init__(self, address, store, context, payload_key, data_files=None):
        super().__init__(address, RequestHandler)
        self.store = store
        self.context = context
        self.payload_key = payload_key
        self.data_files = data_files

    def handle_error(self, request, client_address):
        """A client that went away early is one line of the log; anything else
        is the server's own fault, logged with where it happened."""
        error = sys.exc_info()[1]
        if isinstance(error, (ConnectionError, TimeoutError)):
            log.info("%s:%d went away early (%s)", client_address[0], client_address[1],
                     error.strerror or type(error).__name__)
        else:
            log.exception("a request from %s:%d failed", client_address[0], client_address[1])

    def answer_game(self, path, body):
        """The envelope's code, message and payload for one game-server request."""
        handler = handlers.HANDLERS.get(path)
        if handler is None:
            return handlers.UNKNOWN_PATH, "UNKNOWN_PATH", {}
        try:
            params, _ = game_server_wire.read_request(body, self.payload_key)
        except game_server_wire.BadForm as error:
            log.warning("%s: refused: %s", path, error)
            return BAD_REQUEST, "BAD_REQUEST", {}
        try:
            with self.store.transaction() as db:
                data = handler(self.context, db, params)
        except handlers.Refused as refusal:
            log.info("%s: %d %s", path, refusal.code, refusal.message)
            return refusal.code, refusal.message, {}
        except Exception:  # noqa: BLE001 - the request's changes are rolled back; the server goes on
            log.exception("%s: failed", path)
            return SERVER_ERROR, "SERVER_ERROR", {}
        return handlers.OK, "COMPLETE", data

    def file_list(self):
        """Every file of the data-file folder at version 1 (none without the folder)."""
        files = {}
        if self.data_files:
            for name in sorted(os.listdir(self.data_files)):
                if os.path.isfile(os.path.join(self.data_files, name)):
                    files[os.path.splitext(name)[0]] = {"version": 1, "path": name}
        return files

    def data_file(self, name):
        if not self.data_files or "/" in name or name in ("", ".", ".."):
            return None
        path = os.path.join(self.data_files, name)
        if not os.path.isfile(path):
            return None
        with open(path, "rb") as source:
            return source.read()


class RequestHandler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    server_version = "RunnerLocalGameServer/1"
    # An answer's head and body are two writes: with Nagle's algorithm the body
    # would wait for the client's delayed acknowledgement of the head.
    disable_nagle_algorithm = True
    # An idle connection is closed after this long; every answer says so, and
    # the game keeps a connection no longer.
    timeout = KEEP_ALIVE_SECONDS

    def handle_one_request(self):
        # A kept connection that no request comes on is closed once its idle
        # time is up, which is normal: one plain line, where the base class
        # would log the time-out as an error.
        try:
            self.rfile.peek(1)
        except TimeoutError:
            log.debug("%s:%d no request for %d s: its kept connection is closed, as the answers said",
                      self.client_address[0], self.client_address[1], self.timeout)
            self.close_connection = True
            return
        super().handle_one_request()

    def do_GET(self):
        self.answer()

    def do_POST(self):
        self.answer()

    def answer(self):
        path = urlsplit(self.path).path.lstrip("/")
        length_text = self.headers.get("Content-Length", "0")
        if not length_text.isdigit() or int(length_text) > MAX_BODY:
            self.send(413, b"the body is too large or its length unknown", "text/plain")
            return
        body = self.rfile.read(int(length_text))
        if len(body) < int(length_text):
            log.info("%s:%d went away after %d of the %d bytes of %s; nothing is answered", self.client_address[0],
                     self.client_address[1], len(body), int(length_text), path)
            self.close_connection = True
            return
        if path.endswith(".vq") and path != PUSH_PATH:
            code, message, data = self.server.answer_game(path, body)
            status = 404 if code == handlers.UNKNOWN_PATH else 200
            answer = game_server_wire.envelope(code, message, game_server_wire.enciphered(data, self.server.payload_key))
            self.send(status, answer, "application/json")
        elif path == PUSH_PATH:
            self.take_push_form(body)
        elif path in NOTICE_DOCUMENTS:
            self.send(200, json.dumps(NOTICE_DOCUMENTS[path]).encode("utf-8"), "application/json")
        elif path == FILE_LIST_PATH:
            self.send(200, json.dumps(self.server.file_list()).encode("utf-8"), "application/json")
        elif path.startswith(FILE_FOLDER) and self.server.data_file(path[len(FILE_FOLDER):]) is not None:
            self.send(200, self.server.data_file(path[len(FILE_FOLDER):]), "application/octet-stream")
        elif PICTURE.fullmatch(path):
            seq = int(PICTURE.fullmatch(path).group(1))
            picture = rules.png_rgba(PICTURE_SIZE, PICTURE_SIZE, rules.picture_colour(seq))
            self.send(200, picture, "image/png")
        else:
            self.send(404, b"not found", "text/plain")

    def take_push_form(self, body):
        try:
            form = dict(game_server_wire.read_push_form(body))
        except game_server_wire.BadForm:
            form = {}
        if not form.get("M", "").isdigit() or not form.get("TOKEN"):
            self.send(400, b"", "text/plain")
            return
        with self.server.store.transaction() as db:
            db.execute("INSERT INTO push_registration (member_seq, country, token, registered_ms) VALUES (?,?,?,?)"
                       " ON CONFLICT (member_seq) DO UPDATE SET country = excluded.country, token = excluded.token,"
                       " registered_ms = excluded.registered_ms",
                       (form["M"], form.get("N", ""), form["TOKEN"], self.server.context.clock.now_ms()))
        self.send(200, b"", "text/plain")

    def send(self, status, payload, content_type):
        self.send_response(status)
        self.send_header("Content-Type", content_type)
        self.send_header("Content-Length", str(len(payload)))
        self.send_header("Keep-Alive", "timeout=%d" % self.timeout)
        self.end_headers()
        self.wfile.write(payload)

    def log_message(self, form, *args):
        log.debug("%s %s", self.address_string(), form % args)
