"""Minimising, which needs a window manager to carry it out: openbox runs on the private
display. The shell's minimise glyph hides all of the shell's windows; the viewer's hides
only the viewer, a program of its own."""
import os
import shutil
import subprocess
import tempfile
import time
import unittest

from harness import BUILD_DIR, DesktopTest, wait_until


@unittest.skipUnless(shutil.which("openbox"), "needs the openbox window manager")
class Minimise(DesktopTest):
    def setUp(self):
        super().setUp()
        self.manager = subprocess.Popen(["openbox", "--sm-disable"], env=self.desktop.env,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(1.0)

    def tearDown(self):
        super().tearDown()
        self.manager.terminate()
        self.manager.wait()

    def test_shell_minimises_as_a_whole_and_the_viewer_alone(self):
        store = os.path.join(tempfile.mkdtemp(prefix="ulix-store-"), "registry.reg")
        with open(store, "w") as out:
            out.write('REGEDIT4\n\n[SOFTWARE\\Tindrel\\Ulix]\n"variant"="full"\n')
        folder = self.folder(programs=("ulix", "viewer"))
        env = {"ULIX_MACHINE_REGISTRY": store}
        shell = self.start(folder, env=env)
        main = shell.wait_for_window(543, 550)
        wait_until(lambda: shell.cell() == 1, what="the start page")
        viewer = self.start(folder, "viewer", args=["sp1.avi"], env=env)
        view = viewer.wait_for_window(640, 523)
        # The viewer's minimise glyph: only the viewer goes.
        self.desktop.click(view[1] + 586, view[2] + 22)
        wait_until(lambda: not viewer.windows(), what="the viewer to minimise")
        self.assertTrue(shell.windows(), "the shell stays")
        # The shell's glyph: every window of the shell goes.
        main = shell.windows()[0]
        self.desktop.click(main[1] + 479, main[2] + 21)
        wait_until(lambda: not shell.windows(), what="the shell to minimise")
        self.assertIsNone(shell.process.poll(), "minimised, not ended")


if __name__ == "__main__":
    unittest.main()
