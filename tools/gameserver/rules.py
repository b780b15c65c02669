"""The game's rules as the server keeps them: lives, levels, the weekly
tournament's weeks, the catalogues from our content tables, store receipts and
the players' pictures."""

import base64
import hashlib
import hmac
import json
import os
import re
import struct
import time
import zlib

CONTENT_DATA = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content", "data")

LIFE_MILLIS = 480 * 1000
MAX_LIVES = 5
LIFE_SEND_WAIT_MILLIS = 3600 * 1000
WEEK_MILLIS = 7 * 24 * 3600 * 1000
# The tournament's week starts on Monday 00:00 UTC; 1970-01-05 was a Monday.
FIRST_MONDAY_MILLIS = 4 * 24 * 3600 * 1000
INT32_MAX = 2 ** 31 - 1
# A social-network or messenger id: what the local social network's files may hold.
SOCIAL_ID = re.compile(r"[A-Za-z0-9_.-]{1,64}")

# What a new account holds: the values by which the game tells an untouched guest.
NEW_MEMBER = {"lv": 1, "exp": 0, "coin": 20000, "gem": 30, "life_count": MAX_LIVES}

# A rewarded video's worth per zone, as the offline server pays it.
VIDEO_REWARDS = {"AdColony - Coin Shop": 20, "AdColony - Gem Shop": 2, "AdColony - Life Shop": 10}

DEFAULT_RECEIPT_KEY = "Jelly-Store-Receipt-Key"
MAX_RECEIPT_LENGTH = 4096


class SystemClock:
    """Milliseconds since 1970, moved by an offset (for trying a week's end)."""

    def __init__(self, offset_millis=0):
        self.offset_millis = offset_millis

    def now_ms(self):
        return int(time.time() * 1000) + self.offset_millis


def is_social_id(text):
    return isinstance(text, str) and SOCIAL_ID.fullmatch(text) is not None


def refreshed_lives(count, restored_ms, now_ms):
    """The lives held now and the time the next one counts from, one life per
    480 s up to five; a count at or above five does not grow and keeps its
    time. A stored time before 1970 or after now counts from the range's edge."""
    lives = max(0, count)
    if lives >= MAX_LIVES:
        return lives, restored_ms
    start = min(max(restored_ms, 0), max(now_ms, 0))
    periods = (max(now_ms, 0) - start) // LIFE_MILLIS
    start += periods * LIFE_MILLIS
    return min(lives + min(periods, MAX_LIVES), MAX_LIVES), start


def week_of(now_ms):
    return (now_ms - FIRST_MONDAY_MILLIS) // WEEK_MILLIS


def week_start_ms(week):
    return week * WEEK_MILLIS + FIRST_MONDAY_MILLIS


def _load_table(name):
    with open(os.path.join(CONTENT_DATA, name), encoding="utf-8") as source:
        return json.load(source)


class Catalogue:
    """The stuff list, the real-money packs and the level table, read once
    from the content tables the offline server sells from."""

    def __init__(self, stuff=None, cash_items=None, levels=None):
        self.stuff = stuff if stuff is not None else _load_table("OfflineStuffList.json")
        self.cash_items = cash_items if cash_items is not None else _load_table("OfflineCashItemList.json")
        levels = levels if levels is not None else _load_table("LevelContents.json")
        self.levels = {int(key): record for key, record in levels.items()}
        self.max_level = max(self.levels) if self.levels else 1

    def stuff_item(self, seq):
        return self.stuff.get(str(seq))

    def free_items(self):
        """What every new account owns: the characters and pets that cost nothing."""
        return sorted(int(seq) for seq, item in self.stuff.items()
                      if item.get("stuffType") in ("C", "P") and int(item.get("price", 0)) == 0)

    def pack_of_product(self, product_id):
        for seq, item in self.cash_items.items():
            if item.get("productId") == product_id:
                return seq, item
        return None, None

    def level_ups(self, level, exp):
        """The level the experience reaches from level, with the gems and coins
        of every level passed (the game's own loop)."""
        gems = coins = 0
        while level < self.max_level and exp >= int(self.levels.get(level + 1, {}).get("Exp", INT32_MAX)):
            level += 1
            gems += int(self.levels[level].get("Reward_Gem", 0))
            coins += int(self.levels[level].get("Reward_Coin", 0))
        return level, gems, coins


def _is_decimal(text):
    return isinstance(text, str) and 0 < len(text) <= 18 and text.isdigit() and text.isascii()


def verify_receipt(encoded, key):
    """The local store's receipt (base64 of its compact JSON), checked as the
    offline server checks it: (transaction id, product id), or None."""
    if not isinstance(encoded, str) or not encoded or len(encoded) > MAX_RECEIPT_LENGTH * 2:
        return None
    try:
        raw = base64.b64decode(encoded + "=" * (-len(encoded) % 4))
        fields = json.loads(raw.decode("utf-8")) if raw[:1] == b"{" and len(raw) <= MAX_RECEIPT_LENGTH else None
    except (ValueError, UnicodeDecodeError):
        return None
    if not isinstance(fields, dict):
        return None
    transaction, product, date = fields.get("transactionId"), fields.get("productId"), fields.get("purchaseDate")
    if not _is_decimal(transaction) or not isinstance(product, str) or not product or not _is_decimal(date):
        return None
    message = "%s\n%s\n%d" % (transaction, product, int(date))
    expected = hmac.new(key.encode("utf-8"), message.encode("utf-8"), hashlib.sha256).hexdigest()
    if not isinstance(fields.get("signature"), str) or not hmac.compare_digest(fields["signature"], expected):
        return None
    return transaction, product


def png_rgba(width, height, rgba):
    """A PNG of one colour (8-bit RGBA)."""
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    rows = b"".join(b"\x00" + bytes(rgba) * width for _ in range(height))
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows)) +
            chunk(b"IEND", b""))


def picture_colour(member_seq):
    """A member's picture colour: opaque, bright enough to see, fixed per member."""
    digest = hashlib.sha256(str(member_seq).encode("ascii")).digest()
    return [64 + digest[0] % 192, 64 + digest[1] % 192, 64 + digest[2] % 192, 255]
