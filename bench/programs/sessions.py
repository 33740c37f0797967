"""Many students on one machine (a school's terminal server): N shells, each in a session of
its own (its own X server, home and runtime folder), started one after another from one
installed program folder, beside as many fair bare views (set up as the shell sets its
engine up). After each session has settled, the PSS of all the sessions' process trees
together is taken: the first session's cost, each added session's, and the total, are
printed for both; nothing is asserted.
"""
import os
import subprocess
import tempfile
import time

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


def total_pss_kib(processes):
    return sum(memory_kib(process_tree(process.pid))[1] for process in processes)


def run(count, start):
    """Totals of PSS (KiB) after the first, second, ... session has settled."""
    sessions, processes, totals = [], [], []
    try:
        for _ in range(count):
            session = Session()
            sessions.append(session)
            processes.append(start(session))
            time.sleep(SETTLED_SECONDS)
            totals.append(total_pss_kib(processes))
    finally:
        for process in processes:
            process.terminate()
            process.wait(timeout=20)
        for session in sessions:
            session.close()
    return totals


def sessions(build, count=10):
    folder = ProgramFolder()  # installed once, as on a server: the sessions share its files
    try:
        shell_totals = run(count, lambda session: start_shell(session, folder))
    finally:
        folder.remove()
    bare_totals = run(count, lambda session: start_bare(session, build))

    def added(totals):
        return (totals[-1] - totals[0]) / (len(totals) - 1) if len(totals) > 1 else 0.0

    print(f"sessions: {count} sessions, each on its own X server, home and runtime folder, PSS of all of them")
    for label, totals in (("shell", shell_totals), ("bare view set up as the shell", bare_totals)):
        print(f"sessions: {label:<30} first {totals[0] / 1024:7.1f} MiB, each added {added(totals) / 1024:6.1f} MiB, "
              f"all {count}: {totals[-1] / 1024:7.1f} MiB")
    if added(bare_totals):
        print(f"sessions: added session, shell to bare view: {added(shell_totals) / added(bare_totals):.2f}x")
