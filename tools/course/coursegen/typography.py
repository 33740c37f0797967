"""Russian typesetting of the course's text: a number stays on the line of the word it belongs to.

"урок 11", "уроках 6–11" and "1,08 Д", "100 °C" must not break at their space; the pages
are written with a no-break space there, whatever the lesson's source says.
"""

import re

NO_BREAK_SPACE = "\u00a0"
TAG = re.compile(r"(<[^>]+>)")
LESSON_NUMBER = re.compile(r"(?<![\w-])(урок(?:а|у|ом|е|и|ов|ам|ами|ах)?) (?=\d)", re.IGNORECASE)
UNIT = re.compile(r"(\d) (?=(?:Д|пм|нм|кДж|эВ|°C|°)(?![\w]))")


def tie_numbers(markup):
    """The markup with no-break spaces before lesson numbers and units; tags are left as they are."""
    parts = TAG.split(markup)
    for index in range(0, len(parts), 2):  # the text between tags
        text = LESSON_NUMBER.sub(lambda found: found.group(1) + NO_BREAK_SPACE, parts[index])
        parts[index] = UNIT.sub(lambda found: found.group(1) + NO_BREAK_SPACE, text)
    return "".join(parts)
