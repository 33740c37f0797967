"""The video viewer with real X input: its window and shape, the round buttons, playing,
pausing and stopping, the disc prompt and the no-file state, and its start from the shell."""
import os
import shutil
import subprocess
import tempfile
import time
import unittest

from course import write_page
from harness import BUILD_DIR, DesktopTest, differs, near, wait_until

VIEW = (238, 129)
PANEL = (VIEW[0] + 20, VIEW[1] + 54, VIEW[0] + 620, VIEW[1] + 454)
PLAY, PAUSE, STOP = (32, 464), (99, 464), (164, 464)


def make_clip(path, seconds, size="320x240"):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    subprocess.run(["ffmpeg", "-v", "error", "-y", "-f", "lavfi", "-i", f"testsrc=size={size}:rate=25:duration={seconds}",
                    "-c:v", "mjpeg", "-q:v", "5", path], check=True)


class ViewerTest(DesktopTest):
    def setUp(self):
        super().setUp()
        self.store_dir = tempfile.mkdtemp(prefix="ulix-store-")
        self.store = os.path.join(self.store_dir, "registry.reg")
        self.set_variant("full")
        self.mounts = os.path.join(self.store_dir, "mountinfo")
        with open(self.mounts, "w") as mounts:
            mounts.write("22 1 8:1 / / rw - ext4 /dev/vda1 rw\n")

    def set_variant(self, variant):
        with open(self.store, "w") as store:
            store.write(f'Windows Registry Editor Version 5.00\r\n\r\n[SOFTWARE\\Tindrel\\Ulix]\r\n"variant"="{variant}"\r\n')

    def viewer_env(self):
        return {"ULIX_MACHINE_REGISTRY": self.store, "ULIX_MOUNTINFO": self.mounts}

    def course(self, clips):
        root = tempfile.mkdtemp(prefix="ulix-course-")
        for name, seconds in clips.items():
            make_clip(os.path.join(root, "animation", name), seconds)
        return root

    def start_viewer(self, folder, *args, **kwargs):
        return self.start(folder, "viewer", args=args, env=self.viewer_env(), **kwargs)

    def press(self, button):
        x, y = VIEW[0] + button[0], VIEW[1] + button[1]
        self.desktop.move(x + 24, y + 24)
        self.desktop.click(x + 25, y + 25)

    def panel(self):
        return self.desktop.screenshot(PANEL)

    def moving(self, seconds=0.6):
        first = self.panel()
        time.sleep(seconds)
        return differs(first, self.panel(), PANEL, tolerance=30)

    def message_boxes(self, program, title):
        """The program's windows of that title that are not its skinned windows."""
        skinned = {(640, 523), (543, 550), (412, 391), (359, 248)}
        return [w for w in program.windows() if self.desktop.title(w[0]) == title and (w[3], w[4]) not in skinned]


class Playback(ViewerTest):
    def test_window_shape_and_buttons(self):
        folder = self.folder(self.course({"sp1.avi": 3}), programs=("viewer",))
        empty = self.desktop.screenshot()
        viewer = self.start_viewer(folder, "sp1.avi")
        window = viewer.wait_for_window(640, 523)
        self.assertEqual(window[1:3], VIEW)
        time.sleep(0.5)
        shot = self.desktop.screenshot()
        for x, y in [(0, 0), (1, 1), (639, 1), (1, 522), (640 - 1, 523 - 1), (0, 300)]:
            self.assertEqual(shot.getpixel((VIEW[0] + x, VIEW[1] + y)), empty.getpixel((VIEW[0] + x, VIEW[1] + y)))
        self.assertNotEqual(shot.getpixel((VIEW[0] + 1, VIEW[1] + 300)), empty.getpixel((VIEW[0] + 1, VIEW[1] + 300)))
        # A button lights inside its circle only.
        tile = (VIEW[0] + 32, VIEW[1] + 464, VIEW[0] + 82, VIEW[1] + 514)
        self.desktop.move(VIEW[0] + 300, VIEW[1] + 500)
        unlit = self.desktop.screenshot(tile)
        self.desktop.move(VIEW[0] + 32 + 3, VIEW[1] + 464 + 3)
        self.assertFalse(differs(unlit, self.desktop.screenshot(tile), tile, tolerance=8), "the corner is dead")
        self.desktop.move(VIEW[0] + 57, VIEW[1] + 489)
        self.assertIsNotNone(self.desktop.changed(unlit, tile, tolerance=40), "lit in the circle")
        self.desktop.move(VIEW[0] + 300, VIEW[1] + 500)
        self.assertFalse(differs(unlit, self.desktop.screenshot(tile), tile, tolerance=8), "the background unlights")
        # The close glyph ends the viewer.
        self.desktop.click(VIEW[0] + 606, VIEW[1] + 22)
        self.assertTrue(viewer.ended())

    def test_play_pause_stop_and_play_after_the_end(self):
        folder = self.folder(self.course({"clip.avi": 1.5}), programs=("viewer",))
        viewer = self.start_viewer(folder, "clip.avi")
        viewer.wait_for_window(640, 523)
        time.sleep(0.5)
        self.assertFalse(self.moving(), "waits for the play button")
        corner = (VIEW[0] + PLAY[0] + 2, VIEW[1] + PLAY[1] + 2)
        self.desktop.click(*corner)
        self.assertFalse(self.moving(), "a click on the tile's corner does nothing")
        self.press(PLAY)
        self.assertTrue(self.moving(0.3), "plays")
        self.press(PAUSE)
        time.sleep(0.2)
        self.assertFalse(self.moving(), "pause holds the picture")
        self.press(PAUSE)
        self.assertTrue(self.moving(0.3), "pause again resumes")
        self.press(STOP)
        time.sleep(0.2)
        stopped = self.panel()
        self.assertFalse(self.moving(), "stop holds")
        self.press(PLAY)
        time.sleep(0.15)
        self.assertTrue(differs(stopped, self.panel(), PANEL, tolerance=30), "play continues")
        time.sleep(2.0)  # the clip has ended
        self.assertFalse(self.moving())
        self.press(PLAY)
        self.assertTrue(self.moving(0.3), "play after the end starts again")
        self.assertEqual(self.message_boxes(viewer, "Видео"), [])


class Location(ViewerTest):
    def test_no_disc_prompt_cancel_and_the_no_file_state(self):
        self.set_variant("min")
        folder = self.folder(self.course({"sp1.avi": 1}), programs=("viewer",))
        viewer = self.start_viewer(folder, "sp1.avi")
        wait_until(lambda: self.message_boxes(viewer, "Вставьте диск."), what="the disc prompt")
        self.desktop.key("Return")  # OK: searched again, asked again
        time.sleep(0.5)
        wait_until(lambda: self.message_boxes(viewer, "Вставьте диск."), what="the prompt again")
        self.desktop.key("Escape")  # Cancel
        viewer.wait_for_window(640, 523)
        time.sleep(0.5)
        notice = self.panel()
        self.assertTrue(any(not near(p, (193, 212, 255), 10) for p in notice.crop(PANEL).getdata()), "the notice shows")
        # Every tile click reaches the lit picture, and there is no clip.
        self.desktop.click(VIEW[0] + PLAY[0] + 2, VIEW[1] + PLAY[1] + 2)
        wait_until(lambda: self.message_boxes(viewer, "Видео"), what="No MCI device open")
        self.desktop.key("Return")

    def test_disc_found_on_a_mounted_image(self):
        self.set_variant("min")
        disc = tempfile.mkdtemp(prefix="ulix-disc-")
        make_clip(os.path.join(disc, "ULIX", "ANIMATION", "SP1.AVI"), 1)
        with open(self.mounts, "a") as mounts:
            mounts.write(f"40 22 7:3 / {disc} ro - iso9660 /dev/loop3 ro\n")
        folder = self.folder(None, programs=("viewer",))
        viewer = self.start_viewer(folder, "sp1.avi")
        viewer.wait_for_window(640, 523)
        time.sleep(0.4)
        self.assertEqual(self.message_boxes(viewer, "Вставьте диск."), [])
        self.press(PLAY)
        self.assertTrue(self.moving(0.3), "the disc's clip plays")

    def test_without_argument_and_without_shell(self):
        folder = self.folder(None, programs=("viewer",))
        viewer = self.start_viewer(folder)
        box = wait_until(lambda: self.message_boxes(viewer, "Видео"), what="MapFileError")[0]
        # A title bar has room for «Видео» beside its buttons (the bare box was 118 pixels wide).
        self.assertGreaterEqual(box[3], 170)
        self.assertEqual([w for w in viewer.windows() if (w[3], w[4]) == (640, 523)], [])
        self.desktop.key("Return")
        self.assertTrue(viewer.ended(), "the viewer ends without showing its window")

    def test_missing_clip_reports_and_shows_an_empty_panel(self):
        folder = self.folder(None, programs=("viewer",))
        viewer = self.start_viewer(folder, "nothing.avi")
        wait_until(lambda: self.message_boxes(viewer, "Видео"), what="the device's error")
        self.desktop.key("Return")
        viewer.wait_for_window(640, 523)


class WithTheShell(ViewerTest):
    def test_shell_starts_the_viewer_and_the_page_clip_follows_the_shell(self):
        root = self.course({"sp1.avi": 2, "009a.avi": 2})
        write_page(root, "html/001f.htm", "001 Начало", link="009f.htm")
        write_page(root, "html/009f.htm", "009 Валентность", link="001f.htm", background="#ffd0d0")
        shutil.copy2(os.path.join(BUILD_DIR, "emblema.avi"), root)
        folder = self.folder(root, programs=("ulix", "viewer"))
        shell = self.start(folder, "ulix", env=self.viewer_env())
        shell.wait_for_window(543, 550)
        wait_until(lambda: shell.cell() == 1, what="the start page")
        self.desktop.click(393 + 14, 41 + 295)  # fold out the left panel
        self.desktop.move(393 + 19 + 24, 41 + 192 + 24)
        self.desktop.click(393 + 19 + 25, 41 + 192 + 25)  # l1: viewer sp1.avi
        started = wait_until(lambda: [w for w in self.desktop.windows_of_any() if (w[3], w[4]) == (640, 523)],
                             what="the viewer's window")
        self.assertEqual(started[0][1:3], VIEW)
        self.desktop.click(393 + 495, 41 + 300)  # to page 009, on the view beside the viewer
        wait_until(lambda: shell.cell() == 9, what="page 9")
        viewer = self.start(folder, "viewer", cell=shell.cell_suffix, env=self.viewer_env())
        wait_until(lambda: viewer.windows(), what="the second viewer")
        time.sleep(1.0)  # an error box would come before the window
        self.assertEqual(self.message_boxes(viewer, "Видео"), [], "animation/009a.avi opened")


if __name__ == "__main__":
    unittest.main()
