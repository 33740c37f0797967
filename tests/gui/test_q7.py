"""The promotion demonstration with real X input: started from the shell's right panel, it
shows sulfur's ground state and steps through its states; without a known element it offers
the choice; its close glyph ends it."""
import os
import shutil
import tempfile
import time
import unittest

from course import write_page
from harness import BUILD_DIR, DesktopTest, differs, region_colours, wait_until

Q7 = (340, 150)
DIAGRAM = (Q7[0] + 24, Q7[1] + 52, Q7[0] + 576, Q7[1] + 310)
CAPTION = (Q7[0] + 24, Q7[1] + 314, Q7[0] + 576, Q7[1] + 362)
PREVIOUS, REPLAY, NEXT = (24, 388), (84, 388), (144, 388)
# Where the end-of-states sign appears, right of the round buttons and above the status line.
END_SIGN = (Q7[0] + 210, Q7[1] + 372, Q7[0] + 576, Q7[1] + 400)


class Promotion(DesktopTest):
    def press(self, button):
        x, y = Q7[0] + button[0], Q7[1] + button[1]
        self.desktop.move(x + 24, y + 24)
        self.desktop.click(x + 25, y + 25)

    def settled(self):
        time.sleep(1.8)  # the promotion's animation has ended
        return self.desktop.screenshot()

    def test_started_by_the_shell_steps_through_sulfur(self):
        root = tempfile.mkdtemp(prefix="ulix-course-")
        write_page(root, "html/001f.htm", "001 Начало", link="#")
        shutil.copy2(os.path.join(BUILD_DIR, "emblema.avi"), root)
        folder = self.folder(root, programs=("ulix", "q7"))
        shell = self.start(folder)
        shell.wait_for_window(543, 550)
        wait_until(lambda: shell.cell() == 1, what="the start page")
        self.desktop.click(393 + 532, 41 + 279)  # fold out the right panel
        self.desktop.move(393 + 479 + 24, 41 + 208 + 24)
        self.desktop.click(393 + 479 + 25, 41 + 208 + 25)  # r1: sulfur
        window = wait_until(lambda: [w for w in self.desktop.windows_of_any() if (w[3], w[4]) == (600, 460)],
                            what="the demonstration's window")[0]
        self.assertEqual(window[1:3], Q7)
        ground = self.settled()
        shots = [ground]
        for _ in range(2):
            self.press(NEXT)
            shots.append(self.settled())
        for earlier, later in zip(shots, shots[1:]):
            self.assertTrue(differs(earlier, later, DIAGRAM, tolerance=40), "the cells' arrows change")
            self.assertTrue(differs(earlier, later, CAPTION, tolerance=40), "the caption changes")
        self.assertFalse(any(differs(ground, shot, END_SIGN, tolerance=40) for shot in shots[:-1]),
                         "no end sign while there are states ahead")
        # Reaching the last state says so at once, in the skin's colours (not a white box).
        self.assertTrue(differs(ground, shots[-1], END_SIGN, tolerance=40), "the end sign shows at the last state")
        self.assertNotIn((255, 255, 255), region_colours(shots[-1], END_SIGN))
        self.press(NEXT)  # "next" does nothing there any more
        at_end = self.settled()
        self.assertFalse(differs(shots[-1], at_end, DIAGRAM, tolerance=8))
        self.assertFalse(differs(shots[-1], at_end, END_SIGN, tolerance=40))
        self.press(PREVIOUS)
        previous = self.settled()
        self.assertFalse(differs(shots[1], previous, DIAGRAM, tolerance=8), "previous returns")
        self.assertFalse(differs(shots[1], previous, END_SIGN, tolerance=40), "the end sign goes with it")
        self.press(REPLAY)
        time.sleep(0.5)
        self.assertTrue(differs(shots[1], self.desktop.screenshot(), DIAGRAM, tolerance=40), "the electron moves")
        self.desktop.click(Q7[0] + 567, Q7[1] + 23)
        wait_until(lambda: not [w for w in self.desktop.windows_of_any() if (w[3], w[4]) == (600, 460)],
                   what="the close glyph to end it")

    def test_unknown_argument_offers_the_choice(self):
        folder = self.folder(None, programs=("q7",))
        for arguments in (["S_"], ["xyz"], []):
            program = self.start(folder, "q7", args=arguments)
            program.wait_for_window(600, 460)
            time.sleep(0.4)
            choice = self.desktop.screenshot()
            self.press((335, 170))  # chlorine
            shown = self.settled()
            self.assertTrue(differs(choice, shown, DIAGRAM, tolerance=40), f"chlorine chosen after {arguments}")
            program.stop()
            self.assertTrue(program.ended())


if __name__ == "__main__":
    unittest.main()
