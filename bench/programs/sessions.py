"""Many students on one machine (a school's terminal server): N shells, each in a session of
its own (its own X server, home and runtime folder), started one after another from one
installed program folder, beside as many fair bare views (set up as the shell sets its
engine up). After each session has settled, the memory of all the sessions' process trees
together is taken: USS (each program's own pages) and PSS (with its share of the libraries,
which swings with whatever else runs). The first session's cost, each added session's and
the total are printed for both, as medians (least–greatest) of rounds in which a run of N
shells and a run of N bare views take turns; nothing is asserted.
"""
import os
import subprocess
import tempfile
import time

from figures import ratio, spread
from footprint import memory_kib, process_tree
from harness import Desktop, Program, ProgramFolder, XServer, wait_until

SETTLED_SECONDS = 4


class Session:
    """A student's session: an X server, a desktop with its runtime folder, a home."""

    def __init__(self):
        self.server = XServer(width=1024, height=768)
        self.desktop = Desktop(self.server.display)
        self.home = tempfile.mkdtemp(prefix="ulix-bench-home-")
        self.desktop.env["HOME"] = self.home

    def close(self):
        self.desktop.close()
        self.server.stop()


def start_shell(session, folder):
    shell = Program(session.desktop, folder, "ulix")
    wait_until(lambda: shell.cell() == 1, timeout=120, what="a session's start page")
    return shell.process


def start_bare(session, build):
    bare = subprocess.Popen([os.path.join(build, "bench", "html", "bare_view"), "--stay", "--shell-setup",
                             os.path.join(build, "ulix", "html", "001f.htm")], env=session.desktop.env,
                            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    bare.stdout.readline()  # "loaded_ms N": the page has loaded
    return bare


def total_kib(processes):
    """(USS, PSS) of all the processes' trees together."""
    trees = [memory_kib(process_tree(process.pid)) for process in processes]
    return sum(uss for uss, _ in trees), sum(pss for _, pss in trees)


def run(count, start):
    """(USS, PSS) totals in KiB after the first, second, ... session has settled."""
    sessions, processes, totals = [], [], []
    try:
        for _ in range(count):
            session = Session()
            sessions.append(session)
            processes.append(start(session))
            time.sleep(SETTLED_SECONDS)
            totals.append(total_kib(processes))
    finally:
        for process in processes:
            process.terminate()
            process.wait(timeout=20)
        for session in sessions:
            session.close()
    return totals


def sessions(build, count=10, rounds=3):
    folder = ProgramFolder()  # installed once, as on a server: the sessions share its files
    runs = {"shell": [], "bare view set up as the shell": []}
    try:
        for _ in range(rounds):
            runs["shell"].append(run(count, lambda session: start_shell(session, folder)))
            runs["bare view set up as the shell"].append(run(count, lambda session: start_bare(session, build)))
    finally:
        folder.remove()

    def added(totals, kind):
        return (totals[-1][kind] - totals[0][kind]) / (len(totals) - 1) if len(totals) > 1 else 0.0

    print(f"sessions: {count} sessions, each on its own X server, home and runtime folder; medians (least–greatest) "
          f"of {rounds} rounds, MiB")
    for kind, memory in ((0, "USS"), (1, "PSS")):
        for label, totals in runs.items():
            print(f"sessions: {memory} {label:<30} first {spread([t[0][kind] for t in totals], 1 / 1024, 1)}, "
                  f"each added {spread([added(t, kind) for t in totals], 1 / 1024, 1)}, "
                  f"all {count}: {spread([t[-1][kind] for t in totals], 1 / 1024, 1)}")
        shell, bare = runs.values()
        print(f"sessions: {memory} of an added session, shell to bare view: "
              f"{ratio([added(t, kind) for t in shell], [added(t, kind) for t in bare])}")
