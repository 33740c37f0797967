"""The computer many schools have: two cores, 2 GiB for the student's session, a hard disk,
and a course whose files are not yet in memory. The X server and the programs (with every
engine helper they start) run on two of the machine's cores, in a memory group of 2 GiB and in
an I/O group that reads their disk at 60 MiB/s and 400 reads a second; the bench itself
watches from the other cores. Before each start the kernel's page cache is dropped, so that
programs, libraries and course come from the disk as after the machine's start.

  start     exec -> first quiet screen, start page loaded, loaded and quiet, with the sample
            course (footprint.watch)
  clips     a lesson with four 160 x 120 clips with sound, as a lesson page of the disc's time
            holds them: the share of the two cores the shell's whole tree spends, the pictures
            that were never shown, counted from the screen (each picture of the clips carries
            its number in eight black and white fields), and how far the pictures drift from
            the sound over the watch (the clip farthest off)
  selftest  the sample course's self-test gone through by keyboard: Return on a question's link
            to the next question shown and quiet, for its first ten questions

Medians (least–greatest) of the rounds are printed; nothing is asserted. What could not be
set up (no memory or I/O group, no right to drop the cache) is said on the first lines.
"""
import contextlib
import os
import subprocess
import tempfile
import time

from Xlib import X, XK
from Xlib.ext import xtest

from figures import median, spread
from footprint import run_time_seconds, screen_now, start_x_server, watch
from harness import Desktop, Program, ProgramFolder, wait_until
from sound import SoundServer

SCHOOL_CORES = 2
SELFTEST_PAGES = 10
DRIFT_WINDOW = 3  # seconds at the watch's start and end whose offsets are compared
SCHOOL_MEMORY = 2 << 30
# A school computer's hard disk: its throughput, and the reads a second it keeps up with while
# the kernel reads ahead (a program's start reads its libraries mostly in order, the disk's
# arm seldom moving far).
SCHOOL_DISK_BYTES = 60 << 20
SCHOOL_DISK_READS = 400
GROUP = "ulix-school-bench"
CLIP_SIZE = (160, 120)
CLIP_RATE = 15
# Where the four clips lie on the page, and so in the shell's view.
CLIP_PLACES = [(10, 10), (180, 10), (10, 150), (180, 150)]
VIEW_ORIGIN = (393 + 35, 41 + 115)  # the lesson view's corner on the screen, as the window tests place it
BITS = 8
FIELD_WIDTH = CLIP_SIZE[0] // BITS


class LimitGroup:
    """A control group at the top of its hierarchy with limits of its own, which processes started
    in joined() belong to. `hierarchies` are tried in turn, each (root, controller, limits as
    (file, value)); a group is taken only where the kernel made its limit files."""

    def __init__(self, hierarchies):
        self.path = self.home = None
        for root, controller, limits in hierarchies:
            home = self._bench_group(root, controller)
            if home is None:
                continue
            path = os.path.join(root, GROUP)
            try:
                os.makedirs(path, exist_ok=True)
                if not all(os.path.exists(os.path.join(path, name)) for name, _ in limits):
                    os.rmdir(path)  # not a control group of that controller: a plain folder
                    continue
                for name, value in limits:
                    with open(os.path.join(path, name), "w") as out:
                        out.write(value)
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

    def join(self):
        if self.path:
            self._move(self.path)

    def read_from_disk(self):
        """(bytes, reads) the group's processes have read from their disks so far; None where the
        group keeps no such count."""
        if not self.path:
            return None
        try:
            with open(os.path.join(self.path, "io.stat")) as stat:
                fields = dict(word.split("=") for line in stat for word in line.split()[1:])
            return int(fields.get("rbytes", 0)), int(fields.get("rios", 0))
        except FileNotFoundError:
            pass
        totals = []
        for name in ("blkio.throttle.io_service_bytes", "blkio.throttle.io_serviced"):
            with open(os.path.join(self.path, name)) as stat:
                totals.append(sum(int(line.split()[2]) for line in stat if len(line.split()) == 3 and line.split()[1] == "Read"))
        return tuple(totals)

    def leave(self):
        if self.path:
            self._move(self.home)

    @staticmethod
    def _move(group):
        with open(os.path.join(group, "cgroup.procs"), "w") as out:
            out.write(str(os.getpid()))

    def remove(self):
        if self.path:
            with contextlib.suppress(OSError):
                os.rmdir(self.path)


def memory_group():
    limit = str(SCHOOL_MEMORY)
    return LimitGroup([("/sys/fs/cgroup", "", [("memory.max", limit)]),
                       ("/sys/fs/cgroup/memory", "memory", [("memory.limit_in_bytes", limit)])])


def disk_of(path):
    """The whole disk a file lies on, as "major:minor" (a partition's reads are throttled at its disk)."""
    device = os.stat(path).st_dev
    name = f"{os.major(device)}:{os.minor(device)}"
    block = os.path.realpath(f"/sys/dev/block/{name}")
    if os.path.exists(os.path.join(block, "partition")):
        with open(os.path.join(os.path.dirname(block), "dev")) as disk:
            return disk.read().strip()
    return name


def disk_group():
    """Reads from the disk the programs and the course lie on at a school disk's pace."""
    disk = disk_of(tempfile.gettempdir())  # where the programs' folders are made
    return LimitGroup([("/sys/fs/cgroup", "", [("io.max", f"{disk} rbps={SCHOOL_DISK_BYTES} riops={SCHOOL_DISK_READS}")]),
                       ("/sys/fs/cgroup/blkio", "blkio", [("blkio.throttle.read_bps_device", f"{disk} {SCHOOL_DISK_BYTES}"),
                                                          ("blkio.throttle.read_iops_device", f"{disk} {SCHOOL_DISK_READS}")])])


class School:
    """The school's computer for the programs started in joined(): its two cores, its memory and
    its disk, as far as this machine's control groups give them."""

    def __init__(self):
        self.memory = memory_group()
        self.disk = disk_group()

    @property
    def description(self):
        memory = (f"memory group {self.memory.path}, {SCHOOL_MEMORY >> 20} MiB" if self.memory.path
                  else "memory not limited (no memory group)")
        disk = (f"disk reads at {SCHOOL_DISK_BYTES >> 20} MiB/s and {SCHOOL_DISK_READS} a second ({self.disk.path})"
                if self.disk.path else "disk not slowed (no I/O group)")
        return f"{memory}; {disk}"

    @contextlib.contextmanager
    def joined(self):
        """Processes started in the block are in the groups and on the school's cores."""
        cores = os.sched_getaffinity(0)
        os.sched_setaffinity(0, sorted(cores)[:SCHOOL_CORES])
        self.memory.join()
        self.disk.join()
        try:
            yield
        finally:
            self.disk.leave()
            self.memory.leave()
            os.sched_setaffinity(0, cores)

    def remove(self):
        self.disk.remove()
        self.memory.remove()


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
    """For each clip over `seconds`, as the numbers seen on the screen follow one another: the
    pictures shown, the pictures skipped, and how far its pictures drifted from the clock (in
    milliseconds, ahead positive): how far ahead of the time since the first picture seen the
    clip's own time stands, over the watch's last seconds against its first (medians, so that a
    moment the bench itself waited on the X server does not count). The sound sets the players'
    clock and goes to a sink that takes it at the clock's pace, so this is the drift of the
    pictures from the sound."""
    last = [None] * len(CLIP_PLACES)
    shown = [0] * len(CLIP_PLACES)
    skipped = [0] * len(CLIP_PLACES)
    counted = [0] * len(CLIP_PLACES)  # pictures since the first seen, skipped ones included
    first_seen = [None] * len(CLIP_PLACES)
    seen = [[] for _ in CLIP_PLACES]  # (time, pictures since the first) of each new picture
    ends = time.monotonic() + seconds
    while time.monotonic() < ends:
        for index, place in enumerate(CLIP_PLACES):
            number = shown_number(desktop, place)
            if number is None or number == last[index]:
                continue
            now = time.monotonic()
            if last[index] is not None:
                gap = (number - last[index]) % (1 << BITS)
                if gap < (1 << BITS) // 2:  # a loop back to the clip's start is no skip
                    skipped[index] += gap - 1
                    counted[index] += gap
            if first_seen[index] is None:
                first_seen[index] = now
            seen[index].append((now, counted[index]))
            shown[index] += 1
            last[index] = number
        time.sleep(0.004)
    drift = []
    for began, observed in zip(first_seen, seen):
        if began is None or observed[-1][0] - began < 2 * DRIFT_WINDOW:
            continue
        ahead = [(at, count / CLIP_RATE - (at - began)) for at, count in observed]
        first = [offset for at, offset in ahead if at - began <= DRIFT_WINDOW]
        final = [offset for at, offset in ahead if observed[-1][0] - at <= DRIFT_WINDOW]
        drift.append((median(final) - median(first)) * 1000)
    return shown, skipped, drift


def start_round(desktop, group):
    folder = ProgramFolder()
    try:
        cold = drop_page_cache()
        read_before = group.disk.read_from_disk()
        began = time.monotonic()
        with group.joined():
            shell = Program(desktop, folder, "ulix")
        figures = watch(desktop, began, lambda: shell.cell() == 1)
        read_after = group.disk.read_from_disk()
        if read_before and read_after:
            figures["read_mib"] = (read_after[0] - read_before[0]) / (1 << 20)
            figures["reads"] = read_after[1] - read_before[1]
        shell.stop()
        return figures, cold
    finally:
        folder.remove()


def clips_round(desktop, group, sound, seconds):
    course = tempfile.mkdtemp(prefix="ulix-school-")
    os.makedirs(os.path.join(course, "html"))
    os.makedirs(os.path.join(course, "animation"))
    write_clips_lesson(course, seconds + 15)
    folder = ProgramFolder(course)
    try:
        drop_page_cache()
        with group.joined():
            # The sound goes to a sound server of the bench's own (outside the school's cores and
            # groups), whose null sink takes it at the system clock's pace: the bench has no
            # sound card, and SDL's dummy device takes it about 1 % faster than the clock.
            shell = Program(desktop, folder, "ulix", env=sound.env)
        wait_until(lambda: shell.cell() == 1, timeout=120, what="the lesson with four clips")
        time.sleep(3)  # the players have started and the first pictures are up
        before = run_time_seconds(shell.pid)
        shown, skipped, drift = count_unshown(desktop, seconds)
        cpu = (run_time_seconds(shell.pid) - before) / seconds / SCHOOL_CORES
        shell.stop()
        return {"cpu": cpu, "shown": sum(shown), "skipped": sum(skipped),
                "drift": max(drift, key=abs) if drift else float("nan")}
    finally:
        folder.remove()
        subprocess.run(["rm", "-rf", course], check=False)


def press_keys(desktop, *names):
    """Keys pressed at once, without the harness's waits."""
    for name in names:
        code = desktop.x.keysym_to_keycode(XK.string_to_keysym(name))
        xtest.fake_input(desktop.x, X.KeyPress, code)
        xtest.fake_input(desktop.x, X.KeyRelease, code)
    desktop.x.sync()


def answers_on(folder, number):
    with open(os.path.join(folder.path, "test", f"{number:03d}.htm"), encoding="cp1251") as page:
        return page.read().count('class="answer"')


def selftest_round(desktop, group, pages):
    """The sample course's self-test, gone through by keyboard: from the Return on a question's
    link to the next question to that page shown and quiet, for each of the first `pages`
    questions. The start page is made a page with one link to the first question."""
    folder = ProgramFolder()
    with open(os.path.join(folder.path, "html", "001f.htm"), "w", encoding="cp1251") as page:
        page.write('<html><head><title>001 Самопроверка</title></head><body style="margin:0">'
                   '<a href="../test/001.htm" style="display:block;height:40px">Самопроверка</a></body></html>')
    try:
        drop_page_cache()
        with group.joined():
            shell = Program(desktop, folder, "ulix")
        wait_until(lambda: shell.cell() == 1, timeout=120, what="the start page")
        time.sleep(1.5)
        desktop.click(VIEW_ORIGIN[0] + 60, VIEW_ORIGIN[1] + 20)
        time.sleep(2)  # the first question shown
        changes = []
        for number in range(1, pages + 1):
            # A question's heading has the focus as it comes; its answers, then its link follow.
            press_keys(desktop, *["Tab"] * (answers_on(folder, number) + 1))
            time.sleep(0.5)
            before = screen_now(desktop)
            began = time.monotonic()
            press_keys(desktop, "Return")
            changes.append(watch(desktop, began, lambda: True, timeout=30, before=before)["quiet"])
        shell.stop()
        return changes
    finally:
        folder.remove()


def school(rounds=3, seconds=20):
    group = School()
    cores = sorted(os.sched_getaffinity(0))
    print(f"school: {SCHOOL_CORES} of the machine's {len(cores)} cores, {group.description}")
    try:
        with group.joined():
            server = start_x_server()
        desktop = Desktop(server.display)
        sound = SoundServer()
        starts, clips, changes, cold = [], [], [], True
        try:
            for _ in range(rounds):
                figures, dropped = start_round(desktop, group)
                starts.append(figures)
                cold = cold and dropped
                clips.append(clips_round(desktop, group, sound, seconds))
                changes += selftest_round(desktop, group, SELFTEST_PAGES)
        finally:
            sound.stop()
            desktop.close()
            server.stop()
    finally:
        group.remove()
    print(f"school: {'page cache dropped before each start' if cold else 'page cache NOT dropped (no right to)'}; "
          f"medians (least–greatest) of {rounds} rounds")
    for key, label in (("settled", "exec -> first quiet screen"), ("loaded", "exec -> start page loaded"),
                       ("quiet", "exec -> loaded and quiet")):
        print(f"school: {label:<26} {spread([r[key] for r in starts])} ms")
    if all("reads" in r for r in starts):
        print(f"school: read from the disk by the start: {spread([r['read_mib'] for r in starts], digits=1)} MiB "
              f"in {spread([r['reads'] for r in starts])} reads")
    print(f"school: four clips of {CLIP_SIZE[0]}x{CLIP_SIZE[1]} at {CLIP_RATE} fps with sound, over {seconds} s: "
          f"the shell's tree {spread([r['cpu'] for r in clips], 100, 1)} % of the two cores; pictures shown "
          f"{spread([r['shown'] for r in clips])}, never shown {spread([r['skipped'] for r in clips])}; "
          f"the pictures' drift from the sound, the clip farthest off {spread([r['drift'] for r in clips])} ms")
    print(f"school: the self-test's page changes by keyboard, Return -> the next question shown and quiet, "
          f"{len(changes)} changes: {spread(changes)} ms")
