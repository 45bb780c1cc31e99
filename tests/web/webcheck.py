"""What the browser tests share: the checks' tally, the local server for build/web, the page's own
status (Module.playmapStatus, Module.probe()) and the way from the splash to a minigame. A page is
cdp.Page (Chromium) or bidi.Page (Firefox): navigate, eval, wait_for, tap, screenshot."""
import functools
import http.server
import json
import os
import threading
import time

passed, failed = [], []


def check(name, ok, detail=""):
    (passed if ok else failed).append(name)
    print(("ok   " if ok else "FAIL ") + name + (f" ({detail})" if detail else ""), flush=True)
    return ok


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = dict(http.server.SimpleHTTPRequestHandler.extensions_map,
                          **{".wasm": "application/wasm", ".webmanifest": "application/manifest+json"})
    requests = {}  # path -> how often it was asked for

    def do_GET(self):
        path = self.path.split("?")[0]
        QuietHandler.requests[path] = QuietHandler.requests.get(path, 0) + 1
        super().do_GET()

    def log_message(self, *args):
        pass


def serve(web):
    """build/web on 127.0.0.1 (a free port): the server and its address."""
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(QuietHandler, directory=web))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server, f"http://127.0.0.1:{server.server_address[1]}/"


def dirs(argv):
    """WEB_DIR and OUT_DIR from the command line (build/web and build/web-test by default)."""
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    web = argv[1] if len(argv) > 1 else os.path.join(root, "build", "web")
    out = argv[2] if len(argv) > 2 else os.path.join(root, "build", "web-test")
    os.makedirs(out, exist_ok=True)
    return web, out


def scene(page):
    return page.eval("typeof Module != 'undefined' && Module.playmapStatus ? Module.playmapStatus.scene : ''") or ""


def probe(page):
    return page.eval("typeof Module != 'undefined' && Module._playmap_web_probe ? JSON.stringify(Module.probe()) : null")


def wait_scene(page, predicate, timeout, what):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        s = scene(page)
        if predicate(s):
            return s
        time.sleep(0.1)
    raise TimeoutError(f"waited {timeout} s for {what} (scene '{scene(page)}')")


def on_screen(point, width, height):
    return point is not None and 0 <= point[0] <= width and 0 <= point[1] <= height


def reach_map(page, url, shots):
    """Opens url and waits for the splash clip, then the map; screenshots SHOTS-splash.png and
    SHOTS-start.png. The splash's and the map's times (ms after the page's start)."""
    page.navigate(url)
    page.wait_for("typeof Module != 'undefined' && Module.playmapTimes && Module.playmapTimes.firstSplashFrame",
                  120, "the splash clip")
    time.sleep(0.5)
    page.screenshot(shots + "-splash.png")
    wait_scene(page, lambda s: s == "Menu", 120, "the map")
    t = page.eval("Module.playmapTimes")
    times = {"firstSplashFrameMs": round(t.get("firstSplashFrame", -1)), "mapMs": round(t.get("map", -1))}
    check("the splash clip showed a frame before the map", 0 < times["firstSplashFrameMs"] < times["mapMs"],
          f"{times['firstSplashFrameMs']} ms, map at {times['mapMs']} ms")
    time.sleep(1.0)
    page.screenshot(shots + "-start.png")
    return times


def press(page, how, point):
    """A touch, or with how="click" a mouse click (the game takes the mouse as a finger only until
    it has seen a touch, so one test keeps to one of them)."""
    (page.click if how == "click" else page.tap)(*point)


def pop_balloon(page, width, height, shots, how="touch"):
    """A touch (or click) on the start balloon, then the map's icons once the camera has slid to them
    (screenshot SHOTS-map.png). The icon to open (Minigame11 when it is on the screen: its autoplay
    is the shortest, about 13 s) and the last probe, or None and the probe."""
    p = json.loads(probe(page))
    if not check("the start balloon is on the screen", on_screen(p["balloon"], width, height), str(p["balloon"])):
        return None, p
    press(page, how, p["balloon"])
    icon = None
    deadline = time.monotonic() + 20
    while time.monotonic() < deadline and icon is None:
        time.sleep(0.5)
        p = json.loads(probe(page))
        icons = sorted((i for i in p["icons"] if on_screen(i["at"], width, height)),
                       key=lambda i: (i["scene"] != "Minigame11", i["position"]))
        if p["balloon"] is None or not on_screen(p["balloon"], width, height):
            icon = icons[0] if icons else None
    if not check(f"a {how} on the balloon leads to the map's icons", icon is not None):
        return None, p
    time.sleep(1.5)  # the camera's slide
    p = json.loads(probe(page))
    icon = next(i for i in p["icons"] if i["position"] == icon["position"])
    page.screenshot(shots + "-map.png")
    return icon, p


def open_minigame(page, icon, shots, how="touch"):
    """A touch (or click) on the icon opens its minigame; screenshot SHOTS-minigame.png 2 s in.
    The scene that opened."""
    press(page, how, icon["at"])
    first = wait_scene(page, lambda s: s.startswith("Minigame"), 20, f"a minigame after the icon's {how}")
    check(f"a {how} on an icon opens its minigame", first == icon["scene"], f"{first}, icon {icon['scene']}")
    time.sleep(2.0)
    page.screenshot(shots + "-minigame.png")
    return first


def console_errors(page):
    errors = [line for line in page.console_lines() if line.startswith("error")]
    return check("no errors on the console", not errors, "; ".join(errors[:3]))
