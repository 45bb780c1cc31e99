"""A small WebDriver BiDi client for headless Firefox (its remote agent, on a WebSocket), with the
same page calls as cdp.py's Page (eval, wait_for, tap, screenshot, console_lines). The WebSocket is
a few lines of the standard library, so no Python package is needed."""
import base64
import json
import os
import re
import socket
import subprocess
import threading
import time

import remote

# Firefox's own settings for an unattended test: sound may start without a touch, no first-run pages.
PREFS = {
    "media.autoplay.default": 0,
    "media.autoplay.block-webaudio": False,
    "browser.shell.checkDefaultBrowser": False,
    "datareporting.policy.dataSubmissionEnabled": False,
    "toolkit.telemetry.reportingpolicy.firstRun": False,
    "browser.startup.homepage_override.mstone": "ignore",
}


class WebSocket:
    """A client's text frames (masked) and the server's (unmasked), as RFC 6455 has them."""

    def __init__(self, host, port, path):
        self.sock = socket.create_connection((host, port), timeout=30)
        key = base64.b64encode(os.urandom(16)).decode()
        self.sock.sendall((f"GET {path} HTTP/1.1\r\nHost: {host}:{port}\r\nUpgrade: websocket\r\n"
                           f"Connection: Upgrade\r\nSec-WebSocket-Key: {key}\r\n"
                           "Sec-WebSocket-Version: 13\r\n\r\n").encode())
        self.buffer = b""
        while b"\r\n\r\n" not in self.buffer:
            self.buffer += self._recv()
        head, self.buffer = self.buffer.split(b"\r\n\r\n", 1)
        if b" 101 " not in head.split(b"\r\n")[0]:
            raise RuntimeError(f"no WebSocket at ws://{host}:{port}{path}: {head[:200]!r}")
        self.sock.settimeout(None)
        self.lock = threading.Lock()

    def _recv(self):
        chunk = self.sock.recv(1 << 20)
        if not chunk:
            raise EOFError("the browser closed the connection")
        return chunk

    def _take(self, n):
        while len(self.buffer) < n:
            self.buffer += self._recv()
        out, self.buffer = self.buffer[:n], self.buffer[n:]
        return out

    def _frame(self, opcode, data):
        n = len(data)
        head = bytes([0x80 | opcode])
        if n < 126:
            head += bytes([0x80 | n])
        elif n < 1 << 16:
            head += bytes([0x80 | 126]) + n.to_bytes(2, "big")
        else:
            head += bytes([0x80 | 127]) + n.to_bytes(8, "big")
        mask = os.urandom(4)
        masked = (int.from_bytes(data, "big") ^ int.from_bytes((mask * (n // 4 + 1))[:n], "big")).to_bytes(n, "big")
        with self.lock:
            self.sock.sendall(head + mask + masked)

    def send(self, text):
        self._frame(0x1, text.encode())

    def receive(self):
        """The next whole text message (pings answered on the way)."""
        message = b""
        while True:
            b0, b1 = self._take(2)
            n = b1 & 0x7F
            if n == 126:
                n = int.from_bytes(self._take(2), "big")
            elif n == 127:
                n = int.from_bytes(self._take(8), "big")
            data = self._take(n)
            opcode = b0 & 0x0F
            if opcode == 0x8:
                raise EOFError("the browser closed the connection")
            if opcode == 0x9:
                self._frame(0xA, data)
                continue
            if opcode in (0x0, 0x1):
                message += data
                if b0 & 0x80:
                    return message.decode()

    def close(self):
        try:
            self.sock.close()
        except OSError:
            pass


class Browser:
    def __init__(self, firefox, profile_dir, log_path, display=None):
        with open(os.path.join(profile_dir, "user.js"), "w") as fh:
            for name, value in PREFS.items():
                fh.write(f"user_pref({json.dumps(name)}, {json.dumps(value)});\n")
        self.log = open(log_path, "w+")
        # Port 0: Firefox picks a free one and names it on its standard error.
        env = dict(os.environ, DISPLAY=display) if display else None
        self.proc = subprocess.Popen([firefox, *([] if display else ["--headless"]), "--no-remote",
                                      "--remote-debugging-port=0", "--profile", profile_dir, "about:blank"],
                                     stdin=subprocess.DEVNULL, stdout=self.log, stderr=self.log, env=env)
        port = None
        deadline = time.monotonic() + 60
        while port is None and time.monotonic() < deadline and self.proc.poll() is None:
            time.sleep(0.1)
            with open(log_path) as fh:
                found = re.search(r"WebDriver BiDi listening on ws://[\d.]+:(\d+)", fh.read())
            port = found and int(found.group(1))
        if port is None:
            self.close()
            raise RuntimeError(f"Firefox did not open its remote agent (see {log_path})")
        self.ws = WebSocket("127.0.0.1", port, "/session")
        self.channel = remote.Channel(self.proc)
        self.cond = self.channel.cond
        self.events = self.channel.events
        self.reader = threading.Thread(target=self._read, daemon=True)
        self.reader.start()
        self.send("session.new", {"capabilities": {}})
        self.send("session.subscribe", {"events": ["log.entryAdded"]})

    def _read(self):
        try:
            while True:
                message = json.loads(self.ws.receive())
                self.channel.deliver(message, message.get("type") == "event")
        except (EOFError, OSError):
            pass
        self.channel.closed()

    def send(self, method, params=None, timeout=60):
        def write(mid):
            self.ws.send(json.dumps({"id": mid, "method": method, "params": params or {}}))

        reply = self.channel.request(method, write, timeout)
        if reply.get("type") == "error":
            raise RuntimeError(f"{method}: {reply.get('error')}: {reply.get('message')}")
        return reply.get("result", {})

    def close(self):
        if getattr(self, "ws", None):
            try:
                self.send("browser.close", timeout=10)
            except Exception:
                pass
            self.ws.close()
        remote.stop(self.proc, self.log)


class Page(remote.PageCalls):
    """The browser's first tab."""

    def __init__(self, browser):
        self.b = browser
        self.context = browser.send("browsingContext.getTree", {"maxDepth": 0})["contexts"][0]["context"]

    def send(self, method, params=None, timeout=60):
        return self.b.send(method, dict(params or {}, context=self.context), timeout)

    def size(self, width, height, scale=1):
        self.send("browsingContext.setViewport", {"viewport": {"width": width, "height": height},
                                                  "devicePixelRatio": scale})

    def navigate(self, url):
        self.send("browsingContext.navigate", {"url": url, "wait": "none"})

    def eval(self, expression):
        # The value comes back as JSON text: BiDi's own serialisation of objects is a list of pairs.
        result = self.b.send("script.evaluate", {
            "expression": f"Promise.resolve({expression}).then(function(v) {{ return JSON.stringify(v); }})",
            "target": {"context": self.context}, "awaitPromise": True, "resultOwnership": "none"})
        if result.get("type") == "exception":
            raise RuntimeError(f"{expression}: {result['exceptionDetails'].get('text')}")
        text = result["result"].get("value")
        return None if text is None else json.loads(text)

    def press(self, x, y, pointer):
        """A finger's (pointer "touch") or the mouse's main button's press and release at x, y."""
        self.send("input.performActions", {"actions": [{
            "type": "pointer", "id": pointer, "parameters": {"pointerType": pointer},
            "actions": [{"type": "pointerMove", "x": round(x), "y": round(y)},
                        {"type": "pointerDown", "button": 0}, {"type": "pause", "duration": 100},
                        {"type": "pointerUp", "button": 0}]}]})

    def tap(self, x, y):
        self.press(x, y, "touch")

    def click(self, x, y):
        self.press(x, y, "mouse")

    def screenshot_data(self):
        return self.send("browsingContext.captureScreenshot")["data"]

    def console_lines(self):
        """Console messages and uncaught exceptions, as "level: text"."""
        with self.b.cond:
            return [e["params"]["level"] + ": " + e["params"].get("text", "")
                    for e in self.b.events if e.get("method") == "log.entryAdded" and
                    e["params"].get("source", {}).get("context", self.context) == self.context]
