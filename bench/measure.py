#!/usr/bin/env python3
"""Rerunnable measurements of memory, frame gaps and installed size (see docs/performance.md).

  bench/measure.py headless [--bin build/bin/playmap]     peak RSS of the headless autoplay chain
  bench/measure.py idle     [--seconds 30] [--size WxH]   window idling on the map (under Xvfb)
  bench/measure.py chain    [--minigames 4] [--size WxH]  window autoplay: peak RSS after three
                                                          minigames, frame gaps from launch to
                                                          the map and across five scene changes
  bench/measure.py size                                   stripped binary plus assets, by part
  bench/measure.py gaps FRAME_LOG                         frame gaps of a `--frame-log` file

The window runs need Xvfb (Debian: xvfb); each run starts its own server on a free display.
Add --repeat N to report the median of N runs, and --without-audio to run with the sounds left
out of the assets (to tell the pictures' part from the audio's).
"""
import argparse
import os
import re
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import threading
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def vm_kib(pid, key):
    try:
        with open(f"/proc/{pid}/status") as f:
            for line in f:
                if line.startswith(key + ":"):
                    return int(line.split()[1])
    except OSError:
        pass
    return 0


class Xvfb:
    def __init__(self, size):
        r, w = os.pipe()
        self.proc = subprocess.Popen(["Xvfb", "-displayfd", str(w), "-screen", "0", f"{size}x24",
                                      "-nolisten", "tcp"], pass_fds=(w,), stderr=subprocess.DEVNULL)
        os.close(w)
        with os.fdopen(r) as f:
            self.display = ":" + f.readline().strip()

    def close(self):
        self.proc.terminate()
        self.proc.wait()


def read_frame_log(path):
    frames = []  # (ms, scene label in force, update ms, draw ms, present ms)
    scene = "-"
    with open(path) as f:
        for line in f:
            parts = line.split()
            if len(parts) >= 3 and parts[2] != "=":
                scene = parts[2]
            work = [float(x) for x in parts[3:6]] if len(parts) >= 6 else [0.0, 0.0, 0.0]
            if len(parts) >= 2:
                frames.append((float(parts[0]), scene, *work))
    return frames


def gap_report(frames, changes=5, settle_ms=1500.0):
    """Longest gap from the first frame to the map (plus its uncovering), and across the next
    `changes` scene changes (each with the uncovering after it)."""
    if len(frames) < 2:
        return {}
    menu_at = next((f[0] for f in frames if f[1] == "Menu"), None)
    change_times = []
    for a, b in zip(frames, frames[1:]):
        if b[1] != a[1]:
            change_times.append(b[0])
    def longest(start, end):
        best = (0.0, 0.0, "-", (0.0, 0.0, 0.0))
        for a, b in zip(frames, frames[1:]):
            if b[0] < start or a[0] > end:
                continue
            if b[0] - a[0] > best[0]:
                best = (b[0] - a[0], a[0], b[1], tuple(b[2:5]))
        return best
    out = {"first_frame_ms": frames[0][0]}
    if menu_at is not None:
        g = longest(frames[0][0], menu_at + settle_ms)
        out["launch_to_map"] = g
        later = [t for t in change_times if t > menu_at]
        if later:
            end = later[min(changes, len(later)) - 1] + settle_ms
            out["scene_changes"] = min(changes, len(later))
            out["across_changes"] = longest(menu_at + settle_ms, end)
    return out


def print_gaps(report):
    if "launch_to_map" in report:
        g = report["launch_to_map"]
        print(f"  longest gap, launch to map:   {g[0]:7.1f} ms (at {g[1] / 1000:.2f} s, {g[2]}; "
              f"update {g[3][0]:.1f}, draw {g[3][1]:.1f}, present {g[3][2]:.1f} ms)")
    if "across_changes" in report:
        g = report["across_changes"]
        print(f"  longest gap, {report['scene_changes']} scene changes: {g[0]:7.1f} ms "
              f"(at {g[1] / 1000:.2f} s, {g[2]}; update {g[3][0]:.1f}, draw {g[3][1]:.1f}, "
              f"present {g[3][2]:.1f} ms)")


def run_window(args, extra, stop):
    """Runs the game in a window under Xvfb; `stop(line, elapsed)` says when to end it.
    Returns (peak RSS KiB, samples, frame log path)."""
    xvfb = Xvfb(args.size)
    data = tempfile.mkdtemp(prefix="playmap-measure-")
    log = os.path.join(data, "frames.log")
    env = dict(os.environ, DISPLAY=xvfb.display)
    cmd = [args.bin, "--data-dir", data, "--size", args.size, "--frame-log", log] + extra
    proc = subprocess.Popen(cmd, env=env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    marks = {}
    lines = []
    def reader():
        for line in proc.stdout:
            lines.append((time.monotonic(), line))
    t = threading.Thread(target=reader, daemon=True)
    t.start()
    start = time.monotonic()
    peak = 0
    seen = 0
    try:
        while proc.poll() is None:
            peak = max(peak, vm_kib(proc.pid, "VmHWM"))
            while seen < len(lines):
                stamp, line = lines[seen]
                seen += 1
                what = stop(line, stamp - start)
                if what:
                    marks[what] = (vm_kib(proc.pid, "VmHWM"), vm_kib(proc.pid, "VmRSS"),
                                   vm_kib(proc.pid, "RssAnon"), vm_kib(proc.pid, "RssFile"))
            what = stop(None, time.monotonic() - start)
            if what == "end":
                marks["end"] = (vm_kib(proc.pid, "VmHWM"), vm_kib(proc.pid, "VmRSS"),
                                vm_kib(proc.pid, "RssAnon"), vm_kib(proc.pid, "RssFile"))
                proc.send_signal(signal.SIGTERM)
                break
            time.sleep(0.1)
        proc.wait(timeout=30)
    finally:
        if proc.poll() is None:
            proc.kill()
        xvfb.close()
    frames = read_frame_log(log) if os.path.exists(log) else []
    shutil.rmtree(data, ignore_errors=True)
    return peak, marks, frames


def assets_without_audio(assets):
    """A copy of the asset folder (links) whose audio folder is empty."""
    tmp = tempfile.mkdtemp(prefix="playmap-assets-")
    for name in os.listdir(assets):
        if name != "audio":
            os.symlink(os.path.join(assets, name), os.path.join(tmp, name))
    os.mkdir(os.path.join(tmp, "audio"))
    return tmp


def game_args(args):
    return ["--assets", args.assets_dir] if args.assets_dir else []


def cmd_headless(args):
    results = []
    for _ in range(args.repeat):
        data = tempfile.mkdtemp(prefix="playmap-measure-")
        p = subprocess.run(["/usr/bin/time", "-f", "%M %e", args.bin, "--headless", "--autoplay",
                            "--data-dir", data] + game_args(args), capture_output=True, text=True)
        shutil.rmtree(data, ignore_errors=True)
        kib, secs = p.stderr.strip().splitlines()[-1].split()
        completed = p.stdout.count(" completed in ")
        results.append(int(kib))
        print(f"headless autoplay: status {p.returncode}, {completed} minigames completed, "
              f"peak RSS {int(kib) / 1024:.1f} MiB, {float(secs):.1f} s")
    if args.repeat > 1:
        print(f"median peak RSS {statistics.median(results) / 1024:.1f} MiB")


def cmd_idle(args):
    peaks = []
    for _ in range(args.repeat):
        state = {"menu": None}
        # The map is up a few seconds after launch; idle `seconds` more on it.
        def stop(line, elapsed):
            return "end" if line is None and elapsed >= args.seconds + 6 else None
        peak, marks, frames = run_window(args, game_args(args), stop)
        on_map = 0.0
        menu = [f[0] for f in frames if f[1] == "Menu"]
        if menu:
            on_map = (frames[-1][0] - menu[0]) / 1000.0
        hwm, rss, anon, files = marks.get("end", (peak, 0, 0, 0))
        peaks.append(hwm)
        print(f"window idle on the map: {on_map:.1f} s on the map, peak RSS {hwm / 1024:.1f} MiB, "
              f"RSS at the end {rss / 1024:.1f} MiB (allocated {anon / 1024:.1f}, "
              f"libraries and other files {files / 1024:.1f})")
        print_gaps(gap_report(frames))
    if args.repeat > 1:
        print(f"median peak RSS {statistics.median(peaks) / 1024:.1f} MiB")


def cmd_chain(args):
    gaps_map, gaps_changes, peaks3 = [], [], []
    for _ in range(args.repeat):
        state = {"done": 0, "end_at": None}
        def stop(line, elapsed):
            if line is not None:
                if " completed in " in line:
                    state["done"] += 1
                    if state["done"] == 3:
                        return "three"
                    if state["done"] >= args.minigames and state["end_at"] is None:
                        state["end_at"] = elapsed + 8.0  # the winning screen and the next load
                return None
            if state["end_at"] is not None and elapsed >= state["end_at"]:
                return "end"
            if elapsed > args.timeout:
                return "end"
            return None
        peak, marks, frames = run_window(args, ["--autoplay"] + game_args(args), stop)
        three = marks.get("three", (0, 0, 0, 0))
        peaks3.append(three[0])
        print(f"window autoplay: {state['done']} minigames completed; peak RSS after three "
              f"{three[0] / 1024:.1f} MiB (RSS then {three[1] / 1024:.1f} MiB: allocated "
              f"{three[2] / 1024:.1f}, libraries and other files {three[3] / 1024:.1f}), "
              f"peak of the run {peak / 1024:.1f} MiB")
        report = gap_report(frames)
        print_gaps(report)
        if "launch_to_map" in report:
            gaps_map.append(report["launch_to_map"][0])
        if "across_changes" in report:
            gaps_changes.append(report["across_changes"][0])
    if args.repeat > 1:
        print(f"medians: peak RSS after three {statistics.median(peaks3) / 1024:.1f} MiB, "
              f"gap to map {statistics.median(gaps_map or [0]):.1f} ms, "
              f"gap across changes {statistics.median(gaps_changes or [0]):.1f} ms")


def du(path):
    total = 0
    for dirpath, _, files in os.walk(path):
        for f in files:
            total += os.path.getsize(os.path.join(dirpath, f))
    return total


def cmd_size(args):
    with tempfile.TemporaryDirectory() as tmp:
        stripped = os.path.join(tmp, "playmap")
        subprocess.run(["strip", "-o", stripped, args.bin], check=True)
        binary = os.path.getsize(stripped)
    assets = args.assets
    parts = {
        "pictures (atlas)": du(os.path.join(assets, "atlas")),
        "splash clip": du(os.path.join(assets, "splash")),
        "audio": du(os.path.join(assets, "audio")),
    }
    rest = du(assets) - sum(parts.values())
    mb = lambda b: f"{b / 1e6:6.2f} MB"
    print(f"stripped binary    {mb(binary)}")
    for k, v in parts.items():
        print(f"{k:18} {mb(v)}")
    print(f"other assets       {mb(rest)}")
    total = binary + du(assets)
    print(f"total              {mb(total)}  (without audio {mb(total - parts['audio'])})")


def cmd_gaps(args):
    print_gaps(gap_report(read_frame_log(args.log)))


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("what", choices=["headless", "idle", "chain", "size", "gaps"])
    ap.add_argument("log", nargs="?")
    ap.add_argument("--bin", default=os.path.join(ROOT, "build/bin/playmap"))
    ap.add_argument("--assets", default=os.path.join(ROOT, "build/assets"))
    ap.add_argument("--size", default="1280x720")
    ap.add_argument("--seconds", type=float, default=30.0)
    ap.add_argument("--minigames", type=int, default=4)
    ap.add_argument("--timeout", type=float, default=600.0)
    ap.add_argument("--repeat", type=int, default=1)
    ap.add_argument("--without-audio", action="store_true")
    args = ap.parse_args()
    args.assets_dir = assets_without_audio(args.assets) if args.without_audio else args.assets
    {"headless": cmd_headless, "idle": cmd_idle, "chain": cmd_chain, "size": cmd_size,
     "gaps": cmd_gaps}[args.what](args)


if __name__ == "__main__":
    main()
