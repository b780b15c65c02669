#!/usr/bin/env python3
"""The game server's wire format, for the local game server and the test peer.

A game-server request is a POST whose body is "isEncryptedData=1&data=", the
enciphered JSON object of its parameters, one space and one NUL byte. The
answer is a JSON envelope of "responseCode", "responseMessage" and
"responseData", the payload enciphered the same way (payload_cipher.py). The
push host takes a plain URL-encoded form instead.

    python3 tools/game_server_wire.py read-request < BODY
        prints the parameters' JSON text, or why the body is refused (status 1)
    python3 tools/game_server_wire.py envelope CODE MESSAGE < PAYLOAD_JSON
        prints the envelope with the payload enciphered

The key is read like the game reads it (see payload_cipher.py).
"""

import json
import sys
from urllib.parse import parse_qsl

# Run as a program, it keeps the checkout free of bytecode.
sys.dont_write_bytecode = True
import payload_cipher  # noqa: E402

BODY_PREFIX = b"isEncryptedData=1&data="
# The game's body ends with these two bytes, and its announced length counts the NUL.
BODY_SUFFIX = b" \x00"
ENCIPHERED_BYTES = frozenset(payload_cipher.ALPHABET + payload_cipher.FILL)


class BadForm(ValueError):
    """A body that is not in the form the game sends; the text says why."""


def enciphered(data, key=None):
    """A JSON value as an enciphered payload text."""
    return payload_cipher.encrypt(json.dumps(data).encode("utf-8"), key)


def request_body(params, key=None):
    """The body the game sends for the parameters."""
    return BODY_PREFIX + enciphered(params, key).encode("ascii") + BODY_SUFFIX


def read_request(body, key=None):
    """The parameters object and its deciphered JSON text, or BadForm."""
    if not body.startswith(BODY_PREFIX):
        raise BadForm("the body does not begin with isEncryptedData=1&data=")
    if not body.endswith(BODY_SUFFIX):
        raise BadForm("the body does not end with a space and a NUL")
    data = body[len(BODY_PREFIX):-len(BODY_SUFFIX)]
    if not data or any(byte not in ENCIPHERED_BYTES for byte in data):
        raise BadForm("the data is not URL-safe base64")
    try:
        text = payload_cipher.decrypt(data, key).decode("utf-8")
        params = json.loads(text)
    except (ValueError, UnicodeDecodeError) as error:
        raise BadForm("the data does not decipher to JSON with this payload key: %s" % error) from None
    if not isinstance(params, dict):
        raise BadForm("the parameters are not a JSON object")
    return params, text


def envelope(code, message, response_data, omit=()):
    """The answer's bytes: response_data goes in as given (enciphered() for the
    game's own form); the members named in omit are left out."""
    members = {"responseCode": code, "responseMessage": message, "responseData": response_data}
    for name in omit:
        members.pop(name, None)
    return json.dumps(members).encode("utf-8")


def read_push_form(body):
    """The push host's form as [key, value] pairs in their order, or BadForm."""
    try:
        return [[key, value] for key, value in
                parse_qsl(body.decode("ascii"), keep_blank_values=True, strict_parsing=True)]
    except (ValueError, UnicodeDecodeError) as error:
        raise BadForm("not a form: %s" % error) from None


def main(argv):
    if len(argv) == 2 and argv[1] == "read-request":
        try:
            _, text = read_request(sys.stdin.buffer.read())
        except BadForm as refusal:
            print(refusal, file=sys.stderr)
            return 1
        sys.stdout.buffer.write(text.encode("utf-8"))
        return 0
    if len(argv) == 4 and argv[1] == "envelope" and argv[2].lstrip("-").isdigit():
        payload = json.loads(sys.stdin.buffer.read().decode("utf-8"))
        sys.stdout.buffer.write(envelope(int(argv[2]), argv[3], enciphered(payload)))
        return 0
    print(__doc__.strip(), file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
