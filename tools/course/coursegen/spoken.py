"""What a screen reader should say for answer text that does not read aloud as it looks.

Orbital box diagrams are arrows in cells (a reader says "↑↓↑" for two quite different
diagrams), and superscripts run into their symbols ("3s<sup>2</sup>3p<sup>4</sup>" comes
out as "3s23p4"). `spoken_text` gives such a fragment a text that says what it shows:
"один вверх, один вниз, пусто", "3s: два электрона; 3p: четыре электрона", "sp2",
"NH4 плюс". Text that reads well as it stands gets None.
"""

import html
import re

CELL_WORDS = {"ud": "два электрона", "u": "один вверх", "d": "один вниз", "": "пусто"}
CELLS = re.compile(r'<span class="cells" data-spoken="([^"]*)">(?:<span>[^<]*</span>)*</span>')
SUBLEVEL_FILLING = re.compile(r"(\d[spdf])<sup>(\d+)</sup>")
CHARGE = re.compile(r"<sup>(\d*)([+\u2212-])</sup>")
SUPERSCRIPT = re.compile(r"<sup>([^<]*)</sup>")
TAG = re.compile(r"<[^>]+>")
# A chemical formula written with sub- and superscripts: element symbols with their counts and
# an ion's charge ("CO<sub>3</sub><sup>2−</sup>"); not inside a word, not an orbital's name.
FORMULA = re.compile(r"(?<![A-Za-z])((?:[A-Z][a-z]?(?:<sub>\d+</sub>)?)+)(?:<sup>(\d*)([+\u2212-]|&minus;|&#8722;)</sup>)?")
FORMULA_PART = re.compile(r"([A-Z][a-z]?)(?:<sub>(\d+)</sub>)?")

NUMBER_WORDS = ["ноль", "один", "два", "три", "четыре", "пять", "шесть", "семь", "восемь", "девять",
                "десять", "одиннадцать", "двенадцать", "тринадцать", "четырнадцать"]


def electrons(count):
    """'один электрон', 'два электрона', 'пять электронов'."""
    word = NUMBER_WORDS[count] if count < len(NUMBER_WORDS) else str(count)
    if count % 10 == 1 and count % 100 != 11:
        return f"{word} электрон"
    if count % 10 in (2, 3, 4) and count % 100 not in (12, 13, 14):
        return f"{word} электрона"
    return f"{word} электронов"


def cells_spoken(fillings):
    return ", ".join(CELL_WORDS[filling] for filling in fillings)


def needs_spoken_text(fragment):
    return bool(CELLS.search(fragment) or "<sup>" in fragment)


def _configuration(match_text):
    """'3s<sup>2</sup>3p<sup>4</sup>' as '3s: два электрона; 3p: четыре электрона'."""
    return "; ".join(f"{sublevel}: {electrons(int(count))}" for sublevel, count in SUBLEVEL_FILLING.findall(match_text))


def spoken_text(fragment):
    """The text a reader should say for the HTML fragment, or None where it reads as it is."""
    if not needs_spoken_text(fragment):
        return None
    text = html.unescape(CELLS.sub(lambda found: found.group(1), fragment))
    # A whole configuration, sublevels one after another, reads sublevel by sublevel.
    text = re.sub(r"(?:\d[spdf]<sup>\d+</sup>)+", lambda found: _configuration(found.group(0)), text)
    text = CHARGE.sub(lambda found: " " + (f"{found.group(1)} " if found.group(1) else "")
                      + ("плюс" if found.group(2) == "+" else "минус"), text)
    text = SUPERSCRIPT.sub(lambda found: found.group(1), text)
    return " ".join(TAG.sub("", text).split())


def formula_spoken(symbols, charge_count="", charge_sign=""):
    """'CO<sub>3</sub>' with the charge '2', '−' as 'C O 3, заряд 2 минус'."""
    text = " ".join(symbol + (f" {count}" if count else "") for symbol, count in FORMULA_PART.findall(symbols))
    if charge_sign:
        text += ", заряд " + (f"{charge_count} " if charge_count else "") + ("плюс" if charge_sign == "+" else "минус")
    return text


def speak_formulas(markup):
    """Gives every formula of the markup with a sub- or superscript a spoken form beside it:
    a reader says «C O 3, заряд 2 минус» where the eye sees CO₃²⁻, and never runs the digits
    into the symbols («CO32−») or breaks the line at each subscript."""
    def spoken(found):
        symbols, count, sign = found.group(1), found.group(2) or "", found.group(3) or ""
        if "<sub>" not in symbols and not sign:
            return found.group(0)
        return (f'<span aria-hidden="true">{found.group(0)}</span>'
                f'<span class="spoken">{html.escape(formula_spoken(symbols, count, sign))}</span>')
    return FORMULA.sub(spoken, markup)
