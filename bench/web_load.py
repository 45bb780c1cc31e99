#!/usr/bin/env python3
"""Page-load figures of the web build in headless Chromium: over RUNS first visits (a fresh profile
each, served from 127.0.0.1), the median time from the page's start to the splash clip's first
frame and to the map, the longest gap between two animation frames on the way (a frame that
blocked), and the memory the tab's game holds on the map (JavaScript heap and wasm).

usage: bench/web_load.py [WEB_DIR] [RUNS]      (after make web)
"""
import functools
import http.server
import json
import os
import shutil
import statistics
import sys
import tempfile
import threading
import time

here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(here, "..", "tests", "web"))
import cdp  # noqa: E402
import web_test  # noqa: E402


def main():
    web = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "build", "web")
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 5
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0),
                                             functools.partial(web_test.QuietHandler, directory=web))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    base = f"http://127.0.0.1:{server.server_address[1]}/"
    splash, menu, mem, stalls = [], [], [], []
    watch = ("window.playmapGaps = []; (function() { var last = 0; function f(t) {"
             " if (last && t - last > 100) playmapGaps.push([Math.round(last), Math.round(t - last)]);"
             " last = t; requestAnimationFrame(f); } requestAnimationFrame(f); })();")
    for _ in range(runs):
        profile = tempfile.mkdtemp(prefix="playmap-chromium-")
        browser = cdp.Browser(web_test.CHROMIUM, profile, os.devnull)
        try:
            page = cdp.Page(browser)
            page.size(1280, 720)
            page.send("Page.addScriptToEvaluateOnNewDocument", {"source": watch})
            page.send("Page.navigate", {"url": base + "index.html"})
            web_test.wait_scene(page, lambda s: s == "Menu", 120, "the map")
            t = page.eval("Module.playmapTimes")
            splash.append(t["firstSplashFrame"])
            menu.append(t["map"])
            time.sleep(1.0)
            mem.append(web_test.memory(page))
            gaps = page.eval("playmapGaps") or [[0, 0]]
            stalls.append(max(gaps, key=lambda g: g[1]))
        finally:
            browser.close()
            shutil.rmtree(profile, ignore_errors=True)
    server.shutdown()
    result = {"runs": runs, "firstSplashFrameMs": round(statistics.median(splash)),
              "mapMs": round(statistics.median(menu)),
              "firstSplashFrameMsAll": [round(x) for x in splash], "mapMsAll": [round(x) for x in menu],
              "memoryOnMap": mem[len(mem) // 2],
              "longestStallMs": round(statistics.median(g[1] for g in stalls)),
              "longestStallAtMs": [g[0] for g in stalls]}
    print(json.dumps(result))


if __name__ == "__main__":
    main()
