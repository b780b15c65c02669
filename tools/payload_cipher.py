#!/usr/bin/env python3
"""The game's payload cipher for tools and test peers.

A repeating XOR with the 25-character payload key, then URL-safe base64 with
'=' fill. A text that begins with '{' is plain JSON and deciphers unchanged.

    python3 tools/payload_cipher.py encrypt table.json table.vkj
    python3 tools/payload_cipher.py decrypt table.vkj table.json

The key is read like the game reads it: the variable RUNNER_PAYLOAD_KEY, else
"payload_key = ..." in settings.ini of the data home (RUNNER_DATA_DIR, else
$XDG_DATA_HOME/runner, else ~/.local/share/runner), else the game's default.
"""

import base64
import os
import sys

DEFAULT_PAYLOAD_KEY = "Jelly-Run-Payload-Key-001"
KEY_LENGTH = 25
# URL-safe base64: '-' and '_' for 62 and 63, '=' as the fill.
ALPHABET = b"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_"
FILL = b"="


def data_home():
    if os.environ.get("RUNNER_DATA_DIR"):
        return os.environ["RUNNER_DATA_DIR"]
    if os.environ.get("XDG_DATA_HOME"):
        return os.path.join(os.environ["XDG_DATA_HOME"], "runner")
    return os.path.join(os.path.expanduser("~"), ".local", "share", "runner")


def setting(name):
    """The environment's RUNNER_<NAME>, else the settings file's value, else None."""
    variable = os.environ.get("RUNNER_" + name.upper())
    if variable is not None:
        return variable
    try:
        with open(os.path.join(data_home(), "settings.ini"), encoding="utf-8") as settings:
            for line in settings:
                line = line.strip()
                if line and not line.startswith("#") and "=" in line:
                    key, value = line.split("=", 1)
                    if key.strip() == name:
                        return value.strip()
    except OSError:
        pass
    return None


def payload_key():
    key = setting("payload_key")
    if key is None or len(key) != KEY_LENGTH or not all(0x20 <= ord(c) <= 0x7E for c in key):
        return DEFAULT_PAYLOAD_KEY.encode("ascii")
    return key.encode("ascii")


def _xor(data, key):
    return bytes(b ^ key[i % len(key)] for i, b in enumerate(data))


def encrypt(data, key=None):
    """Bytes to the enciphered text (str)."""
    return base64.urlsafe_b64encode(_xor(data, key or payload_key())).decode("ascii")


def decrypt(text, key=None):
    """An enciphered or plain text (str or bytes) to bytes. Decoding stops at
    the first character outside the URL-safe alphabet."""
    if isinstance(text, str):
        text = text.encode("latin-1")
    if text.startswith(b"{"):
        return text
    length = 0
    while length < len(text) and text[length] in ALPHABET:
        length += 1
    usable = text[:length]
    if len(usable) % 4 == 1:
        usable = usable[:-1]
    decoded = base64.urlsafe_b64decode(usable + b"=" * (-len(usable) % 4))
    return _xor(decoded, key or payload_key())


def main(argv):
    if len(argv) != 4 or argv[1] not in ("encrypt", "decrypt"):
        print(__doc__.strip(), file=sys.stderr)
        return 2
    with open(argv[2], "rb") as source:
        data = source.read()
    result = encrypt(data).encode("ascii") if argv[1] == "encrypt" else decrypt(data)
    with open(argv[3], "wb") as target:
        target.write(result)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
