"""Short sounds synthesised from a description (tones, sweeps, noise bursts
and note sequences), mixed to one loudness and encoded as Ogg Vorbis with
oggenc. The stream's serial number is fixed by the file name, so the same
description always gives the same bytes."""

import math
import random
import shutil
import subprocess
import zlib

import numpy

from .errors import ContentError
from .output import Result
from .sources import SOUND_DIR, read_json

RATE = 22050
MAX_SECONDS = 30.0
LOUDNESS_DB = -16.0
PEAK = 0.89  # -1 dBFS: never clipped
WAVES = ("sine", "square", "triangle", "saw", "noise")
PART_KEYS = {"wave", "at", "length", "freq", "notes", "step", "gate", "volume", "attack", "release", "decay",
             "duty", "lowpass", "seed"}
SOUND_KEYS = {"rate", "length", "loudness", "quality", "parts"}
NOTE_STEPS = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def note_frequency(token, source):
    """'A4' is 440 Hz; sharps '#' and flats 'b' follow the letter."""
    letter = token[:1].upper()
    rest = token[1:]
    if letter not in NOTE_STEPS:
        raise ContentError(source, "%r is not a note such as C4, F#5 or Bb3" % token)
    shift = 0
    while rest[:1] in ("#", "b"):
        shift += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    try:
        octave = int(rest)
    except ValueError:
        raise ContentError(source, "%r is not a note such as C4, F#5 or Bb3" % token)
    semitones = NOTE_STEPS[letter] + shift + (octave - 4) * 12 - 9
    return 440.0 * 2.0 ** (semitones / 12.0)


def _number(part, key, default, source, low=0.0, high=None):
    value = part.get(key, default)
    if not isinstance(value, (int, float)) or isinstance(value, bool) or value < low or \
            (high is not None and value > high):
        bound = "%g to %g" % (low, high) if high is not None else "at least %g" % low
        raise ContentError(source, "\"%s\" must be a number, %s" % (key, bound))
    return float(value)


def oscillator(wave, phase, duty, rng_seed, count):
    """One period per unit of phase."""
    if wave == "sine":
        return numpy.sin(2.0 * math.pi * phase)
    frac = phase - numpy.floor(phase)
    if wave == "square":
        return numpy.where(frac < duty, 1.0, -1.0)
    if wave == "triangle":
        return 4.0 * numpy.abs(frac - 0.5) - 1.0
    if wave == "saw":
        return 2.0 * frac - 1.0
    rng = random.Random(rng_seed)
    return numpy.array([rng.uniform(-1.0, 1.0) for _ in range(count)])


def lowpass(samples, cutoff, rate):
    """A one-pole low-pass filter (softens noise into a whoosh or a thud)."""
    a = 1.0 - math.exp(-2.0 * math.pi * cutoff / rate)
    out = numpy.empty_like(samples)
    y = 0.0
    for i, x in enumerate(samples.tolist()):
        y += a * (x - y)
        out[i] = y
    return out


def envelope(count, rate, attack, release, decay):
    t = numpy.arange(count) / rate
    level = numpy.ones(count)
    if attack > 0:
        level = numpy.minimum(level, t / attack)
    if release > 0:
        level = numpy.minimum(level, (count / rate - t) / release)
    if decay > 0:
        level = level * numpy.exp(-decay * t)
    return numpy.clip(level, 0.0, 1.0)


def tone(part, rate, frequency, length, source):
    """One tone of a part; frequency is a number or [from, to] for a sweep."""
    count = max(1, int(round(length * rate)))
    wave = part.get("wave", "sine")
    duty = _number(part, "duty", 0.5, source, 0.05, 0.95)
    if isinstance(frequency, list):
        if len(frequency) != 2 or not all(isinstance(f, (int, float)) and f > 0 for f in frequency):
            raise ContentError(source, "a sweep's \"freq\" is [from, to] in Hz")
        start, end = float(frequency[0]), float(frequency[1])
        t = numpy.arange(count) / rate
        # Exponential sweep: even steps in pitch.
        ratio = end / start
        if abs(ratio - 1.0) < 1e-9:
            phase = start * t
        else:
            k = math.log(ratio) / length
            phase = start * (numpy.exp(k * t) - 1.0) / k
    else:
        if wave != "noise" and (not isinstance(frequency, (int, float)) or frequency <= 0):
            raise ContentError(source, "a part of wave %r needs \"freq\" in Hz" % wave)
        phase = (float(frequency or 0.0)) * numpy.arange(count) / rate
    samples = oscillator(wave, phase, duty, part.get("seed", 1), count)
    if "lowpass" in part:
        samples = lowpass(samples, _number(part, "lowpass", 0, source, 20.0, rate / 2.0), rate)
    level = envelope(count, rate, _number(part, "attack", 0.002, source), _number(part, "release", 0.01, source),
                     _number(part, "decay", 0.0, source))
    return samples * level * _number(part, "volume", 1.0, source, 0.0, 1.0)


def part_events(part, source):
    """(start, frequency, length) of each tone a part plays."""
    at = _number(part, "at", 0.0, source)
    if "notes" not in part:
        return [(at, part.get("freq"), _number(part, "length", 0.1, source, 0.001, MAX_SECONDS))]
    step = _number(part, "step", 0.125, source, 0.01, 4.0)
    gate = _number(part, "gate", 0.85, source, 0.05, 1.0)
    notes = part["notes"]
    if not isinstance(notes, str):
        raise ContentError(source, "\"notes\" is a text of notes, '.' rests and '-' holds")
    events = []
    for index, token in enumerate(notes.split()):
        if token == ".":
            continue
        if token == "-":
            if not events:
                raise ContentError(source, "'-' holds a note, but no note comes before it")
            start, freq, steps = events[-1]
            events[-1] = (start, freq, steps + 1)
            continue
        events.append((at + index * step, note_frequency(token, source), 1))
    return [(start, freq, steps * step * gate) for start, freq, steps in events]


def synthesise(description, source):
    """The mixed samples (floats within +-PEAK) and the sample rate."""
    unknown = set(description) - SOUND_KEYS
    if unknown:
        raise ContentError(source, "unknown sound keys: %s (known: %s)" % (
            ", ".join(sorted(unknown)), ", ".join(sorted(SOUND_KEYS))))
    rate = description.get("rate", RATE)
    if rate not in (11025, 22050, 44100):
        raise ContentError(source, "\"rate\" must be 11025, 22050 or 44100")
    parts = description.get("parts")
    if not isinstance(parts, list) or not parts:
        raise ContentError(source, "a sound needs a non-empty list of \"parts\"")
    tones = []
    for index, part in enumerate(parts):
        if not isinstance(part, dict):
            raise ContentError(source, "part %d is not an object" % index)
        unknown = set(part) - PART_KEYS
        if unknown:
            raise ContentError(source, "part %d has unknown keys: %s" % (index, ", ".join(sorted(unknown))))
        if part.get("wave", "sine") not in WAVES:
            raise ContentError(source, "part %d: wave must be one of %s" % (index, ", ".join(WAVES)))
        for start, frequency, length in part_events(part, source):
            tones.append((start, tone(part, rate, frequency, length, source)))
    end = max(int(round(start * rate)) + len(samples) for start, samples in tones)
    if "length" in description:
        end = int(round(_number(description, "length", 0, source, 0.01, MAX_SECONDS) * rate))
    if end > MAX_SECONDS * rate:
        raise ContentError(source, "a sound may last at most %g s" % MAX_SECONDS)
    mix = numpy.zeros(end)
    for start, samples in tones:
        first = int(round(start * rate))
        if first >= end:
            continue
        piece = samples[: end - first]
        mix[first: first + len(piece)] += piece
    rms = math.sqrt(float(numpy.mean(mix * mix)))
    peak = float(numpy.max(numpy.abs(mix)))
    if peak == 0.0:
        raise ContentError(source, "the sound is silent")
    loudness = description.get("loudness", LOUDNESS_DB)
    if not isinstance(loudness, (int, float)) or isinstance(loudness, bool) or not -60.0 <= loudness < 0.0:
        raise ContentError(source, "\"loudness\" is in dB below full scale: -60 to just under 0")
    target = 10.0 ** (loudness / 20.0)
    gain = min(target / rms, PEAK / peak)
    return mix * gain, rate


def encode_ogg(samples, rate, serial, quality, source):
    oggenc = shutil.which("oggenc")
    if oggenc is None:
        raise ContentError(source, "oggenc is not installed (Debian package vorbis-tools)")
    pcm = numpy.clip(numpy.round(samples * 32767.0), -32768, 32767).astype("<i2").tobytes()
    command = [oggenc, "--quiet", "--raw", "--raw-bits=16", "--raw-chan=1", "--raw-rate=%d" % rate,
               "--raw-endianness", "0", "--quality=%g" % quality, "--serial=%d" % serial, "--output=-", "-"]
    done = subprocess.run(command, input=pcm, stdout=subprocess.PIPE, stderr=subprocess.PIPE, check=False)
    if done.returncode != 0 or not done.stdout.startswith(b"OggS"):
        raise ContentError(source, "oggenc failed: %s" % done.stderr.decode("utf-8", "replace").strip())
    return done.stdout


def serial_for(name):
    return zlib.crc32(name.encode("utf-8")) & 0x7FFFFFFF


def build(source, context):
    description = read_json(source.path)
    if not isinstance(description, dict):
        raise ContentError(source.path, "a sound is an object with \"parts\"")
    samples, rate = synthesise(description, source.path)
    quality = _number(description, "quality", 3, source.path, 0, 10)
    data = encode_ogg(samples, rate, serial_for(source.name), quality, source.path)
    return Result({"%s/%s.ogg" % (SOUND_DIR, source.name): data})
