"""What the course builder has a screen reader say for answers that do not read as they look."""
import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "tools" / "course"))

from coursegen.questions import cells  # noqa: E402
from coursegen.spoken import speak_formulas, spoken_text  # noqa: E402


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


class SpokenFormulaTest(unittest.TestCase):
    """Formulas in any text of a page: symbols apart, counts after them, an ion's charge named."""

    def test_formulas_get_a_spoken_form_beside_their_look(self):
        for markup, spoken in [
            ("CO<sub>3</sub><sup>2\u2212</sup>", "C O 3, заряд 2 минус"),
            ("ClO<sub>3</sub><sup>\u2212</sup>", "Cl O 3, заряд минус"),
            ("NH<sub>4</sub><sup>+</sup>", "N H 4, заряд плюс"),
            ("SO<sub>4</sub><sup>2&minus;</sup>", "S O 4, заряд 2 минус"),
            ("CH<sub>4</sub>", "C H 4"),
            ("C<sub>2</sub>H<sub>4</sub>", "C 2 H 4"),
            ("Fe<sup>2+</sup>", "Fe, заряд 2 плюс"),
        ]:
            with self.subTest(markup):
                self.assertEqual(speak_formulas(f"молекула {markup}."),
                                 f'молекула <span aria-hidden="true">{markup}</span><span class="spoken">{spoken}</span>.')

    def test_what_is_no_formula_stays_as_it_is(self):
        for markup in ("sp<sup>2</sup>-гибридизация", "3s<sup>2</sup>3p<sup>4</sup>", "d<sub>xy</sub>", "NaCl", "ион H", "m<sub>s</sub>"):
            with self.subTest(markup):
                self.assertEqual(speak_formulas(markup), markup)


if __name__ == "__main__":
    unittest.main()
