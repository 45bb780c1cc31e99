#!/usr/bin/env python3
"""Loudness of every sound as the game plays it, against the music under it.

    scripts/sound-levels.py [build/assets/audio]

Each clip is decoded by sox, passed through an approximate K-weighting (the ear's curve of
loudness meters: a high-pass at 38 Hz and a +4 dB shelf above 1.5 kHz) and measured:
- effects: the loudest 400 ms (the "momentary" loudness of loudness meters; the whole clip when it
  is shorter), in dB below full scale;
- songs (every key starting with "bg"): the whole loop.
Then the level the player hears is the clip's level plus 20 log10 of the volume it plays at: the
sound table's volume for effects, 1 for the map's song (and any other song) and 0.7 for the
minigames' songs. The last
columns give each effect's margin over the map song and over the loudest minigame song.

Needs sox (Debian package `sox`).
"""

import math
import os
import re
import subprocess
import sys
from array import array

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
RATE = 44100
WINDOW = 0.4  # seconds


def samples(path):
    """Mono K-weighted 16-bit samples of a clip."""
    raw = subprocess.run(
        ["sox", path, "-t", "raw", "-r", str(RATE), "-e", "signed", "-b", "16", "-c", "1", "-",
         "highpass", "38", "treble", "4", "1500"],
        check=True, capture_output=True).stdout
    a = array("h")
    a.frombytes(raw)
    return a


def db(mean_square):
    return 10 * math.log10(mean_square) if mean_square > 0 else -120.0


def loudest_window(a):
    n = min(len(a), int(WINDOW * RATE))
    if n == 0:
        return -120.0
    scale = 1.0 / (32768.0 * 32768.0)
    acc = sum(x * x for x in a[:n])
    best = acc
    for i in range(n, len(a)):
        acc += a[i] * a[i] - a[i - n] * a[i - n]
        best = max(best, acc)
    return db(best * scale / n)


def whole(a):
    return db(sum(x * x for x in a) / (32768.0 * 32768.0) / max(1, len(a)))


def table():
    text = open(os.path.join(ROOT, "game/audio/sfx_definitions.cpp")).read()
    return [(k, f, float(v)) for k, f, v in re.findall(r'\{"([^"]+)", "([^"]+)", ([0-9.]+)f\}', text)]


def main():
    audio = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build/assets/audio")
    defs = table()
    cache = {}

    def clip(name):
        if name not in cache:
            path = next((os.path.join(audio, name + ext) for ext in (".wav", ".ogg")
                         if os.path.exists(os.path.join(audio, name + ext))), None)
            cache[name] = samples(path) if path else None
        return cache[name]

    def is_song(key):
        return key.startswith("bg")

    songs = {}
    for key, name, _ in defs:
        if is_song(key):
            a = clip(name)
            songs[key] = whole(a)
    map_song = songs["bgSong1"]
    minigame_songs = [f"bgSong{i}" for i in range(2, 7)]
    minigame_song = max(songs[k] for k in minigame_songs) + 20 * math.log10(0.7)
    print("songs (whole loop, dB):")
    for key, level in songs.items():
        played = level + (20 * math.log10(0.7) if key in minigame_songs else 0.0)
        print(f"  {key:8s} clip {level:6.1f}  played {played:6.1f}")
    print(f"\neffects (loudest 400 ms, dB; margin over the map song {map_song:.1f} and the loudest "
          f"minigame song {minigame_song:.1f}):")
    print(f"  {'key':16s} {'clip':24s} {'vol':>4s} {'clip':>6s} {'played':>6s} {'>map':>5s} {'>mini':>5s}")
    for key, name, vol in defs:
        if is_song(key):
            continue
        a = clip(name)
        if a is None:
            print(f"  {key:16s} {name:24s} missing")
            continue
        level = loudest_window(a)
        played = level + 20 * math.log10(vol)
        print(f"  {key:16s} {name:24s} {vol:4.2f} {level:6.1f} {played:6.1f} {played - map_song:5.1f} "
              f"{played - minigame_song:5.1f}")


if __name__ == "__main__":
    main()
