"""A long text page, as a course of the disc's era may hold one: 5 MB of Windows-1251 lesson
text as the start page. The shell and the bare view set up as the shell sets its engine up
(--shell-setup) each show it, in interleaved rounds on one private X server after one round of
each that warms the file caches:

  settled   exec -> the screen unchanged for one second (the page's first screen painted)
  loaded    exec -> the whole page loaded (the shell's page number in its cell; the bare
            view's report of its load on its output)
  quiet     exec -> loaded and the screen unchanged for a second after both

Medians with their least and greatest value and the shell's ratio are printed; nothing is
asserted."""
import os
import random
import subprocess
import tempfile
import time

from figures import ratio, spread
from footprint import BareView, start_x_server, watch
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
    bare = BareView(desktop, build, os.path.join(course, "html", "001f.htm"), ["--shell-setup"])
    try:
        return watch(desktop, began, bare.loaded)
    finally:
        bare.stop()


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
    for key, label in (("settled", "exec -> first quiet screen"), ("loaded", "exec -> page loaded"),
                       ("quiet", "exec -> loaded and quiet")):
        shell = [r[key] for r in shell_rounds]
        bare = [r[key] for r in bare_rounds]
        print(f"longpage: {label:<26} shell {spread(shell)} ms, bare view as the shell {spread(bare)} ms, "
              f"ratio {ratio(shell, bare)}")
