"""What the course builder has a screen reader say for answers that do not read as they look."""
import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "tools" / "course"))

from coursegen.questions import cells  # noqa: E402
from coursegen.spoken import spoken_text  # noqa: E402


class SpokenTextTest(unittest.TestCase):
    def test_cases(self):
        for fragment, spoken in [
            (cells("ud", "u", ""), "два электрона, один вверх, пусто"),
            (cells("u", "d", "u"), "один вверх, один вниз, один вверх"),
            ("3s<sup>2</sup>3p<sup>4</sup>", "3s: два электрона; 3p: четыре электрона"),
            ("3s<sup>1</sup>3p<sup>3</sup>3d<sup>2</sup>", "3s: один электрон; 3p: три электрона; 3d: два электрона"),
            ("2p<sup>6</sup>", "2p: шесть электронов"),
            ("sp<sup>3</sup>, тетраэдр", "sp3, тетраэдр"),
            ("NH<sub>4</sub><sup>+</sup>", "NH4 плюс"),
            ("O<sup>2&minus;</sup> и Na<sup>+</sup>", "O 2 минус и Na плюс"),
            ("BF<sub>3</sub>", None),
            ("тригональная пирамида", None),
        ]:
            with self.subTest(fragment):
                self.assertEqual(spoken_text(fragment), spoken)


if __name__ == "__main__":
    unittest.main()
