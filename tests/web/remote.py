"""What the two browser clients share: numbered requests answered on a reader thread, the events
that come between them, stopping the browser, and the page calls that only build on eval."""
import base64
import subprocess
import threading
import time


class Channel:
    """Requests by number; the reader thread hands in each message as a reply or an event."""

    def __init__(self, proc):
        self.proc = proc
        self.next_id = 0
        self.replies = {}
        self.events = []
        self.cond = threading.Condition()

    def deliver(self, message, is_event):
        with self.cond:
            if is_event:
                self.events.append(message)
            elif "id" in message:
                self.replies[message["id"]] = message
            self.cond.notify_all()

    def closed(self):
        with self.cond:
            self.cond.notify_all()

    def request(self, method, write, timeout):
        """Writes a request with write(id) and waits for its reply (an error if the browser quits)."""
        with self.cond:
            self.next_id += 1
            mid = self.next_id
        write(mid)
        deadline = time.monotonic() + timeout
        with self.cond:
            while mid not in self.replies:
                left = deadline - time.monotonic()
                if left <= 0 or self.proc.poll() is not None:
                    raise RuntimeError(f"no answer to {method}")
                self.cond.wait(left)
            return self.replies.pop(mid)


def stop(proc, log):
    """Waits for a browser told to close, and kills it if it does not."""
    try:
        proc.wait(timeout=10)
    except subprocess.TimeoutExpired:
        proc.kill()
        proc.wait()
    log.close()


class PageCalls:
    """Page calls made of the client's own eval and screenshot data."""

    def wait_for(self, expression, timeout, what=None):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            try:
                value = self.eval(expression)
            except RuntimeError:
                value = None
            if value:
                return value
            time.sleep(0.1)
        raise TimeoutError(f"waited {timeout} s for {what or expression}")

    def screenshot(self, path):
        with open(path, "wb") as fh:
            fh.write(base64.b64decode(self.screenshot_data()))
