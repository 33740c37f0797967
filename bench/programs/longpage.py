"""A long text page, as a course of the disc's era may hold one: 5 MB of Windows-1251 lesson
text as the start page. The shell and the bare view set up as the shell sets its engine up
(--shell-setup) each show it, in interleaved rounds on one private X server after one round of
each that warms the file caches:

  settled   exec -> the screen unchanged for one second (the page's first screen painted)
  loaded    exec -> the whole page loaded (the shell's page number in its cell; the bare
            view's report of its load on its output)

Medians with their least and greatest value and the shell's ratio are printed; nothing is
asserted."""
import os
import random
import select
import subprocess
import tempfile
import time

from footprint import SETTLE_SECONDS, median, start_x_server
from harness import Desktop, Program, ProgramFolder

WORDS = ("атом", "связь", "электрон", "орбиталь", "гибридизация", "молекула", "валентность", "энергия",
         "уровень", "химическая")


def write_long_course(root, size=5_000_000):
    """html/001f.htm of about `size` bytes: paragraphs of lesson words, in Windows-1251 with no
    charset named, as the old pages are."""
    words = random.Random(1).choices(WORDS, k=size // 8)
    paragraphs = [" ".join(words[i:i + 80]).capitalize() + "." for i in range(0, len(words), 80)]
    page = ("<html><head><title>001 Длинная страница</title></head><body><h1>Длинная страница</h1>"
            + "\n".join(f"<p>{text}</p>" for text in paragraphs) + "\n</body></html>")
    os.makedirs(os.path.join(root, "html"), exist_ok=True)
    with open(os.path.join(root, "html", "001f.htm"), "wb") as out:
        out.write(page.encode("cp1251"))


def watch(desktop, began, loaded_now, timeout=120):
    """(settled, loaded) in milliseconds from `began`; loaded_now() tells whether the page has
    loaded."""
    screen = desktop.x.screen()
    width, height = screen.width_in_pixels, screen.height_in_pixels
    previous, last_change, settled, loaded = None, None, None, None
    while time.monotonic() - began < timeout:
        shot = desktop.root.get_image(0, 0, width, height, 2, 0xFFFFFFFF).data
        now = time.monotonic()
        if loaded is None and loaded_now():
            loaded = (now - began) * 1000
        if shot != previous:
            previous, last_change = shot, now
        elif settled is None and last_change is not None and now - last_change >= SETTLE_SECONDS:
            settled = (last_change - began) * 1000
        if settled is not None and loaded is not None:
            return settled, loaded
        time.sleep(0.01)
    raise RuntimeError("the page never settled and loaded")


def shell_round(desktop, course):
    folder = ProgramFolder(course)
    try:
        began = time.monotonic()
        shell = Program(desktop, folder, "ulix")
        figures = watch(desktop, began, lambda: shell.cell() == 1)
        shell.stop()
        return figures
    finally:
        folder.remove()


def bare_round(desktop, build, course):
    began = time.monotonic()
    bare = subprocess.Popen([os.path.join(build, "bench", "html", "bare_view"), "--stay", "--shell-setup",
                             os.path.join(course, "html", "001f.htm")], env=desktop.env,
                            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    said = b""

    def loaded_now():
        nonlocal said
        while select.select([bare.stdout], [], [], 0)[0]:
            chunk = os.read(bare.stdout.fileno(), 4096)
            if not chunk:
                break
            said += chunk
        return b"loaded_ms" in said

    try:
        return watch(desktop, began, loaded_now)
    finally:
        bare.terminate()
        bare.wait(timeout=10)


def longpage(build, rounds=5):
    course = tempfile.mkdtemp(prefix="ulix-long-page-")
    write_long_course(course)
    server = start_x_server()
    desktop = Desktop(server.display)
    shell_rounds, bare_rounds = [], []
    try:
        shell_round(desktop, course)
        bare_round(desktop, build, course)
        for _ in range(rounds):
            shell_rounds.append(shell_round(desktop, course))
            bare_rounds.append(bare_round(desktop, build, course))
    finally:
        desktop.close()
        server.stop()
        subprocess.run(["rm", "-rf", course])
    print(f"longpage: 5 MB Windows-1251 page, medians (least–greatest) of {rounds} interleaved rounds")
    for index, label in enumerate(("exec -> settled screen", "exec -> page loaded")):
        shell = [r[index] for r in shell_rounds]
        bare = [r[index] for r in bare_rounds]
        print(f"longpage: {label:<24} shell {median(shell):.0f} ms ({min(shell):.0f}–{max(shell):.0f}), "
              f"bare view as the shell {median(bare):.0f} ms ({min(bare):.0f}–{max(bare):.0f}), "
              f"ratio {median(shell) / median(bare):.2f}x")
