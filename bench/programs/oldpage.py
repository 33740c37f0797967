"""A lesson page of the disc's era that uses every part of the old browser's interfaces (its
events, document.all, filters and an expression, a text range, a sound element, a popup, a
userData store, an XML island bound to a table and the XML parser, a behaviour, a VBScript
function), beside the same lesson written as a page of today, which uses none. Each round
starts the shell on a contents page and clicks the link to one of the two; the variants take
turns. From the click:

  loaded    the shell's cell names the page (its load has ended)
  quiet     loaded and the screen unchanged for a second after both

Medians with their least and greatest value and the old page's ratio are printed; nothing is
asserted. The sound element has no file, so the media part is brought in without a player."""
import os
import subprocess
import tempfile
import time

from Xlib import X
from Xlib.ext import xtest

from figures import ratio, spread
from footprint import screen_now, start_x_server, watch
from harness import Desktop, Program, ProgramFolder, wait_until

VIEW_ORIGIN = (393 + 35, 41 + 115)  # the lesson view's corner on the screen, as the window tests place it
LINK_HEIGHT = 40

RECORDS = [("Водород", "H", "1"), ("Углерод", "C", "4"), ("Азот", "N", "3"), ("Кислород", "O", "2"),
           ("Фтор", "F", "1"), ("Сера", "S", "2, 4, 6")]
LESSON = ("Ковалентная связь образуется общей парой электронов. Число таких пар, которые атом образует, "
          "называют его валентностью. ") * 6

CONTENTS = (f'<html><head><title>001 Оглавление</title></head><body style="margin:0">'
            f'<a href="002f.htm" style="display:block;height:{LINK_HEIGHT}px">Страница своего времени</a>'
            f'<a href="003f.htm" style="display:block;height:{LINK_HEIGHT}px">Та же страница сегодня</a>'
            '</body></html>')

ISLAND = "".join(f"<element><name>{name}</name><symbol>{symbol}</symbol><valence>{valence}</valence></element>"
                 for name, symbol, valence in RECORDS)

OLD_PAGE = f"""<HTML><HEAD><TITLE>002 Валентность</TITLE>
<STYLE>
.dim {{ filter: alpha(opacity=60); }}
.wide {{ width: expression(document.body.clientWidth - 40); }}
.hint {{ behavior: url(hint.htc); }}
.store {{ behavior: url(#default#userData); }}
</STYLE>
<SCRIPT LANGUAGE="VBScript">
Function Pairs(valence)
  Pairs = "пар: " & CStr(valence)
End Function
</SCRIPT>
<SCRIPT FOR="check" EVENT="onclick">document.all.answer.innerText = 'Верно';</SCRIPT>
</HEAD>
<BODY>
<H1 CLASS="dim">Валентность</H1>
<XML ID="elements"><elements>{ISLAND}</elements></XML>
<TABLE DATASRC="#elements" CLASS="wide" BORDER=1><TR><TD><SPAN DATAFLD="name"></SPAN></TD>
<TD><SPAN DATAFLD="symbol"></SPAN></TD><TD><SPAN DATAFLD="valence"></SPAN></TD></TR></TABLE>
<P ID="lesson" CLASS="hint">{LESSON}</P>
<INPUT TYPE=button ID="check" VALUE="Проверить"> <SPAN ID="answer"></SPAN> <SPAN ID="pairs"></SPAN>
<DIV ID="visits" CLASS="store"></DIV>
<BGSOUND ID="click">
<SCRIPT>
window.attachEvent('onload', function () {{
  var range = document.body.createTextRange();
  if (range.findText('общей парой')) range.pasteHTML('<B>общей парой</B>');
  var parser = new ActiveXObject('Microsoft.XMLDOM');
  parser.loadXML(document.all.elements.XMLDocument.xml);
  document.all.pairs.innerText = Pairs(parser.selectNodes('//element').length);
  var popup = window.createPopup();
  popup.document.body.innerHTML = 'Пара электронов';
  document.all.visits.setAttribute('seen', 'yes');
  document.all.visits.save('valence');
  document.all.lesson.style.pixelLeft = 0;
}});
</SCRIPT>
</BODY></HTML>"""

HINT = """<PUBLIC:COMPONENT>
<PUBLIC:ATTACH EVENT="onmouseover" ONEVENT="element.style.color = 'red'" />
<PUBLIC:ATTACH EVENT="onmouseout" ONEVENT="element.style.color = ''" />
</PUBLIC:COMPONENT>"""

TODAYS_PAGE = f"""<!DOCTYPE html>
<html><head><meta charset="windows-1251"><title>003 Валентность</title>
<style>
.dim {{ opacity: 0.6; }}
.wide {{ width: calc(100% - 40px); }}
.hint:hover {{ color: red; }}
</style>
</head>
<body>
<h1 class="dim">Валентность</h1>
<script type="text/xml" id="elements"><elements>{ISLAND}</elements></script>
<table class="wide" border="1"><tbody id="rows"></tbody></table>
<p id="lesson" class="hint">{LESSON}</p>
<input type="button" id="check" value="Проверить"> <span id="answer"></span> <span id="pairs"></span>
<div id="visits"></div>
<script>
const pairs = (valence) => 'пар: ' + String(valence);
document.getElementById('check').addEventListener('click', () => {{
  document.getElementById('answer').textContent = 'Верно';
}});
const records = new DOMParser().parseFromString(document.getElementById('elements').textContent, 'text/xml');
for (const record of records.querySelectorAll('element')) {{
  const row = document.getElementById('rows').insertRow();
  for (const field of ['name', 'symbol', 'valence']) row.insertCell().textContent = record.querySelector(field).textContent;
}}
addEventListener('load', () => {{
  const lesson = document.getElementById('lesson');
  lesson.innerHTML = lesson.innerHTML.replace('общей парой', '<b>общей парой</b>');
  document.getElementById('pairs').textContent = pairs(records.querySelectorAll('element').length);
  const popup = document.createElement('div');
  popup.textContent = 'Пара электронов';
  localStorage.setItem('valence', 'seen');
}});
</script>
</body></html>"""


def write_course(root):
    html = os.path.join(root, "html")
    os.makedirs(html)
    for name, text in (("001f.htm", CONTENTS), ("002f.htm", OLD_PAGE), ("003f.htm", TODAYS_PAGE),
                       ("hint.htc", HINT)):
        with open(os.path.join(html, name), "wb") as out:
            out.write(text.encode("cp1251"))


def page_round(desktop, course, link, number):
    """From the click on the contents page's link `link` (0 or 1) to the page `number` loaded and
    quiet."""
    folder = ProgramFolder(course)
    try:
        shell = Program(desktop, folder, "ulix")
        wait_until(lambda: shell.cell() == 1, timeout=60, what="the contents page")
        time.sleep(1.5)  # the start has settled
        desktop.move(VIEW_ORIGIN[0] + 60, VIEW_ORIGIN[1] + link * LINK_HEIGHT + LINK_HEIGHT // 2)
        time.sleep(0.5)  # what the pointer over the link shows has been drawn
        before = screen_now(desktop)
        began = time.monotonic()
        # A click at once: the harness's own waits after each half of it would count.
        xtest.fake_input(desktop.x, X.ButtonPress, 1)
        xtest.fake_input(desktop.x, X.ButtonRelease, 1)
        desktop.x.sync()
        figures = watch(desktop, began, lambda: shell.cell() == number, before=before)
        shell.stop()
        return figures
    finally:
        folder.remove()


def oldpage(rounds=10):
    course = tempfile.mkdtemp(prefix="ulix-old-page-")
    write_course(course)
    server = start_x_server()
    desktop = Desktop(server.display)
    old_rounds, todays_rounds = [], []
    try:
        page_round(desktop, course, 0, 2)  # warms the file caches
        page_round(desktop, course, 1, 3)
        for index in range(rounds):
            turns = [(old_rounds, 0, 2), (todays_rounds, 1, 3)]
            for kept, link, number in turns if index % 2 == 0 else reversed(turns):
                kept.append(page_round(desktop, course, link, number))
    finally:
        desktop.close()
        server.stop()
        subprocess.run(["rm", "-rf", course], check=False)
    print(f"oldpage: a page using every old part, beside the same page of today, medians (least–greatest) "
          f"of {rounds} interleaved rounds")
    for key, label in (("loaded", "click -> page loaded"), ("quiet", "click -> loaded and quiet")):
        old = [r[key] for r in old_rounds]
        today = [r[key] for r in todays_rounds]
        print(f"oldpage: {label:<26} old page {spread(old)} ms, page of today {spread(today)} ms, "
              f"ratio {ratio(old, today)}")
