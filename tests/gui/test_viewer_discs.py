"""Where the viewer finds its clips, with real X input: a disc image mounted while the
insert-disc prompt is up, a disc image mounted through FUSE, more optical mounts than the
drive list has slots, and a course that is not installed, started from another folder."""
import os
import shutil
import tempfile
import time
import unittest

from course import write_page
from harness import BUILD_DIR, wait_until
from test_viewer import VIEW, ViewerTest, make_clip

SHELL = (393, 41)
PROMPT = "Вставьте диск."


def mount_line(number, point, file_system, source):
    return f"{number} 22 7:{number} / {point} ro,nosuid - {file_system} {source} ro\n"


class DiscTest(ViewerTest):
    def setUp(self):
        super().setUp()
        self.set_variant("min")
        self.discs = tempfile.mkdtemp(prefix="ulix-discs-")
        self.addCleanup(shutil.rmtree, self.discs, True)

    def disc(self, name, course=False):
        """A mount point; with the course's clip folder in capitals, as a disc holds it."""
        point = os.path.join(self.discs, name)
        os.makedirs(point, exist_ok=True)
        if course:
            make_clip(os.path.join(point, "ULIX", "ANIMATION", "SP1.AVI"), 2)
        return point

    def write_mounts(self, lines):
        with open(self.mounts, "w") as mounts:
            mounts.write("22 1 8:1 / / rw - ext4 /dev/vda1 rw\n" + "".join(lines))

    def prompted(self, viewer):
        return wait_until(lambda: self.message_boxes(viewer, PROMPT), what="the insert-disc prompt")

    def assert_plays_the_disc(self, viewer):
        viewer.wait_for_window(640, 523)
        time.sleep(0.5)
        self.assertEqual(self.message_boxes(viewer, PROMPT), [], "no more prompt")
        self.assertEqual(self.message_boxes(viewer, "Видео"), [], "no error box")
        self.press((32, 464))
        self.assertTrue(self.moving(0.3), "the disc's clip plays")


class InsertedWhileAsked(DiscTest):
    def test_image_mounted_while_the_prompt_is_up_is_found_on_ok(self):
        self.write_mounts([])
        viewer = self.start_viewer(self.folder(None, programs=("viewer",)), "sp1.avi")
        self.prompted(viewer)
        # As "mount -o loop course.iso" does while the prompt waits.
        with open(self.mounts, "a") as mounts:
            mounts.write(mount_line(40, self.disc("loop", course=True), "iso9660", "/dev/loop0"))
        self.desktop.key("Return")
        self.assert_plays_the_disc(viewer)

    def test_image_mounted_by_fuse_without_root(self):
        self.write_mounts([mount_line(41, self.disc("fuse", course=True), "fuse.fuseiso", "fuseiso")])
        viewer = self.start_viewer(self.folder(None, programs=("viewer",)), "sp1.avi")
        self.assert_plays_the_disc(viewer)

    def test_image_mounted_by_an_archive_mounter_that_names_no_file(self):
        """archivemount gives "archivemount" as the mount's source: the disc is told by what it holds."""
        self.write_mounts([mount_line(42, self.disc("archive", course=False), "fuse.archivemount", "archivemount"),
                           mount_line(43, self.disc("course", course=True), "fuse.archivemount", "archivemount")])
        viewer = self.start_viewer(self.folder(None, programs=("viewer",)), "sp1.avi")
        self.assert_plays_the_disc(viewer)


class ManyDrives(DiscTest):
    def test_twenty_optical_mounts_with_the_disc_last(self):
        # D: to W:, the course disc on W:; the drive list holds D: to T:, its first 17.
        lines = [mount_line(50 + n, self.disc(f"m{n}", course=n == 29), "iso9660", f"/dev/loop{n}")
                 for n in range(10, 30)]
        self.write_mounts(lines)
        viewer = self.start_viewer(self.folder(None, programs=("viewer",)), "sp1.avi")
        self.prompted(viewer)  # the 18th to 20th drives are not searched
        self.desktop.key("Return")
        time.sleep(0.5)
        self.prompted(viewer)  # still twenty drives: asked again
        # Three discs are ejected while the prompt is up: the course disc is T: now, the 17th.
        self.write_mounts(lines[3:])
        self.desktop.key("Return")
        self.assert_plays_the_disc(viewer)


class NotInstalled(ViewerTest):
    def viewer_windows(self):
        return [w for w in self.desktop.windows_of_any() if (w[3], w[4]) == (640, 523)]

    def error_boxes(self):
        return [w for w in self.desktop.windows_of_any()
                if self.desktop.title(w[0]) == "Видео" and (w[3], w[4]) != (640, 523)]

    def play_sp1_from_the_left_panel(self):
        x, y = SHELL[0] + 19, SHELL[1] + 192
        self.desktop.move(x + 24, y + 24)
        self.desktop.click(x + 25, y + 25)  # l1: viewer sp1.avi
        wait_until(lambda: self.viewer_windows() or self.error_boxes(), what="the viewer")
        self.assertEqual(self.error_boxes(), [], "no \"Файл не найден: animation/sp1.avi\"")
        self.press((32, 464))
        self.assertTrue(self.moving(0.3), "sp1 plays")
        self.desktop.click(VIEW[0] + 606, VIEW[1] + 22)  # close the viewer
        wait_until(lambda: not self.viewer_windows(), what="the viewer to end")

    def test_shell_started_from_the_root_folder_without_a_store_plays_sp1(self):
        root = self.course({"sp1.avi": 2})
        write_page(root, "html/001f.htm", "001 Начало")
        shutil.copy2(os.path.join(BUILD_DIR, "emblema.avi"), root)
        folder = self.folder(root, programs=("ulix", "viewer"))
        os.remove(self.store)
        shell = self.start(folder, "ulix", cwd="/", env=self.viewer_env())
        shell.wait_for_window(543, 550)
        wait_until(lambda: shell.cell() == 1, what="the start page")
        self.desktop.click(SHELL[0] + 14, SHELL[1] + 295)  # fold out the left panel
        self.play_sp1_from_the_left_panel()
        # The first viewer left an empty key in the store it found missing; the second still plays.
        self.play_sp1_from_the_left_panel()


if __name__ == "__main__":
    unittest.main()
