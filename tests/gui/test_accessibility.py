"""The shell as a screen reader sees it, through AT-SPI on a private session bus: the window
a frame, the skin's buttons push buttons named by their hints, focus and the status line
following the keyboard, the lesson page's heading, and the find strip's "N из M"."""
import os
import re
import shutil
import tempfile
import time
import unittest

import reader_bus  # the test's own buses, before the reader's library

import pyatspi  # noqa: E402

from harness import DesktopTest, wait_until  # noqa: E402
from test_viewer import make_clip  # noqa: E402
import oldpages  # noqa: E402
from test_desktop_citizen import WindowManaged  # noqa: E402

PAGE = """<html><head><title>001 Валентность серы</title></head><body>
<h1>Валентность серы</h1><p>Сера бывает двух-, четырёх- и шестивалентной; в возбуждённом состоянии
её орбитали претерпевают sp3d-гибридизацию, а затем sp3d2-гибридизацию.</p>
<p><img src="atom.svg" alt="Схема атома серы"></p>
<p><a href="001f.htm">Снова</a></p></body></html>"""
HELP_PAGE = """<html><head><title>Помощь</title></head><body><h1>Как пользоваться курсом</h1></body></html>"""
ATOM = "<svg xmlns='http://www.w3.org/2000/svg' width='40' height='40'><circle cx='20' cy='20' r='15'/></svg>"

SHELL_BUTTONS = {"Предыдущая страница", "Последующая страница", "Помощь", "Выход из курса", "Закрыть окно курса", "Свернуть окно",
                 "Гибридизация и валентные возможности", "Промотирование; Тестирование"}
PANEL_BUTTONS = {"sp1-гибридизация", "sp2-гибридизация", "sp3-гибридизация", "Валентные возможности"}


def reader_course():
    root = tempfile.mkdtemp(prefix="ulix-course-")
    os.makedirs(os.path.join(root, "html"))
    for name, text in (("001f.htm", PAGE), ("help.htm", HELP_PAGE), ("atom.svg", ATOM)):
        with open(os.path.join(root, "html", name), "w", encoding="cp1251") as page:
            page.write(text)
    return root


def viewer_store(folder):
    """The machine's store and mount table for a viewer that plays clips from its own folder."""
    store, mounts = os.path.join(folder, "registry.reg"), os.path.join(folder, "mountinfo")
    with open(store, "w") as file:
        file.write('Windows Registry Editor Version 5.00\r\n\r\n[SOFTWARE\\Tindrel\\Ulix]\r\n"variant"="full"\r\n')
    with open(mounts, "w") as file:
        file.write("22 1 8:1 / / rw - ext4 /dev/vda1 rw\n")
    return {"ULIX_MACHINE_REGISTRY": store, "ULIX_MOUNTINFO": mounts}


def tree(node, depth=0, limit=14):
    """Every object below node, depth first, as (role name, name, object)."""
    if node is None or depth > limit:
        return []
    found = [(node.getRoleName(), node.name, node)]
    for i in range(node.childCount):
        found += tree(node.getChildAtIndex(i), depth + 1, limit)
    return found


def tearDownModule():
    reader_bus.stop()


class ReaderTest(DesktopTest):
    def start_shell(self):
        shell = self.start(self.folder(reader_course()), env={"QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1"})
        shell.wait_for_window(543, 550)
        wait_until(lambda: shell.cell() == 1, what="the start page")
        self.desktop.move(393 + 300, 41 + 545)
        return shell

    def application(self, program="ulix"):
        desktop = pyatspi.Registry.getDesktop(0)
        return next((desktop.getChildAtIndex(i) for i in range(desktop.childCount)
                     if desktop.getChildAtIndex(i) and desktop.getChildAtIndex(i).name == program), None)

    def frames(self, program="ulix"):
        """The program's windows that are shown, as the reader lists them."""
        application = self.application(program)
        if application is None:
            return []
        found = [application.getChildAtIndex(i) for i in range(application.childCount)]
        return [node for node in found if node and node.getState().contains(pyatspi.STATE_SHOWING)]

    def frame(self, program="ulix", title="Вельмора"):
        return next((node for node in self.frames(program) if node.name == title), None)

    def objects(self, role, frame=None):
        return [(name, node) for role_name, name, node in tree(frame or self.frame()) if role_name == role]

    def focused(self, title="Вельмора"):
        """The names of the window's objects that say they have the focus, outside the page."""
        return [name for role, name, node in tree(self.frame(title=title), limit=3)
                if role != "document web" and node.getState().contains(pyatspi.STATE_FOCUSED)]

    def tab_to(self, name, title="Вельмора", presses=12):
        for _ in range(presses):
            if name in self.focused(title):
                return
            self.desktop.key("Tab")
            time.sleep(0.3)
        self.fail(f"{presses} Tabs in «{title}» never reached «{name}»; the focus is on {self.focused(title)}")


class ScreenReader(ReaderTest):
    def test_buttons_by_name_and_role_focus_status_line_and_heading(self):
        self.start_shell()
        frame = wait_until(self.frame, what="the shell's frame on the reader's bus")
        self.assertEqual(frame.getRoleName(), "frame")
        application = self.application()
        self.assertEqual([application.getChildAtIndex(i).name for i in range(application.childCount)], ["Вельмора"],
                         "the page engine's own window is not a frame of the program")
        named = [name for name, _ in self.objects("push button")]
        buttons = set(named)
        self.assertTrue(SHELL_BUTTONS <= buttons, buttons)
        self.assertEqual(len(named), len(buttons), f"no two buttons share a name: {sorted(named)}")
        self.assertFalse(PANEL_BUTTONS & buttons, "the folded-in panel's buttons are not in the tree")
        # The heading of the lesson page and its picture's text reach the reader.
        wait_until(lambda: "Валентность серы" in [name for name, _ in self.objects("heading")], what="the heading")
        wait_until(lambda: "Схема атома серы" in [name for name, _ in self.objects("image")],
                   what=lambda: f"the picture's text among {self.objects('image')}")
        # Tab out of the page: the back button is focused and the status bar names it.
        for _ in range(4):
            self.desktop.key("Tab")
            back = next(node for name, node in self.objects("push button") if name == "Предыдущая страница")
            if back.getState().contains(pyatspi.STATE_FOCUSED):
                break
        self.assertTrue(back.getState().contains(pyatspi.STATE_FOCUSED), "the back button has the focus")
        self.assertEqual(self.focused(), ["Предыдущая страница"], "the window is not focused besides")
        status = [node for _, node in self.objects("status bar")]
        self.assertEqual([node.name for node in status], ["Предыдущая страница"])
        self.assertEqual(status[0].queryText().getText(0, -1), "Предыдущая страница", "the line reads as text")
        # Back into the page: the line names no button the focus has left.
        self.desktop.chord("Shift_L", "Tab")
        wait_until(lambda: [node.name for _, node in self.objects("status bar")] == [""],
                   what="the status line to be cleared")
        self.desktop.key("Tab")
        wait_until(lambda: self.focused() == ["Предыдущая страница"], what="the back button again")
        # Its changes are announced: the next button's hint reaches a listener as an event.
        self.assertIn("Последующая страница", self.announced_after(lambda: self.desktop.key("Tab")))
        # The left strip's button, pressed by the reader's action, folds its panel out.
        strip = next(node for name, node in self.objects("push button") if name == "Гибридизация и валентные возможности")
        self.assertTrue(strip.getState().contains(pyatspi.STATE_EXPANDABLE))
        self.assertFalse(strip.getState().contains(pyatspi.STATE_EXPANDED))
        strip.queryAction().doAction(0)
        wait_until(lambda: PANEL_BUTTONS <= {name for name, _ in self.objects("push button")},
                   what="the panel's buttons in the tree")
        self.assertTrue(strip.getState().contains(pyatspi.STATE_EXPANDED), "the strip says its panel is out")

    def test_the_help_window_the_viewer_and_the_demonstration_are_frames_with_named_buttons(self):
        shell = self.start_shell()
        wait_until(self.frame, what="the shell's frame")
        self.desktop.key("F1")
        help_frame = lambda: next((f for f in self.frames() if "Закрыть помощь" in {n for n, _ in self.objects("push button", f)}), None)
        frame = wait_until(help_frame, what="the help window's frame")
        self.assertEqual((frame.getRoleName(), frame.name), ("frame", "Помощь"))
        self.assertEqual(sorted(n for n, _ in self.objects("push button", frame)),
                         ["Закрыть окно помощи", "Закрыть помощь", "О программе"])
        wait_until(lambda: "Как пользоваться курсом" in [n for n, _ in self.objects("heading", help_frame())],
                   what="the help page's heading")
        # The window manager lists the help window by its caption; the main window, the
        # application's one taskbar entry, keeps the application's title.
        titles = lambda: sorted(self.desktop.title(w[0]) for w in shell.windows())
        wait_until(lambda: titles() == ["Вельмора", "Помощь"], what=lambda: f"the windows' titles, not {titles()}")
        # The about window: each author's name, laid out over two lines, is one object.
        # (By its key: the window is modal, and the reader's action would wait until it closes.)
        about = next(node for name, node in self.objects("push button", frame) if name == "О программе")
        for _ in range(4):
            if about.getState().contains(pyatspi.STATE_FOCUSED):
                break
            self.desktop.key("Tab")
        self.desktop.key("Return")
        about_frame = wait_until(lambda: self.frame(title="О программе"), what="the about window's frame")
        named = [n for n, _ in self.objects("push button", about_frame)]
        names = set(named)
        self.assertTrue({"Закрыть окно «О программе»", "Закрыть сведения о программе"} <= names, names)
        self.assertEqual(len(named), len(names), f"no two buttons share a name: {sorted(named)}")
        self.assertIn("Первый автор курса", names)
        self.assertIn("Второй автор курса", names)
        self.assertFalse({"курса", "Первый автор"} & names, names)
        shell.stop()
        clips = tempfile.mkdtemp(prefix="ulix-course-")
        make_clip(os.path.join(clips, "animation", "clip.avi"), 2)
        store = viewer_store(clips)
        # The demonstration of sulfur hides its choice of element: those buttons are not in the tree.
        for program, title, folder, args, env, buttons in [
                ("viewer", "Просмотр видео", clips, ["clip.avi"], store,
                 {"Закрыть", "Свернуть окно", "Воспроизвести", "Остановить", "Пауза"}),
                ("q7", "Промотирование электронов: Сера", None, ["s_"], {},
                 {"Закрыть", "Свернуть окно", "Предыдущее состояние", "Повторить промотирование", "Следующее состояние"})]:
            with self.subTest(program):
                running = self.start(self.folder(folder, programs=(program,)), program, args=args,
                                     env={"QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1", **env})
                frame = wait_until(lambda: self.frame(program, title), what=f"the frame of {program}")
                names = lambda: {n for n, _ in self.objects("push button", frame)}
                wait_until(lambda: names() == buttons, what=lambda: f"{buttons}, not {names()}")
                if program == "q7":
                    # The next state is said at once, and the last one says it is the last.
                    said = self.notified_after(lambda: (self.desktop.key("Right"), self.desktop.key("Right")), seconds=6)
                    self.assertTrue(any(text.startswith("Второе возбуждённое состояние") and
                                        text.endswith("Высшая валентность достигнута") for text in said), said)
                running.stop()

    def announced_after(self, action, seconds=3.0, role="status bar", kind="object:property-change:accessible-name"):
        """The names of objects of the role that send the event while the action runs and a
        moment after: by default the status bar's new texts; with role "notification" and
        kind "object:state-changed:showing", what is said wherever the focus is."""
        from gi.repository import GLib
        heard = []

        def listener(event):
            if event.source and event.source.getRoleName() == role:
                heard.append(event.source.name)

        pyatspi.Registry.registerEventListener(listener, kind)
        GLib.timeout_add(100, lambda: action() and False)
        GLib.timeout_add(int(seconds * 1000), lambda: pyatspi.Registry.stop() and False)
        pyatspi.Registry.start()
        pyatspi.Registry.deregisterEventListener(listener, kind)
        return heard

    def notified_after(self, action, seconds=3.0):
        return self.announced_after(action, seconds, role="notification", kind="object:state-changed:showing")

    def test_the_status_line_shows_what_an_old_page_writes_to_it_while_the_pointer_is_over_it(self):
        root = tempfile.mkdtemp(prefix="ulix-course-")
        oldpages.status_course(root)
        shell = self.start(self.folder(root), env={"QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1"})
        shell.wait_for_window(543, 550)
        wait_until(lambda: shell.cell() == 1, what="the start page")
        wait_until(self.frame, what="the shell's frame on the reader's bus")
        status = lambda: [name for name, _ in self.objects("status bar")]
        page, link, back_button = (700, 420), (500, 275), (434, 113)
        for place, shown in ((page, "Глава 1"), (link, "Водород"), (page, "Глава 1"), (back_button, "Предыдущая страница"),
                             (page, "Глава 1")):
            self.desktop.move(*place)
            wait_until(lambda: status() == [shown], what=lambda: f"«{shown}» in the status line, not {status()}")
        self.desktop.move(*link)
        self.desktop.click(*link)
        wait_until(lambda: shell.cell() == 2, what="the next page")
        wait_until(lambda: status() == [""], what=lambda: f"the old page's texts to go with it, not {status()}")

    def test_the_text_size_is_announced_for_a_moment(self):
        self.start_shell()
        wait_until(self.frame, what="the shell's frame")
        self.assertIn("Масштаб 125 %", self.announced_after(lambda: self.desktop.chord("Control_L", "plus")))
        wait_until(lambda: [name for name, _ in self.objects("status bar")] == [""], timeout=5,
                   what="the notice to go")

    def test_find_strip_counts_the_matches(self):
        self.start_shell()
        wait_until(self.frame, what="the shell's frame")
        self.desktop.chord("Control_L", "f")
        # Hidden, the strip is not in the tree: its field appears with it.
        field = wait_until(lambda: next((node for name, node in self.objects("text") if name == "Найти"), None),
                           what="the find strip's field")
        wait_until(lambda: field.getState().contains(pyatspi.STATE_FOCUSED), what="the field to have the focus")
        # Typed in Latin letters: xdotool types other letters by remapping a key for a moment,
        # which a busy program may read with the old map.
        # The count is said as it changes, though the focus stays in the field.
        said = self.notified_after(lambda: self.desktop.type_text("sp3d"), seconds=5)
        count = lambda: next((name for name, _ in self.objects("label") if re.fullmatch(r"\d+ из \d+", name or "")), None)
        wait_until(lambda: count() == "1 из 2", timeout=10, what=lambda: f"1 из 2, not {count()}")
        self.assertEqual(said[-1:], ["1 из 2"], said)
        self.desktop.key("F3")
        wait_until(lambda: count() == "2 из 2", timeout=10, what=lambda: f"2 из 2, not {count()}")
        self.desktop.chord("Shift_L", "F3")
        wait_until(lambda: count() == "1 из 2", timeout=10, what="Shift+F3 back to the first")
        self.desktop.key("Escape")
        wait_until(lambda: count() is None, timeout=10, what="Escape to close the strip")
        # F3 opens it again with its text and its count; with the focus in the page F3 and
        # Escape still reach it.
        self.desktop.key("F3")
        again = wait_until(lambda: count() in ("1 из 2", "2 из 2") and count(), timeout=10,
                           what=lambda: f"the strip again with its count, not {count()}")
        self.desktop.click(393 + 300, 41 + 400)
        self.desktop.key("F3")
        other = "2 из 2" if again == "1 из 2" else "1 из 2"
        wait_until(lambda: count() == other, timeout=10, what=lambda: f"F3 from the page to {other}, not {count()}")
        self.desktop.key("Escape")
        wait_until(lambda: count() is None, timeout=10, what="Escape from the page to close the strip")


@unittest.skipUnless(shutil.which("openbox"), "needs the openbox window manager")
class KeyboardThroughTheWindows(WindowManaged, ReaderTest):
    """The help and about windows opened and closed by keys alone, as a blind student does,
    with a window manager to hand the focus back."""

    def test_a_strip_answers_the_first_enter_after_the_about_window(self):
        self.start_shell()
        wait_until(self.frame, what="the shell's frame")
        strip = lambda: next(node for name, node in self.objects("push button")
                             if name == "Гибридизация и валентные возможности")
        for closing in ("Escape", "the buttons"):
            with self.subTest(closed_by=closing):
                self.desktop.key("F1")
                wait_until(lambda: self.frame(title="Помощь"), what="the help window")
                self.tab_to("О программе", "Помощь")
                self.desktop.key("Return")
                wait_until(lambda: self.frame(title="О программе"), what="the about window")
                for title, button in (("О программе", "Закрыть сведения о программе"), ("Помощь", "Закрыть помощь")):
                    if closing == "Escape":
                        self.desktop.key("Escape")
                    else:
                        self.tab_to(button, title)
                        self.desktop.key("Return")
                    wait_until(lambda: self.frame(title=title) is None, what=f"«{title}» to close")
                self.tab_to("Гибридизация и валентные возможности")
                self.desktop.key("Return")
                wait_until(lambda: strip().getState().contains(pyatspi.STATE_EXPANDED), timeout=3,
                           what="the panel to fold out at the first Enter")
                self.desktop.key("Return")
                wait_until(lambda: not strip().getState().contains(pyatspi.STATE_EXPANDED), what="the panel folded in")


if __name__ == "__main__":
    unittest.main()
