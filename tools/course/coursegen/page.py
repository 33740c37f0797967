"""HTML of the pages and writing them as the disc stores them: Windows-1251.

Characters Windows-1251 lacks (Greek letters, arrows, superscripts) become
numeric character references, which every browser reads the same whatever
encoding it assumes.
"""

import html
from pathlib import Path

from .spoken import speak_formulas
from .typography import tie_numbers

CHARSET_DECLARATION = '<meta http-equiv="Content-Type" content="text/html; charset=windows-1251">\n'


def document(title, body, stylesheet, declares_charset=False, body_attributes=None, scripts=()):
    head = (
        "<!DOCTYPE html>\n<html lang=\"ru\">\n<head>\n"
        + (CHARSET_DECLARATION if declares_charset else "")
        + f"<title>{html.escape(title, quote=False)}</title>\n"
        + f'<link rel="stylesheet" type="text/css" href="{stylesheet}">\n'
        + "".join(f'<script type="text/javascript" src="{script}"></script>\n' for script in scripts)
        + "</head>\n"
    )
    extra = "".join(f' {name}="{html.escape(value)}"' for name, value in (body_attributes or {}).items())
    opening = f"<body{extra}>\n"
    return head + opening + speak_formulas(tie_numbers(body.strip("\n"))) + "\n</body>\n</html>\n"


def write_windows_1251(path, text):
    """Writes a page in Windows-1251; what the code page cannot hold becomes &#NNN;."""
    Path(path).parent.mkdir(parents=True, exist_ok=True)
    Path(path).write_bytes(text.encode("cp1251", errors="xmlcharrefreplace"))


def write_ascii(path, text):
    """Style sheets and scripts stay ASCII, so no page encoding can change them."""
    Path(path).parent.mkdir(parents=True, exist_ok=True)
    Path(path).write_bytes(text.encode("ascii"))
