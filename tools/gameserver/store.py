"""The server's state in one SQLite file; every request is one transaction."""

import contextlib
import sqlite3
import threading

SCHEMA = """
CREATE TABLE IF NOT EXISTS member (
    seq INTEGER PRIMARY KEY AUTOINCREMENT,
    kind TEXT NOT NULL,                  -- 'G' guest, 'F' social network, 'M' messenger platform
    device_id TEXT NOT NULL DEFAULT '',
    device_name TEXT NOT NULL DEFAULT '',
    social_id TEXT UNIQUE,               -- social-network or messenger id; NULL for a guest
    nick_name TEXT NOT NULL DEFAULT '',
    lv INTEGER NOT NULL DEFAULT 1,
    exp INTEGER NOT NULL DEFAULT 0,
    coin INTEGER NOT NULL DEFAULT 0,
    gem INTEGER NOT NULL DEFAULT 0,
    life_count INTEGER NOT NULL DEFAULT 5,
    life_restored_ms INTEGER NOT NULL DEFAULT 0,
    all_time_high INTEGER NOT NULL DEFAULT 0,
    last_character INTEGER NOT NULL DEFAULT 0,
    last_pet INTEGER NOT NULL DEFAULT 0,
    last_magic1 INTEGER NOT NULL DEFAULT 0,
    last_magic2 INTEGER NOT NULL DEFAULT 0,
    last_magic3 INTEGER NOT NULL DEFAULT 0,
    last_gem_reward_ms INTEGER NOT NULL DEFAULT 0,
    friend_passed_notification INTEGER NOT NULL DEFAULT 1,
    push_token TEXT NOT NULL DEFAULT '',
    retired INTEGER NOT NULL DEFAULT 0,  -- a guest account moved away from, or given up in a conflict
    created_ms INTEGER NOT NULL
);
CREATE INDEX IF NOT EXISTS member_device ON member (device_id);
CREATE TABLE IF NOT EXISTS inventory (
    member_seq INTEGER NOT NULL REFERENCES member (seq),
    stuff_seq INTEGER NOT NULL,
    PRIMARY KEY (member_seq, stuff_seq)
);
CREATE TABLE IF NOT EXISTS weekly_score (
    member_seq INTEGER NOT NULL REFERENCES member (seq),
    week INTEGER NOT NULL,
    score INTEGER NOT NULL,
    PRIMARY KEY (member_seq, week)
);
CREATE TABLE IF NOT EXISTS play (
    life_key TEXT PRIMARY KEY,
    member_seq INTEGER NOT NULL REFERENCES member (seq),
    started_ms INTEGER NOT NULL,
    credited_ms INTEGER,                 -- NULL until its after-play was credited
    score INTEGER,
    coin INTEGER,
    exp INTEGER,
    play_time REAL
);
CREATE TABLE IF NOT EXISTS mail (
    seq INTEGER PRIMARY KEY AUTOINCREMENT,
    to_member INTEGER NOT NULL REFERENCES member (seq),
    from_member INTEGER NOT NULL REFERENCES member (seq),
    message_type INTEGER NOT NULL DEFAULT 1,
    request_id TEXT NOT NULL DEFAULT '',
    sent_ms INTEGER NOT NULL,
    accepted_ms INTEGER
);
CREATE TABLE IF NOT EXISTS life_send (
    from_member INTEGER NOT NULL REFERENCES member (seq),
    to_member INTEGER NOT NULL REFERENCES member (seq),
    sent_ms INTEGER NOT NULL,
    PRIMARY KEY (from_member, to_member)
);
CREATE TABLE IF NOT EXISTS purchase (
    transaction_id TEXT PRIMARY KEY,
    member_seq INTEGER NOT NULL REFERENCES member (seq),
    product_id TEXT NOT NULL,
    amount INTEGER NOT NULL,
    credited_ms INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS error_report (
    seq INTEGER PRIMARY KEY AUTOINCREMENT,
    member_seq INTEGER NOT NULL,
    path TEXT NOT NULL,
    params TEXT NOT NULL,
    reported_ms INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS reward (
    seq INTEGER PRIMARY KEY AUTOINCREMENT,
    member_seq INTEGER NOT NULL REFERENCES member (seq),
    wallet TEXT NOT NULL,
    amount INTEGER NOT NULL,
    from_where TEXT NOT NULL,
    given_ms INTEGER NOT NULL
);
CREATE TABLE IF NOT EXISTS push_registration (
    member_seq TEXT PRIMARY KEY,
    country TEXT NOT NULL,
    token TEXT NOT NULL,
    registered_ms INTEGER NOT NULL
);
"""


class Store:
    """One connection, one request at a time: each runs in its own transaction,
    committed when it succeeds and rolled back whole when it raises."""

    def __init__(self, path):
        self._lock = threading.Lock()
        self._db = sqlite3.connect(path, isolation_level=None, check_same_thread=False)
        self._db.row_factory = sqlite3.Row
        self._db.execute("PRAGMA foreign_keys = ON")
        self._db.execute("PRAGMA journal_mode = WAL")
        self._db.execute("PRAGMA synchronous = FULL")
        self._db.executescript(SCHEMA)

    @contextlib.contextmanager
    def transaction(self):
        with self._lock:
            self._db.execute("BEGIN IMMEDIATE")
            try:
                yield self._db
            except BaseException:
                self._db.execute("ROLLBACK")
                raise
            self._db.execute("COMMIT")

    def close(self):
        with self._lock:
            self._db.close()
