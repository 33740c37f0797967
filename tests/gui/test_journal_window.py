"""The teacher's window of the journal, `ulix --journal`, as a teacher uses it by keyboard: it
opens on the journal of this machine, filters by class, and saves what it shows as a CSV file
that a Russian LibreOffice Calc reads as it is."""
import csv
import io
import os
import subprocess
import time
import unittest

from harness import DesktopTest, wait_until

FIXTURE = os.environ.get("ULIX_JOURNAL_FIXTURE", "")


class TeachersWindow(DesktopTest):
    def setUp(self):
        super().setUp()
        self.data = self.desktop.env["XDG_DATA_HOME"]
        os.makedirs(os.path.join(self.data, "ulix"), exist_ok=True)
        subprocess.run([FIXTURE, os.path.join(self.data, "ulix", "journal.sqlite")], check=True)
        self.folder_ = self.folder()
        self.window = self.start(self.folder_, args=["--journal"],
                                 env={"ULIX_JOURNAL_SETTINGS": os.path.join(self.data, "no-server.conf")})
        wait_until(lambda: self.titled("Журнал результатов — этот компьютер"), what="the journal's window, read")

    def titled(self, title):
        return any(self.desktop.title(window[0]) == title for window in self.window.windows())

    def save_csv(self, name):
        """Alt+C, the file's full name in the file dialog, Enter; the rows of the file."""
        path = os.path.join(self.data, name)
        self.desktop.chord("Alt_L", "c")
        wait_until(lambda: any(self.desktop.title(w[0]) == "Сохранить журнал" for w in self.window.windows()),
                   what="the file dialog")
        self.desktop.chord("Control_L", "a")
        self.desktop.type_text(path)
        self.desktop.key("Return")
        wait_until(lambda: os.path.exists(path), what=f"{name} written")
        time.sleep(0.3)
        with open(path, "rb") as saved:
            data = saved.read()
        self.assertTrue(data.startswith(b"\xef\xbb\xbf"), "UTF-8 with its mark, which Calc takes without asking")
        return list(csv.reader(io.StringIO(data[3:].decode("utf-8")), delimiter=";"))

    def test_what_is_shown_is_saved_for_a_russian_spreadsheet(self):
        rows = self.save_csv("all.csv")
        self.assertEqual(rows[0], ["Начало", "Ученик", "Логин", "Класс", "Верно", "Вопросов", "Доля, %", "Оценка", "Завершена"])
        by_login = {row[2]: row for row in rows[1:]}
        self.assertEqual(set(by_login), {"ivanova", "petrov", "sidorova"})
        self.assertEqual(by_login["ivanova"][1], "Иванова Мария")
        self.assertEqual(by_login["ivanova"][4:], ["3", "4", "75", "4", "да"])
        self.assertEqual(by_login["petrov"][6:], ["25", "2", "да"])
        self.assertEqual(by_login["sidorova"][7:], ["", "нет"], "an unfinished attempt has no mark")

    def test_a_class_chosen_by_keyboard_is_what_is_saved(self):
        # The focus starts on the journal's choice; Tab reaches the class, Down picks the next one.
        self.desktop.key("Tab")
        self.desktop.key("Down")  # «9А», after «все»
        rows = self.save_csv("class.csv")
        self.assertEqual(sorted(row[2] for row in rows[1:]), ["ivanova", "petrov"])


if __name__ == "__main__":
    unittest.main()
