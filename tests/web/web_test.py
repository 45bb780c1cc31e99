#!/usr/bin/env python3
"""The web build in a real browser: serves build/web on 127.0.0.1, drives headless Chromium through
the DevTools protocol and checks, with the page's own status (Module.playmapStatus, Module.probe()):

 1. 1280x720, ?autoplay=1: the splash and the map come; a dispatched touch pops the balloon, another
    opens a minigame; the game's autoplay finishes it and the winning screen opens the next one in
    map order.
 2. A reload keeps the session file (same first-start date, not a first session any more).
 3. 2048x1536 (1024x768 at pixel ratio 2, an iPad's screen): Minigame01 on its own; two fingers drag
    two pieces at once, and both end on their places.
 4. Offline: once the service worker holds the game, the page starts with the network cut.

Screenshots go to OUT_DIR (default build/web-test); the times are printed and written to
OUT_DIR/times.json. Exit status 0 when every check passed.

usage: web_test.py [WEB_DIR] [OUT_DIR]
"""
import json
import os
import shutil
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import cdp  # noqa: E402
import webcheck  # noqa: E402

CHROMIUM = shutil.which("chromium") or shutil.which("chromium-browser") or "/usr/bin/chromium"
check, probe, scene, wait_scene = webcheck.check, webcheck.probe, webcheck.scene, webcheck.wait_scene
QuietHandler = webcheck.QuietHandler


def memory(page):
    """MiB the tab's game holds: the JavaScript heap (the downloaded files live there) and the wasm memory."""
    page.send("Performance.enable")
    metrics = {m["name"]: m["value"] for m in page.send("Performance.getMetrics")["metrics"]}
    wasm = page.eval("Module.HEAPU8 ? Module.HEAPU8.length : 0")
    p = json.loads(probe(page))
    return {"jsHeapMiB": round(metrics.get("JSHeapUsedSize", 0) / 2**20, 1), "wasmMiB": round(wasm / 2**20, 1),
            "soundsMiB": round(p["soundMiB"], 1), "picturesMiB": round(p["pictureMiB"], 1)}


def store_idle(page):
    page.wait_for("!Module.playmapStoreBusy", 20, "the data folder to reach IndexedDB")


def run(page, base, out):
    times = {}
    # --- 1. the map, the balloon, a minigame, the chain -------------------------------------------
    page.size(1280, 720)
    shots = os.path.join(out, "web-1280x720")
    times.update(webcheck.reach_map(page, base + "index.html?autoplay=1", shots))
    audio_now = "(function(a) { return a && a.ctx ? {state: a.ctx.state, pushed: a.pushed || 0, gaps: a.gaps || 0," \
                " clock: a.ctx.currentTime} : null; })(Module.playmapAudio)"
    a0 = page.eval(audio_now)
    time.sleep(2.0)
    a1 = page.eval(audio_now)
    fed = a0 and a1 and a1["state"] == "running" and a1["pushed"] > a0["pushed"]
    if fed:  # seconds of sound scheduled per second of the audio clock (1 when no frame was late)
        times["audioFedPerSecond"] = round((a1["pushed"] - a0["pushed"]) / 48000 / max(a1["clock"] - a0["clock"], 1e-3), 2)
        times["audioGaps"] = a1["gaps"]
    check("the mixer feeds Web Audio", fed, f"{a1}, {times.get('audioFedPerSecond')} s per s")
    icon, p = webcheck.pop_balloon(page, 1280, 720, shots)
    if icon is None:
        return times
    times["memoryOnMap"] = memory(page)
    first = webcheck.open_minigame(page, icon, shots)
    times["memoryInMinigame"] = memory(page)
    expected = None
    positions = {i["scene"]: i["position"] for i in p["icons"]}
    by_position = {i["position"]: i["scene"] for i in p["icons"]}
    if first in positions and (positions[first] + 1) % 15 in by_position:
        expected = by_position[(positions[first] + 1) % 15]
    nxt = wait_scene(page, lambda s: s.startswith("Minigame") and s != first, 240,
                     "the winning screen's next minigame")
    completed = page.eval("Module.playmapStatus.completed")
    check("the autoplay finished the minigame", first in (completed or []), str(completed))
    check("the winning screen opens the next minigame in map order", expected is None or nxt == expected,
          f"{nxt}, expected {expected}")

    page.wait_for("navigator.serviceWorker.ready.then(function(r) { return !!r.active; })", 60,
                  "the service worker")
    asked = {p: QuietHandler.requests.get(p, 0) for p in ("/playmap.wasm", "/assets/splash/splash.webp")}
    check("the offline copy is made without downloading the game twice", all(n == 1 for n in asked.values()),
          str(asked))

    # --- 2. a reload keeps the session ------------------------------------------------------------
    before = json.loads(probe(page)).get("session")
    store_idle(page)
    page.size(1024, 768, 2)
    page.send("Page.reload", {"ignoreCache": True})
    wait_scene(page, lambda s: s == "Menu", 120, "the map after the reload")
    after = json.loads(probe(page))
    check("the session file is kept across a reload", before and after.get("session") == before,
          f"{before!r} then {after.get('session')!r}")
    check("the reloaded game is not a first session", after.get("firstSessionEver") is False)
    time.sleep(1.0)
    page.screenshot(os.path.join(out, "web-2048x1536-start.png"))

    # --- 3. two fingers in Minigame01 (started on its own) -------------------------------------------
    page.navigate(base + "index.html?start=Minigame01")
    page.wait_for("typeof Module != 'undefined' && Module._playmap_web_probe && Module.probe().pieces.length >= 2",
                  60, "the puzzle's pieces")
    # The picture shows whole, then its pieces fly out to the sides.
    page.wait_for("(function(p) { return p.every(function(q) { return !q.atHome && !q.moving; }); })"
                  "(Module.probe().pieces)", 30, "the pieces to lie ready")
    start = json.loads(probe(page))["pieces"]
    chosen = [i for i, q in enumerate(start) if not q["atHome"]][:2]
    ok = len(chosen) == 2
    both_moving = False
    offsets = []
    if ok:
        a, b = start[chosen[0]], start[chosen[1]]
        steps = 20
        page.touch("touchStart", [(0, a["at"]), (1, b["at"])])
        for k in range(1, steps + 1):
            f = k / steps
            lerp = lambda q: (q["at"][0] + (q["home"][0] - q["at"][0]) * f, q["at"][1] + (q["home"][1] - q["at"][1]) * f)
            page.touch("touchMove", [(0, lerp(a)), (1, lerp(b))])
            time.sleep(0.03)
            if k == steps // 2:  # half way, with both fingers held down, both pieces are under them
                time.sleep(0.2)
                mid = json.loads(probe(page))["pieces"]
                offsets = [(round(mid[i]["at"][0] - lerp(start[i])[0]), round(mid[i]["at"][1] - lerp(start[i])[1]))
                           for i in chosen]
                both_moving = all(abs(dx) < 40 and abs(dy) < 40 for dx, dy in offsets)
        time.sleep(0.1)
        page.screenshot(os.path.join(out, "web-2048x1536-two-fingers.png"))
        page.touch("touchEnd", [])
        time.sleep(1.5)
        now = json.loads(probe(page))["pieces"]
        ok = all(now[i]["atHome"] for i in chosen)
    check("two pieces of Minigame01 follow two fingers at once", both_moving,
          f"pieces from their fingers half way: {offsets}" if ok else "")
    check("both pieces end on their places", ok)

    # --- 4. offline from the service worker -------------------------------------------------------
    page.wait_for("navigator.serviceWorker.ready.then(function(r) { return !!r.active; })", 60,
                  "the service worker")
    page.send("Network.enable")
    page.send("Network.emulateNetworkConditions",
              {"offline": True, "latency": 0, "downloadThroughput": -1, "uploadThroughput": -1})
    page.navigate(base + "index.html")
    try:
        wait_scene(page, lambda s: s == "Menu", 120, "the map offline")
        check("the game starts offline from the service worker's copy", True)
    except TimeoutError as e:
        check("the game starts offline from the service worker's copy", False, str(e))
    page.send("Network.emulateNetworkConditions",
              {"offline": False, "latency": 0, "downloadThroughput": -1, "uploadThroughput": -1})
    check("reminders and the review prompt say on the console that they are not available",
          any("reminders" in line for line in page.console_lines()) and
          any("review prompt" in line for line in page.console_lines()))

    # --- 5. a browser that refuses storage ----------------------------------------------------------
    refusing = cdp.Page(page.b)
    refusing.send("Page.addScriptToEvaluateOnNewDocument",
                  {"source": "Object.defineProperty(window, 'indexedDB', {value: undefined});"})
    refusing.size(1280, 720)
    refusing.navigate(base + "index.html")
    try:
        wait_scene(refusing, lambda s: s == "Menu", 120, "the map without storage")
        warned = any(line.startswith("warning") and "refuses storage" in line for line in refusing.console_lines())
        check("without storage the game still plays, with a console warning", warned)
    except TimeoutError as e:
        check("without storage the game still plays, with a console warning", False, str(e))
    return times


def main():
    web, out = webcheck.dirs(sys.argv)
    server, base = webcheck.serve(web)
    profile = tempfile.mkdtemp(prefix="playmap-chromium-")
    browser = cdp.Browser(CHROMIUM, profile, os.path.join(out, "chromium.log"))
    page = None
    try:
        page = cdp.Page(browser)
        times = run(page, base, out)
        print(f"times: first splash frame {times.get('firstSplashFrameMs')} ms, map {times.get('mapMs')} ms "
              f"after the page's start; memory on the map {times.get('memoryOnMap')}, "
              f"in a minigame {times.get('memoryInMinigame')}", flush=True)
        with open(os.path.join(out, "times.json"), "w") as fh:
            json.dump(times, fh)
    except Exception as e:  # a step that could not go on
        check("the browser test ran to its end", False, f"{type(e).__name__}: {e}")
    finally:
        if page:
            with open(os.path.join(out, "console.log"), "w") as fh:
                fh.write("\n".join(page.console_lines()) + "\n")
        browser.close()
        server.shutdown()
        shutil.rmtree(profile, ignore_errors=True)
    if page:
        webcheck.console_errors(page)
    print(f"web: {len(webcheck.passed)} passed, {len(webcheck.failed)} failed")
    return 0 if not webcheck.failed else 1


if __name__ == "__main__":
    sys.exit(main())
