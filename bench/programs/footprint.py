"""The shell's footprint beside the bare single-view WebEngine program, measured as a user
feels it, in interleaved rounds on one private X server. The bare view is measured twice:
set up as the shell sets its engine up (--shell-setup: the same switches, Qt Quick's software
backend, the profile's rules; the same page with its style sheet and pictures, read from its
files), the fair yardstick the ratios are taken to, and as it comes. The fair view runs none
of the shell's page scripts (the page protections and the old browser's interfaces) and draws
no window of its own; `bare_view --shell-setup --script FILE` tells the scripts' share.

  settled    exec -> the screen unchanged for one second (the start page painted and still)
  loaded     exec -> the start page loaded (the shell's page number in its cell; the bare
             view's report of its load on its output)
  quiet      exec -> loaded and the screen unchanged for one second after both: on a long
             page the first screen settles while the page still loads
  memory     USS and PSS of the whole process tree (program and engine helpers), 5 s after
             settling; USS is a program's own, PSS adds its share of the libraries, which
             swings with whatever else runs on the machine
  idle       CPU and wake-ups (context switches of every thread of the tree) per second,
             with the about window closed and, for the shell, open (from 10 s after it was
             opened, once the engine has settled the help view hidden behind it, while the
             emblem plays)

Each figure is the median of the rounds, with their least and greatest value beside it, and
the shell's ratio to the fair bare view, the median of the rounds' ratios; nothing is asserted.
"""
import os
import select
import subprocess
import tempfile
import time

from figures import ratio, spread
from harness import Desktop, Program, ProgramFolder, XServer

SETTLE_SECONDS = 1.0
MAIN_WINDOW = (393, 41)
HELP_WINDOW = (304, 183)


def start_x_server(attempts=5):
    """A private Xvfb on whichever display is free; another program may take a number between
    the server's choice and its start on a shared machine, so a failed start is retried."""
    for attempt in range(attempts):
        try:
            return XServer(width=1024, height=768)
        except RuntimeError:
            time.sleep(0.2 * (attempt + 1))
    raise RuntimeError(f"Xvfb did not start in {attempts} attempts")


def process_tree(pid):
    tree = [pid]
    children = subprocess.run(["pgrep", "-P", str(pid)], capture_output=True, text=True).stdout.split()
    for child in children:
        tree += process_tree(int(child))
    return tree


def memory_kib(pids):
    """USS (private pages) and PSS of the processes, in KiB."""
    uss = pss = 0
    for pid in pids:
        try:
            with open(f"/proc/{pid}/smaps_rollup") as rollup:
                for line in rollup:
                    key, _, rest = line.partition(":")
                    if key in ("Private_Clean", "Private_Dirty"):
                        uss += int(rest.split()[0])
                    elif key == "Pss":
                        pss += int(rest.split()[0])
        except FileNotFoundError:
            pass
    return uss, pss


def cpu_and_switches(pids):
    """CPU seconds of the processes (their ended threads included) and the context switches
    of each of their threads, by thread."""
    ticks = os.sysconf("SC_CLK_TCK")
    cpu = 0.0
    switches = {}
    for pid in pids:
        try:
            with open(f"/proc/{pid}/stat") as stat:
                fields = stat.read().rsplit(")", 1)[1].split()
            cpu += (int(fields[11]) + int(fields[12])) / ticks
            for task in os.listdir(f"/proc/{pid}/task"):
                with open(f"/proc/{pid}/task/{task}/status") as status:
                    switches[task] = sum(int(line.split()[1]) for line in status
                                         if line.startswith(("voluntary_ctxt_switches", "nonvoluntary_ctxt_switches")))
        except (FileNotFoundError, ProcessLookupError):
            pass
    return cpu, switches


def run_time_seconds(pid):
    """The time every thread of the process and of its children alive now has run, to the
    nanosecond (the scheduler's own count): the clock ticks of /proc/PID/stat resolve only 1 %
    of a second, too coarse for a clip that takes half a per cent of a core. A thread that has
    ended takes its time with it, so this measures a steady state."""
    total = 0
    for member in process_tree(pid):
        try:
            for task in os.listdir(f"/proc/{member}/task"):
                with open(f"/proc/{member}/task/{task}/schedstat") as schedstat:
                    total += int(schedstat.read().split()[0])
        except (FileNotFoundError, ProcessLookupError):
            pass
    return total / 1e9


def idle(pid, seconds):
    """CPU share of one core and wake-ups per second of the tree over `seconds`. A thread that
    ends meanwhile takes its count with it, so only the threads alive at the end are counted
    (a new one with all its switches); the figure cannot go below zero."""
    pids = process_tree(pid)
    cpu_before, switches_before = cpu_and_switches(pids)
    time.sleep(seconds)
    cpu_after, switches_after = cpu_and_switches(pids)
    woken = sum(count - switches_before.get(task, 0) for task, count in switches_after.items())
    return (cpu_after - cpu_before) / seconds, woken / seconds


def screen_now(desktop):
    screen = desktop.x.screen()
    return desktop.root.get_image(0, 0, screen.width_in_pixels, screen.height_in_pixels, 2, 0xFFFFFFFF).data


def watch(desktop, began, loaded_now, timeout=120, before=None):
    """{"settled", "loaded", "quiet"} in milliseconds from `began`: the last change of the screen
    before its first quiet second; when loaded_now() first says the page has loaded; and the
    later of the load and the screen's last change, once the screen has then stayed unchanged
    for a second. `before` is the screen as it was at `began` (screen_now), by default as it is
    now."""
    screen = desktop.x.screen()
    width, height = screen.width_in_pixels, screen.height_in_pixels
    # The screen before the program's first window, or before what began: the clock starts at
    # its first change.
    previous = before if before is not None else screen_now(desktop)
    last_change, settled, loaded = None, None, None
    while time.monotonic() - began < timeout:
        shot = desktop.root.get_image(0, 0, width, height, 2, 0xFFFFFFFF).data
        now = time.monotonic()
        if loaded is None and loaded_now():
            loaded = now
        if shot != previous:
            previous, last_change = shot, now
        elif last_change is not None and now - last_change >= SETTLE_SECONDS:
            if settled is None:
                settled = last_change
            if loaded is not None and now - max(loaded, last_change) >= SETTLE_SECONDS:
                return {"settled": (settled - began) * 1000, "loaded": (loaded - began) * 1000,
                        "quiet": (max(loaded, last_change) - began) * 1000}
        time.sleep(0.01)
    raise RuntimeError("the page never settled and loaded")


class BareView:
    """The bare view kept open (--stay) on a page; loaded() tells once it has reported the
    page's load on its output."""

    def __init__(self, desktop, build, page, options=(), env=None):
        runtime = tempfile.mkdtemp(prefix="ulix-bench-runtime-")
        os.chmod(runtime, 0o700)
        self.process = subprocess.Popen([os.path.join(build, "bench", "html", "bare_view"), "--stay", *options, page],
                                        env=dict(desktop.env, XDG_RUNTIME_DIR=runtime, **(env or {})),
                                        stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        self.pid = self.process.pid
        self.said = b""

    def reported(self):
        """{name: value} of what the view has printed so far."""
        while select.select([self.process.stdout], [], [], 0)[0]:
            chunk = os.read(self.process.stdout.fileno(), 4096)
            if not chunk:
                break
            self.said += chunk
        lines = self.said.decode().splitlines()
        return {name: float(value) for name, _, value in (line.partition(" ") for line in lines) if value}

    def loaded(self):
        return "loaded_ms" in self.reported()

    def stop(self):
        self.process.terminate()
        self.process.wait(timeout=10)


def open_about(desktop):
    """Help by its round button, then about by the help window's flat button."""
    desktop.move(MAIN_WINDOW[0] + 149, MAIN_WINDOW[1] + 73)
    desktop.click(MAIN_WINDOW[0] + 149, MAIN_WINDOW[1] + 73)
    time.sleep(1.5)
    desktop.click(HELP_WINDOW[0] + 116, HELP_WINDOW[1] + 360)
    time.sleep(1.5)


def measure_shell(desktop, idle_seconds):
    folder = ProgramFolder()
    try:
        began = time.monotonic()
        shell = Program(desktop, folder, "ulix")
        figures = watch(desktop, began, lambda: shell.cell() == 1)
        time.sleep(5)
        figures["uss"], figures["pss"] = memory_kib(process_tree(shell.pid))
        figures["cpu"], figures["wakeups"] = idle(shell.pid, idle_seconds)
        open_about(desktop)
        time.sleep(10)
        figures["cpu_about"], figures["wakeups_about"] = idle(shell.pid, idle_seconds)
        shell.stop()
        return figures
    finally:
        folder.remove()


def measure_bare(desktop, build, idle_seconds, options=()):
    began = time.monotonic()
    bare = BareView(desktop, build, os.path.join(build, "ulix", "html", "001f.htm"), options)
    try:
        figures = watch(desktop, began, bare.loaded)
        time.sleep(5)
        figures["uss"], figures["pss"] = memory_kib(process_tree(bare.pid))
        figures["cpu"], figures["wakeups"] = idle(bare.pid, idle_seconds)
        return figures
    finally:
        bare.stop()


def footprint(build, rounds=5, idle_seconds=60):
    server = start_x_server()
    desktop = Desktop(server.display)
    shell_rounds, fair_rounds, plain_rounds = [], [], []
    try:
        for _ in range(rounds):
            shell_rounds.append(measure_shell(desktop, idle_seconds))
            fair_rounds.append(measure_bare(desktop, build, idle_seconds, ["--shell-setup"]))
            plain_rounds.append(measure_bare(desktop, build, idle_seconds))
    finally:
        desktop.close()
        server.stop()

    def row(label, key, unit, scale=1.0, digits=0, bare_key=None):
        shell = [r[key] for r in shell_rounds]
        fair = [r[bare_key or key] for r in fair_rounds]
        plain = [r[bare_key or key] for r in plain_rounds]
        print(f"footprint: {label:<38} shell {spread(shell, scale, digits):>22} {unit:<4} "
              f"bare as the shell {spread(fair, scale, digits):>22} ratio {ratio(shell, fair):>22}   "
              f"bare as it comes {spread(plain, scale, digits):>22}")

    print(f"footprint: medians (least–greatest) of {rounds} interleaved rounds, idle over {idle_seconds} s")
    row("exec -> first quiet screen", "settled", "ms")
    row("exec -> start page loaded", "loaded", "ms")
    row("exec -> loaded and quiet", "quiet", "ms")
    row("tree USS 5 s after settling", "uss", "MiB", 1 / 1024, 1)
    row("tree PSS 5 s after settling", "pss", "MiB", 1 / 1024, 1)
    row("idle CPU, about window closed", "cpu", "%", 100, 2)
    row("idle wake-ups/s, about window closed", "wakeups", "/s", 1, 1)
    row("idle CPU, about window open", "cpu_about", "%", 100, 2, bare_key="cpu")
    row("idle wake-ups/s, about window open", "wakeups_about", "/s", 1, 1, bare_key="wakeups")
