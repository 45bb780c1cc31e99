#!/usr/bin/env python3
"""Lays out build/web for the browser: the page, the service worker, the manifest and icons, the
game's assets and fonts, and files.json (what the page downloads, with sizes). WAV effects are
re-encoded as Ogg Vorbis (a tenth of the bytes; the game finds a clip by its name either way).
Prints the download size, as served and as a server that compresses (gzip -9) would send it.

usage: web_package.py SOURCE_DIR ASSET_DIR WEB_DIR TOOLS_DIR
"""
import gzip
import hashlib
import json
import os
import shutil
import subprocess
from concurrent.futures import ThreadPoolExecutor
import sys

FONTS = ["/usr/share/fonts/truetype/comfortaa/Comfortaa-Regular.ttf",
         "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf"]


def rasterise(svg, png, width, height=None, background=None):
    cmd = ["rsvg-convert", "-w", str(width)]
    if height:
        cmd += ["-h", str(height)]
    if background:
        cmd += ["--background-color", background]
    subprocess.run(cmd + ["-o", png, svg], check=True)


def main():
    source, assets, web, tools = sys.argv[1:5]
    shell = os.path.join(source, "backends", "web", "shell")
    for name in ("playmap.js", "playmap.wasm"):
        if not os.path.isfile(os.path.join(web, name)):
            sys.exit(f"web_package: {web}/{name} is missing (build the web program first)")

    # The game's files under assets/ (a fresh copy, so removed files do not linger).
    target = os.path.join(web, "assets")
    shutil.rmtree(target, ignore_errors=True)
    shutil.copytree(assets, target)
    encoder = os.path.join(tools, "vorbis_pack")
    wavs = [os.path.join(r, n) for r, _, ns in os.walk(target) for n in ns if n.lower().endswith(".wav")]

    def encode(wav):
        subprocess.run([encoder, wav, wav[:-4] + ".ogg", "0.5"], check=True)
        os.remove(wav)

    with ThreadPoolExecutor(max_workers=4) as pool:
        list(pool.map(encode, wavs))
    os.makedirs(os.path.join(target, "fonts"), exist_ok=True)
    for font in FONTS:
        if not os.path.isfile(font):
            sys.exit(f"web_package: the font {font} is missing (install fonts-comfortaa)")
        shutil.copy(font, os.path.join(target, "fonts"))

    art = os.path.join(source, "assets", "art", "svg")
    balloon = os.path.join(art, "icon-hot-air-balloon.svg")
    rasterise(balloon, os.path.join(web, "icon-192.png"), 192, 192, "#bfe6ff")
    rasterise(balloon, os.path.join(web, "icon-512.png"), 512, 512, "#bfe6ff")
    rasterise(os.path.join(art, "logo-playmap.svg"), os.path.join(web, "logo.png"), 720)

    files = []
    digest = hashlib.sha256()
    for root, _, names in os.walk(target):
        for name in sorted(names):
            path = os.path.join(root, name)
            rel = os.path.relpath(path, web).replace(os.sep, "/")
            files.append({"path": rel, "size": os.path.getsize(path)})
    files.sort(key=lambda f: f["path"])
    program = sum(os.path.getsize(os.path.join(web, n)) for n in ("playmap.js", "playmap.wasm"))
    for f in files:
        digest.update(f["path"].encode())
        with open(os.path.join(web, f["path"]), "rb") as fh:
            digest.update(fh.read())
    for name in ("playmap.js", "playmap.wasm"):
        with open(os.path.join(web, name), "rb") as fh:
            digest.update(fh.read())
    version = digest.hexdigest()[:16]
    listing = {"version": version, "total": program + sum(f["size"] for f in files), "files": files}
    with open(os.path.join(web, "files.json"), "w") as fh:
        json.dump(listing, fh, separators=(",", ":"))

    shutil.copy(os.path.join(shell, "index.html"), web)
    shutil.copy(os.path.join(shell, "manifest.webmanifest"), web)
    with open(os.path.join(shell, "sw.js")) as fh:
        worker = fh.read().replace("@VERSION@", version)
    with open(os.path.join(web, "sw.js"), "w") as fh:
        fh.write(worker)

    # What a visitor downloads: every file of the folder.
    raw = packed = 0
    for root, _, names in os.walk(web):
        for name in names:
            with open(os.path.join(root, name), "rb") as fh:
                data = fh.read()
            raw += len(data)
            packed += len(gzip.compress(data, 9))
    mib = 1024 * 1024
    summary = (f"download: {raw / mib:.1f} MiB as served, {packed / mib:.1f} MiB with gzip -9 "
               f"(program {program / mib:.1f} MiB, {len(files)} asset files)")
    with open(os.path.join(web, "size.txt"), "w") as fh:
        fh.write(summary + "\n")
    print("web_package: " + summary)


if __name__ == "__main__":
    main()
