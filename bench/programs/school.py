"""The computer many schools have: two cores, 2 GiB for the student's session, and a course
whose files are not yet in memory. The X server and the programs (with every engine helper
they start) run on two of the machine's cores and in a memory group of 2 GiB; the bench itself
watches from the other cores. Before each start the kernel's page cache is dropped, so that
programs, libraries and course come from the disk as after the machine's start.

  start     exec -> first quiet screen, start page loaded, loaded and quiet, with the sample
            course (footprint.watch)
  clips     a lesson with four 160 x 120 clips with sound, as a lesson page of the disc's time
            holds them: the share of the two cores the shell's whole tree spends, and the
            pictures that were never shown, counted from the screen (each picture of the
            clips carries its number in eight black and white fields)

Medians (least–greatest) of the rounds are printed; nothing is asserted. What could not be
set up (no memory group, no right to drop the cache) is said on the first lines.
"""
import contextlib
import os
import subprocess
import tempfile
import time

from figures import spread
from footprint import run_time_seconds, start_x_server, watch
from harness import Desktop, Program, ProgramFolder, wait_until

SCHOOL_CORES = 2
SCHOOL_MEMORY = 2 << 30
GROUP = "ulix-school-bench"
CLIP_SIZE = (160, 120)
CLIP_RATE = 15
# Where the four clips lie on the page, and so in the shell's view.
CLIP_PLACES = [(10, 10), (180, 10), (10, 150), (180, 150)]
VIEW_ORIGIN = (393 + 35, 41 + 115)  # the lesson view's corner on the screen, as the window tests place it
BITS = 8
FIELD_WIDTH = CLIP_SIZE[0] // BITS


class MemoryGroup:
    """A memory control group of `limit` bytes at the top of its hierarchy, which processes started
    in joined() belong to: the unified hierarchy's memory.max, else the memory hierarchy's
    memory.limit_in_bytes. A group is taken only where the kernel made its limit file."""

    HIERARCHIES = (("/sys/fs/cgroup", "", "memory.max"), ("/sys/fs/cgroup/memory", "memory", "memory.limit_in_bytes"))

    def __init__(self, limit):
        self.path = self.home = None
        for root, controller, limit_name in self.HIERARCHIES:
            home = self._bench_group(root, controller)
            if home is None:
                continue
            path = os.path.join(root, GROUP)
            try:
                os.makedirs(path, exist_ok=True)
                if not os.path.exists(os.path.join(path, limit_name)):
                    os.rmdir(path)  # not a control group: a plain folder
                    continue
                with open(os.path.join(path, limit_name), "w") as out:
                    out.write(str(limit))
            except OSError:
                continue
            self.path, self.home = path, home
            return

    @staticmethod
    def _bench_group(root, controller):
        """The folder of the bench's own group in the hierarchy, from /proc/self/cgroup."""
        with open("/proc/self/cgroup") as groups:
            for line in groups:
                _, controllers, path = line.rstrip("\n").split(":", 2)
                if controllers.split(",") == [controller] or (not controller and not controllers):
                    return os.path.join(root, path.lstrip("/"))
        return None

    @property
    def description(self):
        return f"memory group {self.path}, {SCHOOL_MEMORY >> 20} MiB" if self.path else "memory not limited (no memory group)"

    @contextlib.contextmanager
    def joined(self):
        """Processes started in the block are in the group (and on the school's cores)."""
        cores = os.sched_getaffinity(0)
        os.sched_setaffinity(0, sorted(cores)[:SCHOOL_CORES])
        if self.path:
            self._move(self.path)
        try:
            yield
        finally:
            if self.path:
                self._move(self.home)
            os.sched_setaffinity(0, cores)

    @staticmethod
    def _move(group):
        with open(os.path.join(group, "cgroup.procs"), "w") as out:
            out.write(str(os.getpid()))

    def remove(self):
        if self.path:
            with contextlib.suppress(OSError):
                os.rmdir(self.path)


def drop_page_cache():
    """Whether the kernel let its page cache be dropped."""
    subprocess.run(["sync"], check=False)
    try:
        with open("/proc/sys/vm/drop_caches", "w") as out:
            out.write("3\n")
        return True
    except OSError:
        return False


def make_numbered_clip(path, seconds):
    """A Cinepak clip with PCM sound whose every picture shows its number in binary: eight
    fields along its top, white for a one."""
    width, height = CLIP_SIZE
    number = f"255*mod(floor(N/pow(2,floor(X/{FIELD_WIDTH}))),2)"
    subprocess.run(["ffmpeg", "-v", "error", "-y", "-f", "lavfi", "-i",
                    f"color=c=gray:s={width}x{height}:r={CLIP_RATE}:d={seconds},format=yuv420p,"
                    f"geq=lum='if(lt(Y,40),{number},100)':cb=128:cr=128",
                    "-f", "lavfi", "-i", f"sine=frequency=440:sample_rate=22050:duration={seconds}",
                    "-c:v", "cinepak", "-c:a", "pcm_s16le", path], check=True)


def write_clips_lesson(root, seconds):
    make_numbered_clip(os.path.join(root, "animation", "numbered.avi"), seconds)
    clips = "".join(f'<embed src="../animation/numbered.avi" width="{CLIP_SIZE[0]}" height="{CLIP_SIZE[1]}" '
                    f'autostart="true" showcontrols="0" style="position: absolute; left: {x}px; top: {y}px">'
                    for x, y in CLIP_PLACES)
    with open(os.path.join(root, "html", "001f.htm"), "w", encoding="cp1251") as page:
        page.write(f'<html><head><title>001 Четыре клипа</title></head><body style="margin:0">{clips}</body></html>')


def shown_number(desktop, place):
    """The number the clip's picture at `place` of the view shows now, or None where the box
    shows no numbered picture."""
    left, top = VIEW_ORIGIN[0] + place[0], VIEW_ORIGIN[1] + place[1]
    image = desktop.root.get_image(left, top + 20, CLIP_SIZE[0], 1, 2, 0xFFFFFFFF)
    row = image.data
    number = 0
    for bit in range(BITS):
        x = bit * FIELD_WIDTH + FIELD_WIDTH // 2
        blue, green, red = row[x * 4], row[x * 4 + 1], row[x * 4 + 2]
        brightness = (red + green + blue) / 3
        if 40 < brightness < 215:
            return None  # not a field of a picture: the box is still empty or covered
        number |= (brightness >= 128) << bit
    return number


def count_unshown(desktop, seconds):
    """For each clip: (pictures shown, pictures skipped) over `seconds`, as the numbers seen
    on the screen follow one another."""
    last = [None] * len(CLIP_PLACES)
    shown = [0] * len(CLIP_PLACES)
    skipped = [0] * len(CLIP_PLACES)
    ends = time.monotonic() + seconds
    while time.monotonic() < ends:
        for index, place in enumerate(CLIP_PLACES):
            number = shown_number(desktop, place)
            if number is None or number == last[index]:
                continue
            if last[index] is not None:
                gap = (number - last[index]) % (1 << BITS)
                if gap < (1 << BITS) // 2:  # a loop back to the clip's start is no skip
                    skipped[index] += gap - 1
            shown[index] += 1
            last[index] = number
        time.sleep(0.004)
    return shown, skipped


def start_round(desktop, group):
    folder = ProgramFolder()
    try:
        cold = drop_page_cache()
        began = time.monotonic()
        with group.joined():
            shell = Program(desktop, folder, "ulix")
        figures = watch(desktop, began, lambda: shell.cell() == 1)
        shell.stop()
        return figures, cold
    finally:
        folder.remove()


def clips_round(desktop, group, seconds):
    course = tempfile.mkdtemp(prefix="ulix-school-")
    os.makedirs(os.path.join(course, "html"))
    os.makedirs(os.path.join(course, "animation"))
    write_clips_lesson(course, seconds + 15)
    folder = ProgramFolder(course)
    try:
        drop_page_cache()
        with group.joined():
            # The sound goes to SDL's dummy device, which takes it in at the clip's pace: the
            # bench has no sound card, and without one SDL would play the clips silently.
            shell = Program(desktop, folder, "ulix", env={"SDL_AUDIODRIVER": "dummy"})
        wait_until(lambda: shell.cell() == 1, timeout=120, what="the lesson with four clips")
        time.sleep(3)  # the players have started and the first pictures are up
        before = run_time_seconds(shell.pid)
        shown, skipped = count_unshown(desktop, seconds)
        cpu = (run_time_seconds(shell.pid) - before) / seconds / SCHOOL_CORES
        shell.stop()
        return {"cpu": cpu, "shown": sum(shown), "skipped": sum(skipped)}
    finally:
        folder.remove()
        subprocess.run(["rm", "-rf", course], check=False)


def school(rounds=3, seconds=20):
    group = MemoryGroup(SCHOOL_MEMORY)
    cores = sorted(os.sched_getaffinity(0))
    print(f"school: {SCHOOL_CORES} of the machine's {len(cores)} cores, {group.description}")
    try:
        with group.joined():
            server = start_x_server()
        desktop = Desktop(server.display)
        starts, clips, cold = [], [], True
        try:
            for _ in range(rounds):
                figures, dropped = start_round(desktop, group)
                starts.append(figures)
                cold = cold and dropped
                clips.append(clips_round(desktop, group, seconds))
        finally:
            desktop.close()
            server.stop()
    finally:
        group.remove()
    print(f"school: {'page cache dropped before each start' if cold else 'page cache NOT dropped (no right to)'}; "
          f"medians (least–greatest) of {rounds} rounds")
    for key, label in (("settled", "exec -> first quiet screen"), ("loaded", "exec -> start page loaded"),
                       ("quiet", "exec -> loaded and quiet")):
        print(f"school: {label:<26} {spread([r[key] for r in starts])} ms")
    print(f"school: four clips of {CLIP_SIZE[0]}x{CLIP_SIZE[1]} at {CLIP_RATE} fps with sound, over {seconds} s: "
          f"the shell's tree {spread([r['cpu'] for r in clips], 100, 1)} % of the two cores; pictures shown "
          f"{spread([r['shown'] for r in clips])}, never shown {spread([r['skipped'] for r in clips])}")
