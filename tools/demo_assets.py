#!/usr/bin/env python3
"""Write the demo's small assets: a click sound and a button background.

Usage: demo_assets.py OUTPUT_DIR

Both files come out the same on every run, so the committed copies can be
checked against a fresh one.
"""

import math
import os
import struct
import sys
import wave
import zlib

SAMPLE_RATE = 22050
CLICK_SECONDS = 0.08
CLICK_HERTZ = 1200.0
BUTTON_SIDE = 32


def write_click(path):
    frames = bytearray()
    count = int(SAMPLE_RATE * CLICK_SECONDS)
    for i in range(count):
        t = i / SAMPLE_RATE
        level = math.sin(2.0 * math.pi * CLICK_HERTZ * t) * math.exp(-t * 60.0)
        frames += struct.pack("<h", int(round(level * 20000)))
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(SAMPLE_RATE)
        out.writeframes(bytes(frames))


def png_chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def write_button(path):
    # A light rim around a blue face, so the nine-slice stretch shows its edges.
    rows = bytearray()
    for y in range(BUTTON_SIDE):
        rows.append(0)
        for x in range(BUTTON_SIDE):
            rim = min(x, y, BUTTON_SIDE - 1 - x, BUTTON_SIDE - 1 - y) < 3
            rows += bytes((200, 220, 255, 255) if rim else (60, 110, 200, 255))
    header = struct.pack(">IIBBBBB", BUTTON_SIDE, BUTTON_SIDE, 8, 6, 0, 0, 0)
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n")
        out.write(png_chunk(b"IHDR", header))
        out.write(png_chunk(b"IDAT", zlib.compress(bytes(rows), 9)))
        out.write(png_chunk(b"IEND", b""))


def main(argv):
    if len(argv) != 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    os.makedirs(argv[1], exist_ok=True)
    write_click(os.path.join(argv[1], "click.wav"))
    write_button(os.path.join(argv[1], "button.png"))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
