"""A small DevTools-protocol client for headless Chromium, over --remote-debugging-pipe (messages
are JSON, each ended by a NUL byte, on file descriptors 3 and 4), so no WebSocket library is needed."""
import json
import os
import subprocess
import threading
import time

import remote


class Browser:
    def __init__(self, chromium, profile_dir, log_path, extra_args=()):
        to_child_r, to_child_w = os.pipe()
        from_child_r, from_child_w = os.pipe()

        def arrange_pipes():
            os.dup2(to_child_r, 3)
            os.dup2(from_child_w, 4)

        args = [chromium, "--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                "--disable-background-networking", "--disable-component-update", "--disable-sync",
                "--no-default-browser-check", "--enable-unsafe-swiftshader",
                "--autoplay-policy=no-user-gesture-required", "--remote-debugging-pipe",
                f"--user-data-dir={profile_dir}", *extra_args]
        if os.geteuid() == 0:
            args.append("--no-sandbox")  # Chromium's sandbox refuses to start as root
        self.log = open(log_path, "w")
        self.proc = subprocess.Popen(args, stdin=subprocess.DEVNULL, stdout=self.log, stderr=self.log,
                                     preexec_fn=arrange_pipes, close_fds=False)
        os.close(to_child_r)
        os.close(from_child_w)
        self.out = os.fdopen(to_child_w, "wb", buffering=0)
        self.inp = os.fdopen(from_child_r, "rb", buffering=0)
        self.channel = remote.Channel(self.proc)
        self.cond = self.channel.cond
        self.events = self.channel.events
        self.reader = threading.Thread(target=self._read, daemon=True)
        self.reader.start()

    def _read(self):
        buffer = b""
        while True:
            chunk = self.inp.read(65536)
            if not chunk:
                break
            buffer += chunk
            while b"\0" in buffer:
                raw, buffer = buffer.split(b"\0", 1)
                message = json.loads(raw)
                self.channel.deliver(message, "id" not in message)
        self.channel.closed()

    def send(self, method, params=None, session=None, timeout=60):
        def write(mid):
            message = {"id": mid, "method": method, "params": params or {}}
            if session:
                message["sessionId"] = session
            self.out.write(json.dumps(message).encode() + b"\0")

        reply = self.channel.request(method, write, timeout)
        if "error" in reply:
            raise RuntimeError(f"{method}: {reply['error']}")
        return reply.get("result", {})

    def close(self):
        try:
            self.send("Browser.close", timeout=10)
        except Exception:
            pass
        remote.stop(self.proc, self.log)


class Page(remote.PageCalls):
    """One tab, attached with a flat session."""

    def __init__(self, browser):
        self.b = browser
        target = browser.send("Target.createTarget", {"url": "about:blank"})["targetId"]
        self.session = browser.send("Target.attachToTarget", {"targetId": target, "flatten": True})["sessionId"]
        for domain in ("Page", "Runtime"):
            self.send(f"{domain}.enable")

    def send(self, method, params=None, timeout=60):
        return self.b.send(method, params, self.session, timeout)

    def size(self, width, height, scale=1):
        self.send("Emulation.setDeviceMetricsOverride",
                  {"width": width, "height": height, "deviceScaleFactor": scale, "mobile": False})
        self.send("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})

    def navigate(self, url):
        self.send("Page.navigate", {"url": url})

    def eval(self, expression):
        result = self.send("Runtime.evaluate", {"expression": expression, "returnByValue": True,
                                                "awaitPromise": True})
        if "exceptionDetails" in result:
            raise RuntimeError(f"{expression}: {result['exceptionDetails'].get('text')}")
        return result["result"].get("value")

    def touch(self, kind, points):
        self.send("Input.dispatchTouchEvent",
                  {"type": kind, "touchPoints": [{"x": x, "y": y, "id": i} for i, (x, y) in points]})

    def tap(self, x, y):
        self.touch("touchStart", [(0, (x, y))])
        time.sleep(0.1)
        self.touch("touchEnd", [])

    def screenshot_data(self):
        return self.send("Page.captureScreenshot", {"format": "png"})["data"]

    def console_lines(self):
        lines = []
        with self.b.cond:
            for e in self.b.events:
                if e.get("sessionId") == self.session and e.get("method") == "Runtime.consoleAPICalled":
                    p = e["params"]
                    lines.append(p["type"] + ": " + " ".join(str(a.get("value", a.get("description", "")))
                                                            for a in p["args"]))
        return lines
