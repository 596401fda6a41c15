#!/usr/bin/env python3
"""What the stand-alone app costs with its window open.

Runs the real app on a private virtual X server with a private dummy-clock JACK server (48 kHz,
512-sample blocks) and measures the CPU time the app's own process uses over a stretch of
seconds (from /proc), in three situations a musician leaves it in:

    idle        the window open on its default tabs, nothing playing
    key         one key of the on-screen keyboard held down with the mouse
    lfos        the "LFOs" tab in front, the default route (LFO 1 to the filter 1 cutoff) running

Each figure is in percent of one core. The split shows where the time goes: the window (the
message thread, which runs every timer, repaint and the software renderer, plus the thread
that times the timers) and the audio engine (the JACK process thread).

    app_cpu.py --app PATH --probe PATH [--seconds N] [--rounds N] [CASE ...]
"""
import argparse
import glob
import os
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "app"))
from app_harness import App, Desk, Layout  # noqa: E402

TICKS = os.sysconf("SC_CLK_TCK")


def thread_times(pid):
    """CPU seconds so far of every thread of a process, by thread id, with the thread's name."""
    times = {}
    for task in glob.glob(f"/proc/{pid}/task/*"):
        try:
            with open(os.path.join(task, "stat")) as stat:
                text = stat.read()
        except FileNotFoundError:
            continue   # the thread ended meanwhile
        name = text[text.index("(") + 1:text.rindex(")")]
        fields = text.rsplit(")", 1)[1].split()
        times[int(os.path.basename(task))] = (name, (int(fields[11]) + int(fields[12])) / TICKS)
    return times


def split(pid, before, after, seconds):
    """Percent of one core for the whole app, its window and its audio engine."""
    window = audio = 0.0
    for tid, (name, total) in after.items():
        used = total - before.get(tid, (name, 0.0))[1]
        if tid == pid or name == "JUCE Timer":
            window += used
        else:
            audio += used
    scale = 100.0 / seconds
    return (window + audio) * scale, window * scale, audio * scale


class Cases:
    def __init__(self, desk, app_binary, probe, work_dir):
        self.desk, self.app_binary, self.probe, self.work_dir = desk, app_binary, probe, work_dir

    def layout(self, *queries):
        return Layout(self.probe, os.path.join(self.work_dir, "probe-home"), queries)

    def idle(self, app):
        pass

    def key(self, app):
        x, y, w, h = self.layout("key:60").rect("key:60")
        app.press(x + w / 2, y + h * 0.85)   # below the black keys

    def lfos(self, app):
        app.click(*self.layout("tab:LFOs").centre("tab:LFOs"))

    ALL = ["idle", "key", "lfos"]
    TITLES = {"idle": "editor open and idle, default tabs",
              "key": "one key held down with the mouse",
              "lfos": "\"LFOs\" tab in front, default route running"}

    def measure(self, name, seconds, settle_seconds=2.0):
        home = tempfile.mkdtemp(prefix=f"home-{name}-", dir=self.work_dir)
        app = App(self.desk, self.app_binary, home)
        app.write_settings()
        app.start(log_name=f"app-{name}")
        try:
            getattr(self, name)(app)
            # Let the window finish its first paints and the note its attack before measuring.
            time.sleep(settle_seconds)
            pid = app.process.pid
            before, start = thread_times(pid), time.monotonic()
            time.sleep(seconds)
            after, elapsed = thread_times(pid), time.monotonic() - start
            return split(pid, before, after, elapsed)
        finally:
            if name == "key":
                app.release()
            app.quit()


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--app", required=True)
    parser.add_argument("--probe", required=True)
    parser.add_argument("--seconds", type=float, default=20.0, help="length of each measurement (20)")
    parser.add_argument("--rounds", type=int, default=1, help="measurements per case; the lowest is kept (1)")
    parser.add_argument("cases", nargs="*", metavar="CASE", help=", ".join(Cases.ALL))
    args = parser.parse_args()
    unknown = set(args.cases) - set(Cases.ALL)
    if unknown:
        parser.error("unknown case: " + ", ".join(sorted(unknown)))

    print(f"CPU time of the app in % of one core over {args.seconds:g} s, 48 kHz, 512-sample blocks"
          + (f", lowest of {args.rounds} rounds" if args.rounds > 1 else ""))
    print(f"{'case':<48} {'app':>6} {'window':>7} {'audio':>6}")
    with tempfile.TemporaryDirectory(prefix="velthari-app-cpu-") as work_dir, Desk(work_dir) as desk:
        cases = Cases(desk, args.app, args.probe, work_dir)
        for name in args.cases or Cases.ALL:
            results = [cases.measure(name, args.seconds) for _ in range(args.rounds)]
            total, window, audio = min(results)
            print(f"{Cases.TITLES[name]:<48} {total:6.1f} {window:7.1f} {audio:6.1f}", flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
