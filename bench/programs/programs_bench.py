"""Figures of the real programs in a private X server, printed, never asserted:

  startup   the shell's start to its first quiet screen, to its start page loaded and to both,
            beside a bare WebEngine view to the same points, in interleaved rounds
  viewer    the viewer's start to the clip's first frame on the screen, beside ffplay, in
            interleaved rounds; CPU and peak memory while playing a 600 x 400 Cinepak clip
            with sound, beside ffplay
  emblem    the shell's CPU while idle with the about window hidden (its emblem waits at its
            end until the window is shown)
  loops     the shell's memory with a 0.1 s emblem looping in the open about window: after
            about 100 loops and after about 3,000 (five minutes; give another number of
            seconds as the next argument)
  footprint exec -> settled screen, tree USS/PSS, idle CPU and wake-ups with the about window
            closed and open, beside the bare view kept open, set up as the shell and as it
            comes (footprint.py; the next arguments set the idle seconds, 60 by default, and
            the rounds, 5 by default: footprint 30 7)
  legacy    the cost of the shell's page scripts (the old browser's interfaces, the limits of
            every frame): the bare view set up as the shell, with and without them, in
            interleaved rounds: the scripts' own time beside the start page's time from exec
            to loaded and to loaded and quiet
  jitless   the start page in the bare view with its scripts run without the compiler to
            machine code, as the shell runs them, and with it, in interleaved rounds
  sessions  N shells, each in a session of its own (X server, home, runtime folder), beside N
            fair bare views: the PSS of the first session, of each added one and of all
            (sessions.py; the next arguments set N, 10 by default, and the rounds, 3)
  longpage  a 5 MB Windows-1251 text page as the start page, exec -> settled screen and -> page
            loaded, beside the bare view set up as the shell (longpage.py; the next argument
            sets the rounds, 5 by default)
  oldpage   a page that uses every part of the old browser's interfaces beside the same lesson
            as a page of today: click -> loaded, -> loaded and quiet, in interleaved rounds
            (oldpage.py; the next argument sets the rounds, 10 by default)
  school    a school's computer: two cores, 2 GiB, the page cache dropped before each start: the
            shell's start, and a lesson with four clips (CPU, pictures never shown)
            (school.py; the next arguments set the rounds, 3 by default, and the seconds the
            clips are watched, 20)
  pageclip  CPU of a 320 x 240 Cinepak clip with sound playing inside a lesson page (the shell's
            whole process tree, its page player included), beside the viewer playing it, in
            interleaved rounds (the next arguments set the seconds, 20 by default, and the
            rounds, 5 by default: pageclip 30 7)

Run: /usr/bin/python3 bench/programs/programs_bench.py [--build DIR] [startup|viewer|emblem] (after a
build). DIR is the build folder that holds the runnable folder ulix/: by default build/ of the
source, else build-programs/ (the programs alone, as ./scripts/start.sh builds them; the benches
beside the bare view need the whole build of ./scripts/test.sh and say so).
Its X servers take whichever display is free; ULIX_X_DISPLAYS=200-299 keeps them to that range.
"""
import os
import subprocess
import sys
import tempfile
import time

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))


def build_folder(arguments):
    """The folder --build names (taken out of the arguments), else the first of the README's
    build folders that holds the programs."""
    for index, argument in enumerate(arguments):
        if argument == "--build" and index + 1 < len(arguments):
            chosen = arguments[index + 1]
            del arguments[index:index + 2]
            return os.path.abspath(chosen)
        if argument.startswith("--build="):
            del arguments[index]
            return os.path.abspath(argument.split("=", 1)[1])
    for name in ("build", "build-programs"):
        if os.path.exists(os.path.join(ROOT, name, "ulix", "ulix")):
            return os.path.join(ROOT, name)
    return os.path.join(ROOT, "build")


BUILD = build_folder(sys.argv)
if not os.path.exists(os.path.join(BUILD, "ulix", "ulix")):
    sys.exit(f"no programs in {BUILD}/ulix: build them first (./scripts/start.sh or ./scripts/test.sh), or name the "
             "build folder with --build DIR")
os.environ.setdefault("ULIX_RUN_DIR", os.path.join(BUILD, "ulix"))
BARE_VIEW = os.path.join(BUILD, "bench", "html", "bare_view")
NEEDS_BARE_VIEW = ("startup", "legacy", "jitless", "footprint", "sessions", "longpage")
sys.path.insert(0, os.path.join(ROOT, "tests", "gui"))
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from harness import XServer, Desktop, ProgramFolder, Program, wait_until  # noqa: E402
from figures import median, ratio, spread  # noqa: E402
from footprint import BareView, footprint, open_about, process_tree, run_time_seconds, watch  # noqa: E402
from longpage import longpage  # noqa: E402
from oldpage import oldpage  # noqa: E402
from school import school  # noqa: E402
from sessions import sessions  # noqa: E402
from sound import SoundServer  # noqa: E402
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


def startup(rounds=5):
    """The shell and the bare view as it comes, each from exec to the same points: its first
    quiet screen, the start page loaded, and both (footprint.watch), in interleaved rounds."""
    server = XServer()
    desktop = Desktop(server.display)
    figures = {"shell": [], "bare": []}
    page = os.path.join(BUILD, "ulix", "html", "001f.htm")
    try:
        for _ in range(rounds):
            folder = ProgramFolder()
            began = time.monotonic()
            shell = Program(desktop, folder, "ulix")
            figures["shell"].append(watch(desktop, began, lambda: shell.cell() == 1))
            shell.stop()
            folder.remove()
            began = time.monotonic()
            bare = BareView(desktop, BUILD, page)
            figures["bare"].append(watch(desktop, began, bare.loaded))
            bare.stop()
    finally:
        desktop.close()
        server.stop()
    print(f"startup: medians (least–greatest) of {rounds} interleaved rounds, the shell beside a bare WebEngine view")
    for key, label in (("settled", "exec -> first quiet screen"), ("loaded", "exec -> start page loaded"),
                       ("quiet", "exec -> loaded and quiet")):
        shell = [r[key] for r in figures["shell"]]
        bare = [r[key] for r in figures["bare"]]
        print(f"startup: {label:<26} shell {spread(shell)} ms, bare view {spread(bare)} ms, ratio {ratio(shell, bare)}")


def make_cinepak(path, seconds=20):
    """A 600 x 400 Cinepak clip at 25 frames a second with PCM sound, as the disc's clips are."""
    subprocess.run(["ffmpeg", "-v", "error", "-y", "-f", "lavfi", "-i", f"testsrc=size=600x400:rate=25:duration={seconds}",
                    "-f", "lavfi", "-i", f"sine=frequency=440:duration={seconds}", "-c:v", "cinepak",
                    "-c:a", "pcm_s16le", path], check=True)


def first_picture_ms(desktop, began, box_of, timeout=30):
    """Milliseconds from `began` to the first screenshot whose box (found by `box_of`, None
    until there is a window) shows more than one colour: the clip's first frame, not the
    empty panel or a black window."""
    while time.monotonic() - began < timeout:
        box = box_of()
        if box:
            shot = desktop.screenshot(box).crop(box)
            if len(set(shot.getdata())) > 8:
                return (time.monotonic() - began) * 1000
        time.sleep(0.005)
    raise RuntimeError("no picture came")


def window_box(desktop, pid, inset=(0, 0, 0, 0)):
    windows = desktop.windows_of(pid)
    if not windows:
        return None
    _, left, top, width, height = windows[0]
    return (left + inset[0], top + inset[1], left + width - inset[2], top + height - inset[3])


def play_and_measure(program_pid, seconds):
    before = cpu_seconds(program_pid)
    time.sleep(seconds)
    return (cpu_seconds(program_pid) - before) / seconds, peak_memory_kib(program_pid)


def viewer_store():
    """The machine's store of a full installation, which the viewer reads its clips' place from."""
    store = os.path.join(tempfile.mkdtemp(prefix="ulix-bench-"), "registry.reg")
    with open(store, "w") as out:
        out.write('REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\Tindrel\\Ulix]\n"variant"="full"\n')
    return store


def viewer(seconds=8, rounds=5):
    """The viewer beside ffplay in interleaved rounds, on a clip with sound: the start to the
    first frame on the screen, then CPU and peak memory while playing."""
    server = XServer()
    desktop = Desktop(server.display)
    store = viewer_store()
    folder = ProgramFolder(programs=("viewer",))
    os.makedirs(os.path.join(folder.path, "animation"), exist_ok=True)
    clip = os.path.join(folder.path, "animation", "cinepak.avi")
    make_cinepak(clip)
    figures = {"viewer": [], "ffplay": []}
    try:
        for _ in range(rounds):
            began = time.monotonic()
            program = Program(desktop, folder, "viewer", args=["cinepak.avi"], env={"ULIX_MACHINE_REGISTRY": store})
            # the video panel: 600 x 400 at 20, 54 of the window
            panel = lambda: (lambda box: box and (box[0] + 20, box[1] + 54, box[0] + 620, box[1] + 454))(
                window_box(desktop, program.pid))
            first = first_picture_ms(desktop, began, panel)
            desktop.move(238 + 56, 129 + 488)
            desktop.click(238 + 57, 129 + 489)
            figures["viewer"].append((first, *play_and_measure(program.pid, seconds)))
            program.stop()

            began = time.monotonic()
            ffplay = subprocess.Popen(["ffplay", "-v", "quiet", "-autoexit", clip], env=dict(desktop.env, SDL_AUDIODRIVER="dummy")
                                      if not os.environ.get("PULSE_SERVER") else desktop.env,
                                      stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            first = first_picture_ms(desktop, began, lambda: window_box(desktop, ffplay.pid))
            figures["ffplay"].append((first, *play_and_measure(ffplay.pid, seconds)))
            ffplay.terminate()
            ffplay.wait()
    finally:
        folder.remove()
        desktop.close()
        server.stop()

    def row(label, index, unit, scale=1.0, digits=0):
        ours = [measured[index] for measured in figures["viewer"]]
        theirs = [measured[index] for measured in figures["ffplay"]]
        print(f"viewer: {label}: viewer {spread(ours, scale, digits)} {unit}, ffplay {spread(theirs, scale, digits)} {unit}, "
              f"ratio {ratio(ours, theirs)}")

    print(f"viewer: medians (least–greatest) of {rounds} interleaved rounds, 600x400 Cinepak at 25 fps with sound")
    row("start -> first frame on the screen", 0, "ms")
    row("CPU while playing", 1, "%", 100, 1)
    row("peak memory", 2, "MiB", 1 / 1024, 1)

def bare_view_figures(desktop, options=(), flags=""):
    """The bare view's figures on the start page: settled, loaded and quiet from exec as the
    screen shows them (footprint.watch), and what the view reports itself: loaded_ms, page_ms,
    and scripts_ms when the bench's marking scripts run."""
    page = os.path.join(BUILD, "ulix", "html", "001f.htm")
    began = time.monotonic()
    bare = BareView(desktop, BUILD, page, options, env={"QTWEBENGINE_CHROMIUM_FLAGS": flags})
    try:
        figures = watch(desktop, began, bare.loaded)
        wait_until(lambda: "page_ms" in bare.reported(), timeout=30, what="the bare view's report of the page")
        return {**figures, **bare.reported()}
    finally:
        bare.stop()


JITLESS = '--js-flags="--jitless --no-expose-wasm"'


def page_scripts():
    """The shell's page scripts as files, as the shell runs them: the limits of every frame, and the
    old browser's interfaces' placeholders and what a page's start sets up."""
    html = os.path.join(ROOT, "platform", "html")
    # the rest of the layer is asked of the shell by a page that needs it, which the start page does not
    return [os.path.join(html, "page-limits.js"), os.path.join(html, "legacy", "legacy-pages.js")]


def compare_bare_views(name, variants, rounds=15):
    """The bare view's figures for each variant (label, options, flags), in interleaved rounds."""
    server = XServer()
    desktop = Desktop(server.display)
    figures = {label: {} for label, _, _ in variants}
    try:
        for _ in range(rounds):
            for label, options, flags in variants:
                for key, value in bare_view_figures(desktop, options, flags).items():
                    figures[label].setdefault(key, []).append(value)
    finally:
        desktop.close()
        server.stop()
    (first, _, _), (second, _, _) = variants
    whats = {"quiet": "exec -> loaded and quiet", "loaded": "exec -> start page loaded",
             "page_ms": "the page's own first load"}
    for key, what in whats.items():
        a, b = figures[first][key], figures[second][key]
        print(f"{name}: {what}, medians (least–greatest) of {rounds} interleaved rounds: "
              f"{spread(a, digits=1)} ms {first}, {spread(b, digits=1)} ms {second}, ratio {ratio(b, a)}")
    return figures


def legacy(rounds=15):
    """The shell's page scripts: what they take of the start page's first load (compiling and
    running them, timed by scripts run just before and after them), against its start; the bare
    view is set up as the shell sets its engine up, with and without them."""
    marks = tempfile.mkdtemp(prefix="ulix-bench-")
    before, after = os.path.join(marks, "before.js"), os.path.join(marks, "after.js")
    with open(before, "w") as out:
        out.write("window.__benchStart = performance.now();\n")
    with open(after, "w") as out:
        out.write("window.__benchScriptsMs = performance.now() - window.__benchStart;\n")
    timed = ["--shell-setup", *[option for script in (before, *page_scripts(), after) for option in ("--script", script)]]
    bare = ["--shell-setup", *[option for script in (before, after) for option in ("--script", script)]]
    figures = compare_bare_views("legacy", [("without the shell's page scripts", bare, JITLESS),
                                            ("with them", timed, JITLESS)], rounds)
    without = figures["without the shell's page scripts"]
    cost = median(figures["with them"]["scripts_ms"]) - median(without["scripts_ms"])
    quiet, loaded = median(without["quiet"]), median(without["loaded"])
    print(f"legacy: the page scripts take {cost:.1f} ms of the start page's first load (median of {rounds}): "
          f"{cost / quiet * 100:.1f} % of its {quiet:.0f} ms from exec to loaded and quiet, "
          f"{cost / loaded * 100:.1f} % of its {loaded:.0f} ms from exec to loaded")


def jitless(rounds=15):
    compare_bare_views("jitless", [("with the compiler", [], ""), ("without it", [], JITLESS)], rounds)


def make_small_clip(path, seconds=30):
    subprocess.run(["ffmpeg", "-v", "error", "-y", "-f", "lavfi", "-i", f"testsrc=size=320x240:rate=15:duration={seconds}",
                    "-f", "lavfi", "-i", f"sine=frequency=440:sample_rate=22050:duration={seconds}",
                    "-c:v", "cinepak", "-c:a", "pcm_s16le", path], check=True)


def command_line(pid):
    try:
        with open(f"/proc/{pid}/cmdline", "rb") as cmdline:
            return cmdline.read()
    except OSError:
        return b""


def clips_side_by_side_cpu(page_desktop, viewer_desktop, folder, store, seconds, sound):
    """The shares of a core the shell's whole tree, its page player alone and the viewer spend
    while each plays the clip, counted over the same seconds: whatever else the machine does
    then weighs on both."""
    shell = Program(page_desktop, folder, "ulix", env=sound)
    viewer = Program(viewer_desktop, folder, "viewer", args=["clip.avi"], env={"ULIX_MACHINE_REGISTRY": store, **sound})
    try:
        wait_until(lambda: shell.cell() == 1, timeout=60, what="the start page")
        viewer.wait_for_window(640, 523, timeout=30)
        viewer_desktop.move(238 + 56, 129 + 488)
        viewer_desktop.click(238 + 57, 129 + 489)
        time.sleep(2)
        player = wait_until(lambda: next((pid for pid in process_tree(shell.pid) if b"ulix-page-player" in command_line(pid)),
                                         None), what="the page's player")
        counted = (shell.pid, player, viewer.pid)
        before = [run_time_seconds(pid) for pid in counted]
        time.sleep(seconds)
        after = [run_time_seconds(pid) for pid in counted]
        return [(late - early) / seconds for early, late in zip(before, after)]
    finally:
        shell.stop()
        viewer.stop()


def pageclip(seconds=20, rounds=5):
    """A clip playing inside a page beside the viewer playing it, at the same time, each on an X
    server of its own, each program's threads' run time counted to the nanosecond: the machine's
    pace changes from minute to minute here by more than the difference measured, which rounds
    taken in turn would count. Rounds with the sound going to a sound server of the bench's own
    (whose own cost is not counted) take turns with rounds going to SDL's output with no server
    (its dummy device: the bench has no sound card, and SDL's own search would start a sound
    server for the next round)."""
    servers = [XServer(), XServer()]
    page_desktop, viewer_desktop = (Desktop(server.display) for server in servers)
    store = viewer_store()
    folder = ProgramFolder(programs=("ulix", "viewer"))
    make_small_clip(os.path.join(folder.path, "animation", "clip.avi"), seconds + 20)
    with open(os.path.join(folder.path, "html", "001f.htm"), "w", encoding="cp1251") as page:
        page.write('<html><head><title>001 Клип</title></head><body style="margin:0">'
                   '<embed src="../animation/clip.avi" width="320" height="264" autostart="true"></body></html>')
    sound_server = SoundServer()
    outputs = {"with a sound server": sound_server.env, "without one": {"SDL_AUDIODRIVER": "dummy"}}
    figures = {output: ([], [], []) for output in outputs}
    try:
        for _ in range(rounds):
            for output, sound in outputs.items():
                for kept, share in zip(figures[output], clips_side_by_side_cpu(page_desktop, viewer_desktop, folder, store,
                                                                               seconds, sound)):
                    kept.append(share)
    finally:
        sound_server.stop()
        folder.remove()
        for desktop in (page_desktop, viewer_desktop):
            desktop.close()
        for server in servers:
            server.stop()
    print(f"pageclip: CPU while a 320x240 Cinepak clip with sound plays in a page and in the viewer at once, "
          f"medians (least–greatest) of {rounds} rounds of {seconds} s")
    for output, (in_page, page_player, in_viewer) in figures.items():
        print(f"pageclip: {output:<20} inside a page {spread(in_page, 100, 2)} % (the shell's whole tree), "
              f"in the viewer {spread(in_viewer, 100, 2)} %, ratio {ratio(in_page, in_viewer)}; "
              f"the page player alone {spread(page_player, 100, 2)} %, ratio {ratio(page_player, in_viewer)}")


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
        print(f"emblem: shell idle with the about window hidden: {cpu * 100:.2f} % CPU and {wakeups:.1f} wake-ups/s "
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
        open_about(desktop)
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
               "jitless": jitless, "pageclip": lambda seconds=20, rounds=5: pageclip(seconds, rounds),
               "footprint": lambda seconds=60, rounds=5: footprint(BUILD, rounds=rounds, idle_seconds=seconds),
               "sessions": lambda count=10, rounds=3: sessions(BUILD, count, rounds),
               "longpage": lambda rounds=5: longpage(BUILD, rounds),
               "oldpage": lambda rounds=10: oldpage(rounds),
               "school": lambda rounds=3, seconds=20: school(rounds, seconds)}
    for index, choice in enumerate(arguments):
        if choice not in benches:
            continue
        if choice in NEEDS_BARE_VIEW and not os.path.exists(BARE_VIEW):
            print(f"{choice}: needs the bare view of the whole build ({BARE_VIEW}): run ./scripts/test.sh, "
                  "or name its build folder with --build DIR", file=sys.stderr)
            continue
        numbers = []
        for following in arguments[index + 1:]:
            if not following.isdigit():
                break
            numbers.append(int(following))
        if choice in ("loops", "longpage", "oldpage"):
            numbers = numbers[:1]
        elif choice not in ("footprint", "sessions", "pageclip", "school"):
            numbers = []
        benches[choice](*numbers)
