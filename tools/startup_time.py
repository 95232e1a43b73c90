#!/usr/bin/env python3
"""Start-up time and memory of the planetarium on a virtual display.

    tools/startup_time.py [--program build/bin/orvane3] [--runs 5] [--orbits DIR]

Starts the program with "--place 1" on a fresh working folder and its own
Xvfb display, RUNS times, and reports for each run:

  mapped   seconds from the start until the X server maps the 800 x 600
           window (seen as it happens by one xev watching the root window)
  painted  seconds until a screenshot of the window shows the chart drawn:
           the end of the first capture that shows it, so an upper bound
           (a capture takes some tens of milliseconds)
  cpu      processor seconds (user + system) the program had used by then;
           a busy machine inflates it far less than the wall-clock figures
  peak_mb  peak resident memory (VmHWM) once the window is painted

With --orbits, the stored orbit files ("*.orb") of DIR (a working folder's
Orbits folder, e.g. after "orvane3 import-orbits") are copied into each
fresh working folder first, so the start reads them.

The program is then ended with SIGTERM, which closes it as the close button
does. Needs Xvfb, xev and ImageMagick's import; standard library only.
"""
import argparse
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time

LIMIT = 20.0  # seconds; a guard against a window that never comes
SCREEN = "1280x1024x24"


def free_display():
    for n in range(90, 160):
        if not os.path.exists(f"/tmp/.X11-unix/X{n}") and not os.path.exists(f"/tmp/.X{n}-lock"):
            return n
    sys.exit("startup_time: no free display")


def start_xvfb():
    n = free_display()
    proc = subprocess.Popen(["Xvfb", f":{n}", "-screen", "0", SCREEN, "-nolisten", "tcp"],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    for _ in range(100):
        if os.path.exists(f"/tmp/.X11-unix/X{n}"):
            return proc, f":{n}"
        time.sleep(0.05)
    proc.kill()
    sys.exit("startup_time: Xvfb did not start")


class MapWatch:
    """Times the mapping of top-level windows of a given size."""

    def __init__(self, env, size):
        self.size = size
        self.created = set()
        self.mapped_at = None
        self.event = threading.Event()
        self.proc = subprocess.Popen(["stdbuf", "-oL", "xev", "-root", "-event", "substructure"],
                                     stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                                     text=True, env=env)
        threading.Thread(target=self.read, daemon=True).start()

    def read(self):
        create = re.compile(r"window (0x[0-9a-f]+), \(-?\d+,-?\d+\), width (\d+), height (\d+)")
        mapped = re.compile(r"event 0x[0-9a-f]+, window (0x[0-9a-f]+)")
        pending = None
        for line in self.proc.stdout:
            now = time.monotonic()
            if line.startswith("CreateNotify"):
                pending = "create"
            elif line.startswith("MapNotify"):
                pending = ("map", now)
            elif pending == "create":
                m = create.search(line)
                if m and (int(m.group(2)), int(m.group(3))) == self.size:
                    self.created.add(m.group(1))
                pending = None
            elif isinstance(pending, tuple):
                m = mapped.search(line)
                if m and m.group(1) in self.created and self.mapped_at is None:
                    self.mapped_at = pending[1]
                    self.window = m.group(1)
                    self.event.set()
                pending = None

    def stop(self):
        self.proc.kill()
        self.proc.wait()


def chart_lit(env, window):
    """True when the chart's upper middle shows something drawn."""
    out = subprocess.run(["import", "-window", window, "-crop", "300x300+350+40", "+repage",
                          "-format", "%[fx:maxima]", "info:"],
                         capture_output=True, text=True, env=env).stdout.strip()
    try:
        return float(out) > 0.05
    except ValueError:
        return False


def proc_figures(pid):
    hz = os.sysconf("SC_CLK_TCK")
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    cpu = (int(fields[11]) + int(fields[12])) / hz  # utime, stime
    hwm = 0
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmHWM:"):
                hwm = int(line.split()[1])
    return cpu, hwm / 1024


def one_run(program, env, work):
    watch = MapWatch(env, (800, 600))
    time.sleep(0.3)  # xev is listening
    t0 = time.monotonic()
    app = subprocess.Popen([program, "--workdir", work, "--place", "1"],
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                           env=dict(env, QT_QPA_PLATFORM="xcb"))
    try:
        if not watch.event.wait(LIMIT):
            return None
        painted = None
        while time.monotonic() - t0 < LIMIT:
            if chart_lit(env, watch.window):
                painted = time.monotonic()
                break
        if painted is None:
            return None
        cpu, mb = proc_figures(app.pid)
        return watch.mapped_at - t0, painted - t0, cpu, mb
    finally:
        app.send_signal(signal.SIGTERM)
        try:
            app.wait(LIMIT)
        except subprocess.TimeoutExpired:
            app.kill()
            app.wait()
        watch.stop()


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--program", default="build/bin/orvane3")
    ap.add_argument("--runs", type=int, default=5)
    ap.add_argument("--orbits", help="folder of stored orbit files to start with")
    args = ap.parse_args()
    for tool in ("Xvfb", "xev", "import", "stdbuf"):
        if not shutil.which(tool):
            sys.exit(f"startup_time: {tool} is missing")
    if not os.access(args.program, os.X_OK):
        sys.exit(f"startup_time: {args.program} is not a program")
    xvfb, display = start_xvfb()
    env = dict(os.environ, DISPLAY=display)
    rows = []
    try:
        with tempfile.TemporaryDirectory() as tmp:
            print(f"{'run':<4} {'mapped':>8} {'painted':>8} {'cpu':>8} {'peak_mb':>8}")
            for run in range(1, args.runs + 1):
                work = os.path.join(tmp, f"run{run}")
                if args.orbits:
                    os.makedirs(os.path.join(work, "Orbits"))
                    for name in os.listdir(args.orbits):
                        if name.endswith(".orb"):
                            shutil.copy(os.path.join(args.orbits, name),
                                        os.path.join(work, "Orbits", name))
                r = one_run(args.program, env, work)
                if r is None:
                    print(f"{run:<4} no painted window within {LIMIT:.0f} s")
                    continue
                rows.append(r)
                print(f"{run:<4} {r[0]:8.3f} {r[1]:8.3f} {r[2]:8.3f} {r[3]:8.1f}")
    finally:
        xvfb.terminate()
        xvfb.wait()
    if not rows:
        return 1
    n = len(rows)
    mean = [sum(r[i] for r in rows) / n for i in range(3)]
    best = [min(r[i] for r in rows) for i in range(3)]
    peak = max(r[3] for r in rows)
    print(f"{'mean':<4} {mean[0]:8.3f} {mean[1]:8.3f} {mean[2]:8.3f} {peak:8.1f}")
    print(f"{'best':<4} {best[0]:8.3f} {best[1]:8.3f} {best[2]:8.3f}")
    median = [sorted(r[i] for r in rows)[n // 2] if n % 2 else
              sum(sorted(r[i] for r in rows)[n // 2 - 1:n // 2 + 1]) / 2 for i in range(3)]
    print(f"{'med':<4} {median[0]:8.3f} {median[1]:8.3f} {median[2]:8.3f}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
