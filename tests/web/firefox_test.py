#!/usr/bin/env python3
"""The web build in Firefox: serves build/web on 127.0.0.1 and drives Firefox over WebDriver BiDi
through the same steps as web_test.py's first part, with the page's own status:

  1280x720, ?autoplay=1: the splash and the map come; a mouse click pops the start balloon, another
  on an icon opens its minigame and the game's autoplay finishes it; nothing is logged as an error
  on the console.

Headless Firefox has no WebGL on Linux, so Firefox runs in a window on its own Xvfb display (its
software GL draws). Skipped, with exit status 0, when Firefox is not installed. Screenshots
(firefox-1280x720-*.png) and Firefox's logs go to OUT_DIR (default build/web-test).

usage: firefox_test.py [WEB_DIR] [OUT_DIR]
"""
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import bidi  # noqa: E402
import webcheck  # noqa: E402

FIREFOX = shutil.which("firefox-esr") or shutil.which("firefox")
XVFB = shutil.which("Xvfb")


def start_xvfb(log):
    """An X display of its own (Xvfb picks a free number and writes it to -displayfd)."""
    r, w = os.pipe()
    proc = subprocess.Popen([XVFB, "-displayfd", str(w), "-screen", "0", "1920x1200x24", "-nolisten", "tcp"],
                            stdin=subprocess.DEVNULL, stdout=log, stderr=log, pass_fds=(w,))
    os.close(w)
    with os.fdopen(r) as fh:
        number = fh.readline().strip()
    if not number:
        proc.wait()
        raise RuntimeError("Xvfb did not start")
    return proc, ":" + number


def run(page, base, out):
    page.size(1280, 720)
    shots = os.path.join(out, "firefox-1280x720")
    webcheck.reach_map(page, base + "index.html?autoplay=1", shots)
    audio = page.eval("Module.playmapAudio && Module.playmapAudio.ctx ? Module.playmapAudio.ctx.state : null")
    gl = page.eval("(function(c) { var g = c.getContext('webgl2') || c.getContext('webgl');"
                   " return g ? g.getParameter(g.VERSION) + ', ' + g.getParameter(g.RENDERER) : null; })(Module.canvas)")
    print(f"note {gl}; Web Audio {audio} (Firefox runs it only with a sound device; without one the game "
          "plays on silently)", flush=True)
    icon, p = webcheck.pop_balloon(page, 1280, 720, shots, how="click")
    if icon is None:
        return
    first = webcheck.open_minigame(page, icon, shots, how="click")
    try:
        page.wait_for(f"Module.playmapStatus.completed.indexOf({json.dumps(first)}) >= 0", 90, "the autoplay")
        webcheck.check("the autoplay finished the minigame", True)
    except TimeoutError as e:
        webcheck.check("the autoplay finished the minigame", False, str(e))


def main():
    if not FIREFOX:
        print("firefox: skipped, Firefox is not installed (bash scripts/install-deps.sh web installs firefox-esr)")
        return 0
    started = time.monotonic()
    web, out = webcheck.dirs(sys.argv)
    server, base = webcheck.serve(web)
    profile = tempfile.mkdtemp(prefix="playmap-firefox-")
    xlog = open(os.path.join(out, "firefox-xvfb.log"), "w")
    xvfb = browser = page = None
    try:
        if not XVFB:
            raise RuntimeError("Xvfb is not installed (bash scripts/install-deps.sh web installs xvfb)")
        xvfb, display = start_xvfb(xlog)
        browser = bidi.Browser(FIREFOX, profile, os.path.join(out, "firefox.log"), display=display)
        page = bidi.Page(browser)
        run(page, base, out)
    except Exception as e:  # a step that could not go on
        webcheck.check("the Firefox test ran to its end", False, f"{type(e).__name__}: {e}")
    finally:
        if page:
            with open(os.path.join(out, "firefox-console.log"), "w") as fh:
                fh.write("\n".join(page.console_lines()) + "\n")
        if browser:
            browser.close()
        if xvfb:
            xvfb.terminate()
            xvfb.wait()
        xlog.close()
        server.shutdown()
        shutil.rmtree(profile, ignore_errors=True)
    if page:
        webcheck.console_errors(page)
    print(f"firefox: {len(webcheck.passed)} passed, {len(webcheck.failed)} failed "
          f"in {time.monotonic() - started:.0f} s")
    return 0 if not webcheck.failed else 1


if __name__ == "__main__":
    sys.exit(main())
