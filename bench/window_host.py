#!/usr/bin/env python3
"""The window host under Xvfb, as a player's machine without a GPU runs it.

Starts its own Xvfb (and stops it, by its PID), then for each build and present path runs the
game in a window on three screens: the title, the growing screen and the dress-up screen
(reached by taps on a data folder made ready with build/tools/verdalis-store). On each it
reports the CPU per frame (user + system over a stretch of seconds at 20 frames a second) and
the RSS; on the growing screen also the presents and CPU per second while the window is
unmapped, and whether mapping it again shows the frame; and the time from start to the first
presented frame. Presents are counted by bench/window_host_probe.c, loaded into the game, so
builds without a present log compare alike.

  tools/install-deps.sh --bench       # Xvfb (xvfb), once
  bench/window_host.py --build build --label new [--build other/build --label main] [--runs 3]

Each --build is a build folder, --label its name in the table; `--paths software,accelerated` picks the present paths of the
builds that have the window_present setting (older builds have their one way: "default").
Medians of --runs runs; each line also gives the spread.
"""

import argparse
import ctypes
import os
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
FPS = 20
TICK = os.sysconf("SC_CLK_TCK")

# Stage taps (x, y, before frame) from the title to each screen, on a data folder past the
# opening with 40 tickets and the first order growing at rank 2; `at` is the frame by which the screen is settled. The dress-up road
# is tools/play/album_day1.json's.
SCREENS = {
    "title": {"taps": [], "at": 60},
    "growing": {"taps": [(320, 600, 41)], "at": 160},
    "dress-up": {
        "taps": [(320, 600, 41), (388, 1065, 121), (620, 436, 211), (320, 384, 241),
                 (180, 467, 271), (204, 500, 296), (430, 740, 298), (195, 820, 338)],
        "at": 440,
    },
}


class Xvfb:
    def __init__(self, display):
        self.display = display
        self.proc = subprocess.Popen(
            ["Xvfb", display, "-screen", "0", "1920x1200x24", "-nolisten", "tcp"],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        print(f"Xvfb {display}: pid {self.proc.pid}", file=sys.stderr)
        sock = f"/tmp/.X11-unix/X{display[1:]}"
        for _ in range(100):
            if os.path.exists(sock):
                return
            time.sleep(0.05)
        self.stop()
        sys.exit("Xvfb did not start")

    def stop(self):
        os.kill(self.proc.pid, signal.SIGTERM)
        self.proc.wait(timeout=10)


class X11:
    """Unmaps and maps a window by its title, through libX11."""

    def __init__(self, display):
        self.x = ctypes.CDLL("libX11.so.6")
        self.x.XOpenDisplay.restype = ctypes.c_void_p
        self.x.XOpenDisplay.argtypes = [ctypes.c_char_p]
        for f in ("XUnmapWindow", "XMapWindow"):
            getattr(self.x, f).argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        self.x.XFlush.argtypes = [ctypes.c_void_p]
        self.x.XCloseDisplay.argtypes = [ctypes.c_void_p]
        self.dpy = self.x.XOpenDisplay(display.encode())
        self.display = display

    def window(self, title):
        out = subprocess.run(["xwininfo", "-display", self.display, "-name", title, "-int"],
                             capture_output=True, text=True).stdout
        for line in out.splitlines():
            if "Window id:" in line:
                return int(line.split("Window id:")[1].split()[0])
        return None

    def unmap(self, wid):
        self.x.XUnmapWindow(self.dpy, wid)
        self.x.XFlush(self.dpy)

    def map(self, wid):
        self.x.XMapWindow(self.dpy, wid)
        self.x.XFlush(self.dpy)

    def close(self):
        self.x.XCloseDisplay(self.dpy)


def cpu_ms(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) * 1000.0 / TICK


def rss_mb(pid, key="VmRSS"):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith(key + ":"):
                return int(line.split()[1]) / 1024.0
    return 0.0


def presents(log):
    try:
        with open(log) as f:
            return [float(l.split()[1]) for l in f if l.startswith("present")]
    except FileNotFoundError:
        return []


def ready_data(build):
    d = tempfile.mkdtemp(prefix="verdalis-window-")
    store = os.path.join(build, "tools", "verdalis-store")
    for kv in (("ini", "1"), ("tutorial_flg", "3"), ("ticket_cnt", "40"), ("order_no", "1"),
               ("order_lv", "2")):
        subprocess.run([store, "set", d, "mirvo", *kv], check=True, stdout=subprocess.DEVNULL)
    return d


def run_once(build, path, screen, seconds, probe, xvfb, x11, hidden):
    spec = SCREENS[screen]
    data = ready_data(build)
    log = os.path.join(data, "probe.log")
    args = [os.path.join(build, "verdalis"), "--data-dir", data, "--frames", "100000"]
    if path != "default":
        args += ["--set", f"window_present={path}"]
    for x, y, f in spec["taps"]:
        args += ["--tap", f"{x},{y}@{f}"]
    env = dict(os.environ, DISPLAY=xvfb.display, SDL_AUDIODRIVER="dummy",
               LD_PRELOAD=probe, VERDALIS_PROBE_LOG=log)
    env.pop("SDL_VIDEODRIVER", None)
    started = time.monotonic() * 1000
    game = subprocess.Popen(args, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    out = {}
    try:
        deadline = time.monotonic() + 30
        while not presents(log) and time.monotonic() < deadline:
            time.sleep(0.01)
        shown = presents(log)
        if not shown:
            raise RuntimeError("no frame presented")
        out["first_ms"] = shown[0] - started
        # The screen is reached by frame count; wait for it in real time from the first frame.
        time.sleep(max(0.0, spec["at"] / FPS - (time.monotonic() * 1000 - shown[0]) / 1000))
        n0, c0, t0 = len(presents(log)), cpu_ms(game.pid), time.monotonic()
        time.sleep(seconds)
        n1, c1, t1 = len(presents(log)), cpu_ms(game.pid), time.monotonic()
        out["cpu_per_frame_ms"] = (c1 - c0) / ((t1 - t0) * FPS)
        out["presents_per_s"] = (n1 - n0) / (t1 - t0)
        out["rss_mb"] = rss_mb(game.pid)
        if hidden:
            wid = x11.window("Verdalis")
            x11.unmap(wid)
            time.sleep(1.0)  # the game suspends
            n0, c0, t0 = len(presents(log)), cpu_ms(game.pid), time.monotonic()
            time.sleep(seconds / 2)
            n1, c1, t1 = len(presents(log)), cpu_ms(game.pid), time.monotonic()
            out["hidden_presents_per_s"] = (n1 - n0) / (t1 - t0)
            out["hidden_cpu_ms_per_s"] = (c1 - c0) / (t1 - t0)
            x11.map(wid)
            time.sleep(0.5)
            out["presents_after_map"] = len(presents(log)) - n1
        out["peak_rss_mb"] = rss_mb(game.pid, "VmHWM")
    finally:
        game.send_signal(signal.SIGTERM)  # SDL turns it into a quit: the game saves and ends
        try:
            game.wait(timeout=10)
        except subprocess.TimeoutExpired:
            game.kill()
            game.wait()
        shutil.rmtree(data, ignore_errors=True)
    return out


def has_setting(build):
    with tempfile.TemporaryDirectory() as d:
        out = subprocess.run([os.path.join(build, "verdalis"), "--set", "window_present=auto",
                              "--headless", "--frames", "1", "--data-dir", d],
                             capture_output=True, text=True)
    return out.returncode == 0


def main():
    ap = argparse.ArgumentParser(description=__doc__,
                                 formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--build", action="append", required=True, help="a build folder")
    ap.add_argument("--label", action="append", default=[], help="a name per build, in order")
    ap.add_argument("--paths", default="software,accelerated")
    ap.add_argument("--screens", default="title,growing,dress-up")
    ap.add_argument("--runs", type=int, default=3)
    ap.add_argument("--seconds", type=float, default=8.0)
    ap.add_argument("--display", default=":" + str(90 + os.getpid() % 100))
    a = ap.parse_args()
    if not shutil.which("Xvfb"):
        sys.exit("no Xvfb: tools/install-deps.sh --bench installs it")

    work = tempfile.mkdtemp(prefix="verdalis-probe-")
    probe = os.path.join(work, "probe.so")
    subprocess.run(["cc", "-O2", "-shared", "-fPIC", "-o", probe,
                    os.path.join(HERE, "window_host_probe.c"), "-ldl"], check=True)
    xvfb = Xvfb(a.display)
    x11 = X11(a.display)
    rows = []
    try:
        for i, build in enumerate(a.build):
            label = a.label[i] if i < len(a.label) else build
            paths = a.paths.split(",") if has_setting(build) else ["default"]
            for path in paths:
                for screen in a.screens.split(","):
                    runs = [run_once(build, path, screen, a.seconds, probe, xvfb, x11,
                                     screen == "growing") for _ in range(a.runs)]
                    rows.append((label, path, screen, runs))
                    print_row(rows[-1])
    finally:
        x11.close()
        xvfb.stop()
        shutil.rmtree(work, ignore_errors=True)


def fmt(runs, key, digits):
    vals = [r[key] for r in runs if key in r]
    if not vals:
        return "-"
    med = statistics.median(vals)
    return f"{med:.{digits}f} ({min(vals):.{digits}f}-{max(vals):.{digits}f})"


def print_row(row):
    label, path, screen, runs = row
    line = (f"{label:10} {path:12} {screen:9} cpu/frame ms {fmt(runs, 'cpu_per_frame_ms', 2)}"
            f"  presents/s {fmt(runs, 'presents_per_s', 1)}  rss MB {fmt(runs, 'rss_mb', 0)}"
            f"  first frame ms {fmt(runs, 'first_ms', 0)}")
    if any("hidden_presents_per_s" in r for r in runs):
        line += (f"  hidden: presents/s {fmt(runs, 'hidden_presents_per_s', 1)}"
                 f" cpu ms/s {fmt(runs, 'hidden_cpu_ms_per_s', 1)}"
                 f" presents on map {fmt(runs, 'presents_after_map', 0)}")
    print(line, flush=True)


if __name__ == "__main__":
    main()
