"""Figures of the real programs in a private X server, printed, never asserted:

  startup   the shell's start to its start page completed, beside a bare WebEngine view
  viewer    the viewer's start to its window with the first frame, beside ffplay; CPU and
            peak memory while playing a 600 x 400 Cinepak clip, beside ffplay
  emblem    the shell's CPU while idle with the emblem looping (about window hidden)
  loops     the shell's memory with a 0.1 s emblem looping: after about 100 loops and after
            about 3,000 (five minutes; give another number of seconds as the next argument)
  footprint exec -> settled screen, tree USS/PSS, idle CPU and wake-ups with the about window
            closed and open, beside the bare view kept open (footprint.py; the next argument
            sets the idle seconds, 60 by default)
  legacy    the legacy page script's cost: the bare view's start page loaded with and without
            the script run in its frames, in interleaved rounds
  pageclip  CPU of a 320 x 240 Cinepak clip with sound playing inside a lesson page (the shell's
            whole process tree, its page player included), beside the viewer playing it

Run: /usr/bin/python3 bench/programs/programs_bench.py [startup|viewer|emblem] (after a build).
"""
import os
import subprocess
import sys
import tempfile
import time

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
BUILD = os.path.join(ROOT, "build")
os.environ.setdefault("ULIX_RUN_DIR", os.path.join(BUILD, "ulix"))
sys.path.insert(0, os.path.join(ROOT, "tests", "gui"))
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from harness import XServer, Desktop, ProgramFolder, Program, wait_until  # noqa: E402
from footprint import footprint  # noqa: E402
TICKS = os.sysconf("SC_CLK_TCK")


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / TICKS


def peak_memory_kib(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmHWM:"):
                return int(line.split()[1])
    return 0


def tree_cpu_seconds(pid):
    """CPU of a process and its children (the HTML engine runs in helper processes)."""
    total = cpu_seconds(pid)
    for child in subprocess.run(["pgrep", "-P", str(pid)], capture_output=True, text=True).stdout.split():
        total += tree_cpu_seconds(int(child))
    return total


def tree_wakeups(pid):
    """Context switches of every thread of a process and its children: each is a wake-up."""
    total = 0
    for task in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{task}/status") as status:
                total += sum(int(line.split()[1]) for line in status if "ctxt_switches" in line)
        except FileNotFoundError:
            pass
    for child in subprocess.run(["pgrep", "-P", str(pid)], capture_output=True, text=True).stdout.split():
        total += tree_wakeups(int(child))
    return total


def median(values):
    values = sorted(values)
    return values[len(values) // 2]


def startup(rounds=5):
    server = XServer()
    desktop = Desktop(server.display)
    shell_times, bare_times = [], []
    try:
        for _ in range(rounds):
            folder = ProgramFolder()
            began = time.monotonic()
            shell = Program(desktop, folder, "ulix")
            wait_until(lambda: shell.cell() == 1, timeout=60, what="the start page")
            shell_times.append((time.monotonic() - began) * 1000)
            shell.stop()
            folder.remove()
            began = time.monotonic()
            out = subprocess.run([os.path.join(BUILD, "bench", "html", "bare_view"),
                                  os.path.join(BUILD, "ulix", "html", "001f.htm")],
                                 env=dict(desktop.env, XDG_RUNTIME_DIR=tempfile.mkdtemp()), capture_output=True,
                                 text=True, timeout=60)
            bare_times.append((time.monotonic() - began) * 1000)
            del out
    finally:
        desktop.close()
        server.stop()
    print(f"startup: shell start -> start page completed: median {median(shell_times):.0f} ms over {rounds}")
    print(f"startup: bare WebEngine view -> same page loaded: median {median(bare_times):.0f} ms over {rounds}")


def make_cinepak(path, seconds=20):
    subprocess.run(["ffmpeg", "-v", "error", "-y", "-f", "lavfi", "-i", f"testsrc=size=600x400:rate=15:duration={seconds}",
                    "-c:v", "cinepak", path], check=True)


def viewer(seconds=8):
    server = XServer()
    desktop = Desktop(server.display)
    work = tempfile.mkdtemp(prefix="ulix-bench-")
    store = os.path.join(work, "registry.reg")
    with open(store, "w") as out:
        out.write('REGEDIT4\n\n[SOFTWARE\\Tindrel\\Ulix]\n"variant"="full"\n')
    folder = ProgramFolder(programs=("viewer",))
    os.makedirs(os.path.join(folder.path, "animation"), exist_ok=True)
    clip = os.path.join(folder.path, "animation", "cinepak.avi")
    make_cinepak(clip)
    try:
        began = time.monotonic()
        program = Program(desktop, folder, "viewer", args=["cinepak.avi"], env={"ULIX_MACHINE_REGISTRY": store})
        program.wait_for_window(640, 523, timeout=30)
        mapped = (time.monotonic() - began) * 1000
        desktop.move(238 + 56, 129 + 488)
        desktop.click(238 + 57, 129 + 489)
        before = cpu_seconds(program.pid)
        time.sleep(seconds)
        viewer_cpu = (cpu_seconds(program.pid) - before) / seconds
        viewer_peak = peak_memory_kib(program.pid)
        program.stop()

        began = time.monotonic()
        ffplay = subprocess.Popen(["ffplay", "-v", "quiet", "-autoexit", "-an", clip], env=desktop.env,
                                  stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        wait_until(lambda: desktop.windows_of(ffplay.pid), timeout=30, what="ffplay's window")
        ffplay_mapped = (time.monotonic() - began) * 1000
        before = cpu_seconds(ffplay.pid)
        time.sleep(seconds)
        ffplay_cpu = (cpu_seconds(ffplay.pid) - before) / seconds
        ffplay_peak = peak_memory_kib(ffplay.pid)
        ffplay.terminate()
        ffplay.wait()
    finally:
        folder.remove()
        desktop.close()
        server.stop()
    print(f"viewer: start -> window with first frame: viewer {mapped:.0f} ms, ffplay {ffplay_mapped:.0f} ms")
    print(f"viewer: CPU while playing 600x400 Cinepak: viewer {viewer_cpu * 100:.1f} %, ffplay {ffplay_cpu * 100:.1f} %")
    print(f"viewer: peak memory: viewer {viewer_peak / 1024:.1f} MiB, ffplay {ffplay_peak / 1024:.1f} MiB")


def legacy(rounds=15):
    server = XServer()
    desktop = Desktop(server.display)
    page = os.path.join(BUILD, "ulix", "html", "001f.htm")
    script = os.path.join(ROOT, "platform", "html", "legacy", "legacy-pages.js")
    figures = {kind: {"loaded_ms": [], "page_ms": []} for kind in ("without", "with")}
    try:
        for _ in range(rounds):
            for kind, options in (("without", []), ("with", ["--script", script])):
                out = subprocess.run([os.path.join(BUILD, "bench", "html", "bare_view"), *options, page],
                                     env=dict(desktop.env, XDG_RUNTIME_DIR=tempfile.mkdtemp()), capture_output=True,
                                     text=True, timeout=60).stdout
                for line in out.splitlines():
                    name, _, value = line.partition(" ")
                    if name in figures[kind]:
                        figures[kind][name].append(float(value))
    finally:
        desktop.close()
        server.stop()
    for name, what in (("loaded_ms", "start -> start page loaded"), ("page_ms", "the page's own load, navigation -> load event")):
        without, with_script = median(figures["without"][name]), median(figures["with"][name])
        print(f"legacy: {what} in the bare view: {without:.0f} ms without the legacy script, {with_script:.0f} ms "
              f"with it ({with_script / without:.3f}x; medians of {rounds} interleaved rounds, ranges "
              f"{min(figures['without'][name]):.0f}-{max(figures['without'][name]):.0f} and "
              f"{min(figures['with'][name]):.0f}-{max(figures['with'][name]):.0f} ms)")


def make_small_clip(path, seconds=30):
    subprocess.run(["ffmpeg", "-v", "error", "-y", "-f", "lavfi", "-i", f"testsrc=size=320x240:rate=15:duration={seconds}",
                    "-f", "lavfi", "-i", f"sine=frequency=440:sample_rate=22050:duration={seconds}",
                    "-c:v", "cinepak", "-c:a", "pcm_s16le", path], check=True)


def pageclip(seconds=8):
    server = XServer()
    desktop = Desktop(server.display)
    work = tempfile.mkdtemp(prefix="ulix-bench-")
    store = os.path.join(work, "registry.reg")
    with open(store, "w") as out:
        out.write('REGEDIT4\n\n[SOFTWARE\\Tindrel\\Ulix]\n"variant"="full"\n')
    folder = ProgramFolder(programs=("ulix", "viewer"))
    make_small_clip(os.path.join(folder.path, "animation", "clip.avi"))
    with open(os.path.join(folder.path, "html", "001f.htm"), "w", encoding="cp1251") as page:
        page.write('<html><head><title>001 Клип</title></head><body style="margin:0">'
                   '<embed src="../animation/clip.avi" width="320" height="264" autostart="true"></body></html>')
    try:
        shell = Program(desktop, folder, "ulix")
        wait_until(lambda: shell.cell() == 1, timeout=60, what="the start page")
        time.sleep(2)
        before = tree_cpu_seconds(shell.pid)
        time.sleep(seconds)
        in_page = (tree_cpu_seconds(shell.pid) - before) / seconds
        shell.stop()
        program = Program(desktop, folder, "viewer", args=["clip.avi"], env={"ULIX_MACHINE_REGISTRY": store})
        program.wait_for_window(640, 523, timeout=30)
        desktop.move(238 + 56, 129 + 488)
        desktop.click(238 + 57, 129 + 489)
        time.sleep(2)
        before = cpu_seconds(program.pid)
        time.sleep(seconds)
        in_viewer = (cpu_seconds(program.pid) - before) / seconds
        program.stop()
    finally:
        folder.remove()
        desktop.close()
        server.stop()
    print(f"pageclip: CPU while a 320x240 Cinepak clip with sound plays: inside a page {in_page * 100:.1f} % "
          f"(the shell's whole tree), in the viewer {in_viewer * 100:.1f} % ({in_page / in_viewer:.2f}x)")


def emblem(seconds=30):
    server = XServer()
    desktop = Desktop(server.display)
    folder = ProgramFolder()
    try:
        shell = Program(desktop, folder, "ulix")
        wait_until(lambda: shell.cell() == 1, timeout=60, what="the start page")
        time.sleep(3)
        before = tree_cpu_seconds(shell.pid)
        wakeups_before = tree_wakeups(shell.pid)
        rss_before = peak_memory_kib(shell.pid)
        time.sleep(seconds)
        cpu = (tree_cpu_seconds(shell.pid) - before) / seconds
        wakeups = (tree_wakeups(shell.pid) - wakeups_before) / seconds
        print(f"emblem: shell idle with the emblem looping: {cpu * 100:.2f} % CPU and {wakeups:.1f} wake-ups/s "
              f"(shell and engine processes), "
              f"peak memory {rss_before / 1024:.0f} MiB -> {peak_memory_kib(shell.pid) / 1024:.0f} MiB over {seconds} s")
        shell.stop()
    finally:
        folder.remove()
        desktop.close()
        server.stop()


def resident_kib(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    return 0


def loops(seconds=300):
    server = XServer()
    desktop = Desktop(server.display)
    folder = ProgramFolder()
    subprocess.run(["ffmpeg", "-v", "error", "-y", "-f", "lavfi", "-i", "testsrc=size=75x75:rate=30:duration=0.1",
                    "-c:v", "mjpeg", os.path.join(folder.path, "emblema.avi")], check=True)
    try:
        shell = Program(desktop, folder, "ulix")
        wait_until(lambda: shell.cell() == 1, timeout=60, what="the start page")
        time.sleep(10)
        early = resident_kib(shell.pid)
        time.sleep(max(0, seconds - 10))
        late = resident_kib(shell.pid)
        print(f"loops: 0.1 s emblem, shell resident memory after 10 s (~100 loops) {early / 1024:.1f} MiB, "
              f"after {seconds} s (~{seconds * 10} loops) {late / 1024:.1f} MiB")
        shell.stop()
    finally:
        folder.remove()
        desktop.close()
        server.stop()


if __name__ == "__main__":
    arguments = sys.argv[1:] or ["startup", "viewer", "emblem"]
    benches = {"startup": startup, "viewer": viewer, "emblem": emblem, "loops": loops, "legacy": legacy,
               "pageclip": pageclip,
               "footprint": lambda *seconds: footprint(BUILD, idle_seconds=seconds[0] if seconds else 60)}
    for index, choice in enumerate(arguments):
        if choice not in benches:
            continue
        following = arguments[index + 1] if index + 1 < len(arguments) else ""
        if choice in ("loops", "footprint") and following.isdigit():
            benches[choice](int(following))
        else:
            benches[choice]()
