#!/usr/bin/env python3
"""How long the teacher's window takes to open a school year's journal (10 000 attempts of
26 answers): from `ulix --journal` to the window titled with the journal it has read, with
every table and chart filled. Runs in a private X server; prints the median and the range of
the rounds. The goal is at most 1 s.

    bench/journal/window_bench.py [--build DIR] [--rounds N]"""
import argparse
import os
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.dirname(os.path.dirname(HERE))


def window_titled(display, prefix):
    found = subprocess.run(["xdotool", "search", "--name", f"^{prefix}"], env=dict(os.environ, DISPLAY=display),
                           capture_output=True, text=True)
    return found.returncode == 0 and found.stdout.strip() != ""


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", default=os.path.join(SOURCE, "build"))
    parser.add_argument("--rounds", type=int, default=5)
    arguments = parser.parse_args()
    shell = os.path.join(arguments.build, "ulix", "ulix")
    maker = os.path.join(arguments.build, "bench", "journal", "journal_bench")
    for needed in (shell, maker):
        if not os.path.exists(needed):
            sys.exit(f"{needed} is missing: build the project first (scripts/build.sh) or give --build")
    data = tempfile.mkdtemp(prefix="ulix-journal-window-")
    os.makedirs(os.path.join(data, "ulix"))
    subprocess.run([maker, "--make", os.path.join(data, "ulix", "journal.sqlite")], check=True)
    display = ":97"
    server = subprocess.Popen(["Xvfb", display, "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    time.sleep(1)
    environment = dict(os.environ, DISPLAY=display, XDG_DATA_HOME=data, XDG_CONFIG_HOME=os.path.join(data, "config"),
                       ULIX_JOURNAL_SETTINGS=os.path.join(data, "none.conf"))
    times = []
    try:
        for _ in range(arguments.rounds):
            start = time.monotonic()
            window = subprocess.Popen([shell, "--journal"], env=environment, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            while not window_titled(display, "Журнал результатов — "):
                time.sleep(0.01)
            times.append(time.monotonic() - start)
            window.terminate()
            window.wait()
    finally:
        server.terminate()
    print(f"the window open on 10 000 attempts: median {statistics.median(times):.2f} s, "
          f"range {min(times):.2f}–{max(times):.2f} s over {len(times)} rounds (goal: at most 1 s)")


if __name__ == "__main__":
    main()
