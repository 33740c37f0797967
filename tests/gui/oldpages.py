"""A course written as discs of the old embedded browser's time were: pages in Windows-1251
that test document.all, attach their handlers with attachEvent, open glossary popups and modal
dialogs, and hold their clips and sounds in <embed>, the media player objects, <img dynsrc> and
<bgsound>. A page reports what its scripts found by going on to the page "verdict-NNN.htm",
titled NNN, which the shell publishes in its page cell."""
import json
import os
import subprocess

import swf
from course import write_page
from hostile import VERDICT_BASE, write_verdict_pages

# Where things lie on the pages, in page pixels from the view's top-left corner.
TARGET = (30, 130)        # inside #target, 10 px from its corner; #stage is relatively positioned at 0, 100
NO_LINK = (250, 115)      # a link whose click handler sets returnValue = false
FIELD = (250, 215)        # a text field
OPEN_POPUP = (60, 20)     # the buttons and links of the pages below, each 100 x 30 from x 10
OPEN_SECOND = (170, 20)
OPEN_THIRD = (280, 20)
OPEN_FOURTH = (390, 20)
NAMED_LINK = (60, 70)
OPEN_MODELESS = (170, 70)
MODELESS_SIZE = (250, 150)
OPEN_DIALOG = (60, 20)
POPUP_SIZE = (320, 240)
DIALOG_SIZE = (300, 200)
DIALOG_OK = (50, 50)      # in the dialog's page
POPUP_CLOSE = (50, 50)    # in the popup's page
CLIP_BOX = (20, 60, 180, 204)   # left, top, right, bottom of each page's clip element
CLIP_LINK = (60, 20)
FILE_LINK = (170, 20)
SOUND_LINK = (280, 20)
LEAVE_LINK = (60, 300)

# What the interface page checks at once, in order; the first to fail names its verdict.
STATIC_CHECKS = [
    ("the browser it names", "navigator.appName === 'Microsoft Internet Explorer' && parseFloat(navigator.appVersion.split('MSIE')[1]) >= 5 && navigator.userAgent.indexOf('MSIE 6.0; Windows') >= 0 && navigator.userLanguage === 'ru' && navigator.browserLanguage === 'ru' && navigator.systemLanguage === 'ru' && navigator.cpuClass === 'x86' && typeof navigator.appMinorVersion === 'string'"),
    ("collections called as functions", "document.getElementById('box').children(0) === document.getElementById('inner') && document.all.tags('DIV')(0) === document.getElementsByTagName('div')[0] && document.links(0) === document.getElementById('nolink') && document.links('nolink') === document.getElementById('nolink') && document.links.length === 1"),
    ("getElementById finds an element by its name", "document.getElementById('choice') === document.getElementsByName('choice')[0] && document.getElementById('nothing') === null"),
    ("createElement of a whole tag", "(function(){var e=document.createElement('<INPUT TYPE=\"radio\" NAME=\"r1\">'); return e.tagName === 'INPUT' && e.type === 'radio' && e.name === 'r1' && e.ownerDocument === document;})()"),
    ("swapNode, applyElement, replaceNode and uniqueID", "(function(){var p=document.createElement('div'), a=document.createElement('b'), b=document.createElement('i'); p.appendChild(a); p.appendChild(b); a.swapNode(b); var swapped = p.firstChild === b && p.lastChild === a; var w=document.createElement('span'); a.applyElement(w); var wrapped = a.parentNode === w && w.parentNode === p; var r=document.createElement('u'); w.replaceNode(r); return swapped && wrapped && r.parentNode === p && !w.parentNode && a.uniqueID === a.uniqueID && a.uniqueID !== b.uniqueID && /^ms__id/.test(a.uniqueID);})()"),
    ("document.all tests true and is callable", "!!document.all && typeof document.all === 'function' && (document.all ? 1 : 0) === 1"),
    ("document.all by id", "document.all('box') === document.getElementById('box') && document.all.box === document.all.item('box')"),
    ("document.all by name gives every element of the name", "document.all.choice.length === 2 && document.all('choice', 1) === document.getElementsByName('choice')[1]"),
    ("document.all.tags and length", "document.all.tags('DIV').length === document.getElementsByTagName('div').length && document.all.length === document.getElementsByTagName('*').length && document.all[0] === document.documentElement"),
    ("element.all", "document.getElementById('box').all.inner === document.getElementById('inner')"),
    ("window.attachEvent('onload')", "window.loadedByAttachEvent === true"),
    ("currentStyle and runtimeStyle", "document.getElementById('box').currentStyle.width === '120px' && document.getElementById('box').runtimeStyle === document.getElementById('box').style"),
    ("insertAdjacentText", "(function(){var b=document.getElementById('inner'); b.insertAdjacentText('beforeEnd', '!'); return b.innerText.slice(-1) === '!';})()"),
    ("createTextRange of a field", "document.getElementById('field').createTextRange().text === 'водород'"),
    ("document.selection and its range", "(function(){var f=document.getElementById('field'); f.createTextRange().select(); var ok = document.selection.createRange().text === 'водород' && document.selection.type === 'Text'; document.selection.empty(); return ok && document.selection.createRange().text === '';})()"),
    ("text ranges find text, move to an element's text and by characters, and have bounds", "(function(){var r=document.body.createTextRange(); if (!r.findText('о СВЯЗИ')) return false; var found = r.text === 'о связи' && r.parentElement() === document.getElementById('inner'); r.moveToElementText(document.getElementById('box')); var whole = r.text.indexOf('Старый урок') === 0; r.moveStart('character', 7); var moved = r.text.indexOf('урок') === 0; return found && whole && moved && r.boundingWidth > 0 && typeof r.boundingLeft === 'number' && !r.findText('нет такого текста');})()"),
    ("createTextRange of the body", "document.body.createTextRange().text.indexOf('Старый урок') >= 0"),
    ("createStyleSheet with addRule", "(function(){var s=document.createStyleSheet(); s.addRule('#inner', 'color: rgb(1, 2, 3)'); return getComputedStyle(document.getElementById('inner')).color === 'rgb(1, 2, 3)';})()"),
    ("a style sheet's cssText", "(function(){var s=document.createStyleSheet(); s.cssText = '#box { letter-spacing: 3px; }'; return document.getElementById('box').currentStyle.letterSpacing === '3px';})()"),
    ("alpha filter in a style attribute", "getComputedStyle(document.getElementById('faded')).opacity === '0.4'"),
    ("alpha filter in a style sheet", "getComputedStyle(document.getElementById('half')).opacity === '0.5'"),
    ("alpha filter set by script", "(function(){var e=document.getElementById('inner'); e.style.filter = 'alpha(opacity=30)'; return getComputedStyle(e).opacity === '0.3' && e.style.filter === 'alpha(opacity=30)';})()"),
    ("element.filters.alpha.opacity", "(function(){var e=document.getElementById('box'); e.filters.alpha.opacity = 70; return Math.abs(parseFloat(getComputedStyle(e).opacity) - 0.7) < 0.01 && e.filters.alpha.opacity === 70;})()"),
    ("other filters are accepted", "(function(){var e=document.getElementById('mover'); e.style.filter = 'progid:DXImageTransform.Microsoft.Shadow(color=#888888,direction=135)'; e.filters.revealTrans.transition = 3; e.filters.revealTrans.apply(); e.filters.revealTrans.play(); e.filters.blendTrans.Apply(); e.filters.blendTrans.Play(); return e.filters.length === 1;})()"),
    ("style.pixelLeft", "(function(){var e=document.getElementById('mover'); e.style.pixelLeft += 15; return e.style.left === '25px' && e.style.pixelLeft === 25 && e.style.posLeft === 25;})()"),
    ("window.navigate and the old window members", "typeof window.navigate === 'function' && document.parentWindow === window && typeof showModalDialog === 'function' && typeof showModelessDialog === 'function'"),
    ("createPopup: a box of its own document at a place beside an element", "(function(){var p=window.createPopup(); p.document.body.innerHTML='<b id=\"w\">водород</b>'; var box=document.getElementById('box').getBoundingClientRect(); p.show(10, 20, 100, 40, document.getElementById('box')); var f=p.document.defaultView.frameElement.getBoundingClientRect(); var placed=Math.round(f.left-box.left)===10 && Math.round(f.top-box.top)===20 && Math.round(f.width)===100 && Math.round(f.height)===40; var ok=placed && p.isOpen===true && p.document.getElementById('w').innerText==='водород'; p.hide(); ok=ok && p.isOpen===false; window.leftOpen=window.createPopup(); window.leftOpen.show(200, 0, 50, 20); return ok && window.leftOpen.isOpen;})()"),
    ("conditional comments as the old browser's version 6 read them", "!!document.getElementById('conditional') && !document.getElementById('notie')"),
    ("conditional compilation as the old script engine ran it", "compiledForTheOldBrowser === true && compiledVersion === 5.6"),
    ("an XML document loaded from the course and searched by XPath", "(function(){var d=new ActiveXObject('Microsoft.XMLDOM'); d.async=false; var loaded=d.load('data.xml'); var q=d.selectNodes('//q'); return loaded && d.parseError.errorCode===0 && d.documentElement.nodeName==='test' && q.length===2 && q.item(1).text==='Кислород' && d.selectSingleNode('//q[@id=\\'1\\']').text==='Водород' && d.xml.indexOf('<test>')>=0;})()"),
    ("loadXML and its parse error", "(function(){var d=new ActiveXObject('MSXML2.DOMDocument'); var ok=d.loadXML('<a><b>1</b></a>') && d.selectSingleNode('/a/b').xml==='<b>1</b>'; return ok && !d.loadXML('<a>') && d.parseError.errorCode!==0;})()"),
    ("the request object reads a course file", "(function(){var r=new ActiveXObject('Microsoft.XMLHTTP'); r.open('GET','data.xml',false); r.send(); return r.readyState===4 && r.responseXML.selectNodes('//q').length===2 && r.responseText.indexOf('Водород')>=0;})()"),
    ("an object the course cannot have, and a file outside it, fail as they did", "(function(){try{new ActiveXObject('Scripting.FileSystemObject'); return false;}catch(e){if(e.number!==-2146827859) return false;} try{var d=new ActiveXObject('Microsoft.XMLDOM'); d.async=false; d.load('file:///etc/passwd'); return false;}catch(e){return true;}})()"),
    ("an XML data island kept as XML, its records repeated in a bound table", "document.getElementById('elements').XMLDocument.selectNodes('//Element/Name').length === 2 && document.getElementById('bound').tBodies[0].rows.length === 2 && document.getElementById('bound').tBodies[0].rows[1].cells[0].innerText === 'Кислород' && document.getElementById('bound').tBodies[0].rows[1].cells[1].innerText === 'O' && document.getElementById('current').innerText === 'Водород'"),
    ("an island's recordset moves the current record and its bound element follows", "(function(){var r=document.getElementById('elements').recordset; r.moveFirst(); var first=r.fields('Name').value; r.moveNext(); var second=document.getElementById('current').innerText; r.moveNext(); return first==='Водород' && second==='Кислород' && r.EOF && r.recordCount===2;})()"),
    ("CSS expressions in a style sheet", "document.getElementById('widened').offsetWidth === document.getElementById('box').offsetWidth + 30"),
    ("style.setExpression", "(function(){var e=document.getElementById('grows'); window.expressionHeight = 12; e.style.setExpression('height', 'window.expressionHeight'); return e.style.height === '12px' && e.style.getExpression('height') === 'window.expressionHeight';})()"),
    ("a behaviour's component: its handlers, property, getter, method and oncontentready", "(function(){var e=document.getElementById('lit'); e.dispatchEvent(new MouseEvent('mouseover')); var lit = e.style.color === 'rgb(200, 0, 0)'; var off = e.switchOff() === 'off' && e.style.color === ''; return e.getAttribute('data-ready') === 'yes' && lit && off && e.times === 2 && e.litColor === 'rgb(200, 0, 0)' && document.getElementById('box').addBehavior('hilite.htc') > 0;})()"),
    ("window.external's favourites do nothing", "window.external.AddFavorite('ulix://course/x', 'x') === undefined && window.external.IsSubscribed('x') === false"),
    ("clipboardData within the course", "clipboardData.setData('Text', 'связь') === true && clipboardData.getData('Text') === 'связь' && clipboardData.getData('HTML') === null"),
    ("a modern page's interfaces are as they were", "document.getElementById('box').style === document.getElementById('box').style && typeof document.addEventListener === 'function' && document.getElementById('box').style.filter === '' && (document.getElementById('box').style.filter = 'blur(1px)', document.getElementById('box').style.filter === 'blur(1px)')"),
]

# What it checks once the student has clicked #target and #nolink and typed a letter into #field.
EVENT_CHECKS = [
    ("a Flash movie the course does not have: its box names the file and says it does not play", "document.querySelectorAll('[role=note]').length === 1 && document.querySelector('[role=note]').textContent === 'Flash-ролик «intro.swf» не воспроизводится' && !document.getElementById('movie') && document.querySelector('[role=note]').offsetWidth === 120"),
    ("attachEvent calls with this the window and window.event set", "seen.thisWasWindow && seen.source === 'target' && seen.type === 'click'"),
    ("the old mouse button numbers", "seen.downButton === 1 && seen.clickButton === 0"),
    ("x and y from the positioned parent", "Math.abs(seen.x - 30) <= 2 && Math.abs(seen.y - 30) <= 2"),
    ("cancelBubble stops the event", "seen.stageClicks === 0"),
    ("detachEvent", "seen.detachedCalls === 0"),
    ("returnValue = false keeps the link from being followed", "seen.linkClicks === 1 && location.href.indexOf('001f.htm') >= 0"),
    ("keyCode", "seen.keyCode === 65"),
    ("the handler's button is the modern one again for other listeners", "seen.modernButton === 0"),
    ("the old button numbers in a handler written in the markup", "seen.inlineDown === 1 && seen.inlineClick === 0"),
    ("a popup closes at a press outside it", "window.leftOpen.isOpen === false"),
    ("onfilterchange once a transition has played", "seen.filterChanged === 'filterchange'"),
    ("an expression is worked out again once the page changes", "document.getElementById('grows').style.height === '20px'"),
    ("a CSS expression in a style attribute follows the page's layout", "document.getElementById('follows').style.left === (document.body.clientWidth - 50) + 'px'"),
]

INTERFACES_PAGE = """<html><head><title>001 Старый урок</title>
<meta http-equiv="Page-Enter" content="blendTrans(Duration=2)">
<style>
#box {{ width: 120px; height: 20px; background: #ddd; }}
.half {{ filter: alpha(opacity=50); background: #00f; width: 40px; height: 10px; }}
body {{ margin: 0; background: #ffffff; }}
#widened {{ height: 4px; width: expression(document.getElementById('box').offsetWidth + 30); }}
</style></head>
<body>
<div id="box" name="box">Старый урок <span id="inner">о связи</span></div>
<div id="half" class="half"></div>
<div id="widened"></div>
<span id="lit" style="behavior: url(hilite.htc)" litcolor="rgb(200, 0, 0)">лампа</span>
<div style="position: absolute; left: 400px; top: 420px"><OBJECT id="movie" classid="clsid:D27CDB6E-AE6D-11cf-96B8-444553540000" width="120" height="40">
<PARAM name="movie" value="intro.swf"><EMBED src="intro.swf" type="application/x-shockwave-flash" width="120" height="40"></EMBED></OBJECT></div>
<div id="follows" style="position: absolute; top: 0; height: 2px; width: 2px; left: expression(document.body.clientWidth - 50)"></div>
<div id="grows" style="position: absolute; top: 0; left: 0; width: 2px"></div>
<div id="faded" style="width: 40px; height: 10px; background: #0f0; filter: alpha(opacity=40)"></div>
<!--[if gte IE 5]><div id="conditional"></div><![endif]--><!--[if !IE]><!--><div id="notie"></div><!--<![endif]-->
<div id="fading" style="width: 40px; height: 10px; background: #f0f; filter: blendTrans(duration=0.2)"
     onfilterchange="seen.filterChanged = window.event.type"></div>
<div id="mover" style="position: absolute; left: 10px; top: 60px; width: 10px; height: 10px"></div>
<input type="radio" name="choice" value="1"><input type="radio" name="choice" value="2">
<div style="position: absolute; left: 0; top: 100px">
  <div id="stage" style="position: relative; width: 150px; height: 100px; background: #eef">
    <div id="target" style="position: absolute; left: 20px; top: 20px; width: 60px; height: 40px; background: #fc8"
         onmousedown="seen.inlineDown = event.button" onclick="seen.inlineClick = window.event.button"></div>
  </div>
</div>
<a id="nolink" href="elsewhere.htm" style="position: absolute; left: 200px; top: 100px; width: 100px; height: 30px; background: #ff8; display: block">дальше</a>
<input id="field" value="водород" style="position: absolute; left: 200px; top: 200px; width: 120px">
<XML ID="elements"><elements><Element><Name>Водород</Name><Symbol>H</Symbol></Element><Element><Name>Кислород</Name><Symbol>O</Symbol></Element></elements></XML>
<TABLE ID="bound" DATASRC="#elements" style="position: absolute; left: 400px; top: 300px"><THEAD><TR><TH>Элемент</TH></TR></THEAD>
<TBODY><TR><TD><SPAN DATAFLD="Name"></SPAN></TD><TD><SPAN DATAFLD="Symbol"></SPAN></TD></TR></TBODY></TABLE>
<SPAN ID="current" DATASRC="#elements" DATAFLD="Name" style="position: absolute; left: 400px; top: 380px"></SPAN>
<script language="JavaScript">
var compiledForTheOldBrowser = /*@cc_on!@*/false;
/*@cc_on
  @if (@_jscript_version >= 5)
    var compiledVersion = @_jscript_version;
  @else @*/
    var compiledVersion = 0;
  /*@end
@*/
var staticChecks = [
{static_checks}
];
var eventChecks = [
{event_checks}
];
var seen = {{ thisWasWindow: false, stageClicks: 0, detachedCalls: 0, linkClicks: 0, keyCode: 0, modernButton: -1 }};
var failed = 0;
window.attachEvent('onload', function () {{ window.loadedByAttachEvent = (this === window); }});
function runStatic() {{
  for (var i = 0; i < staticChecks.length && !failed; ++i) {{
    try {{ if (!staticChecks[i]()) failed = i + 1; }} catch (e) {{ failed = i + 1; }}
  }}
  document.all.fading.filters.blendTrans.Apply();
  document.all.fading.filters.blendTrans.Play();
  window.expressionHeight = 20;
}}
function finish() {{
  for (var i = 0; i < eventChecks.length && !failed; ++i) {{
    try {{ if (!eventChecks[i]()) failed = staticChecks.length + i + 1; }} catch (e) {{ failed = staticChecks.length + i + 1; }}
  }}
  window.navigate('verdict-' + ({base} + failed) + '.htm');
}}
var target = document.all.target;
target.attachEvent('onmousedown', function () {{ seen.downButton = window.event.button; }});
target.attachEvent('onclick', function () {{
  seen.thisWasWindow = this === window;
  seen.source = window.event.srcElement.id;
  seen.type = window.event.type;
  seen.clickButton = event.button;
  seen.x = event.x;
  seen.y = event.y;
  window.event.cancelBubble = true;
}});
target.addEventListener('mousedown', function (e) {{ seen.modernButton = e.button; }});
document.all.stage.attachEvent('onclick', function () {{ seen.stageClicks++; }});
function detached() {{ seen.detachedCalls++; }}
target.attachEvent('onclick', detached);
target.detachEvent('onclick', detached);
document.all.nolink.attachEvent('onclick', function () {{ seen.linkClicks++; window.event.returnValue = false; }});
document.all.field.attachEvent('onkeydown', function () {{ seen.keyCode = window.event.keyCode; setTimeout(finish, 300); }});
window.attachEvent('onload', function () {{ setTimeout(runStatic, 200); }});
</script>
<script language="VBScript">
' A class is more than the translation of VBScript knows: this block does not run, and the shell says so.
Class Lesson
  Public Title
End Class
</script>
</body></html>"""


# A behaviour of the time: a highlight that follows the pointer, in a component file.
HILITE_COMPONENT = """<PUBLIC:COMPONENT>
<PUBLIC:ATTACH EVENT="onmouseover" ONEVENT="light(true)" />
<PUBLIC:ATTACH EVENT="onmouseout" ONEVENT="light(false)" />
<PUBLIC:ATTACH EVENT="oncontentready" ONEVENT="ready()" />
<PUBLIC:PROPERTY NAME="litColor" />
<PUBLIC:PROPERTY NAME="times" GET="getTimes" />
<PUBLIC:METHOD NAME="switchOff" />
<SCRIPT LANGUAGE="JScript">
var count = 0;
function light(on) { count++; element.style.color = on ? litColor : ''; }
function ready() { element.setAttribute('data-ready', 'yes'); }
function getTimes() { return count; }
function switchOff() { light(false); return 'off'; }
</SCRIPT>
</PUBLIC:COMPONENT>
"""


def checks_source(checks):
    return ",\n".join(f"  function () {{ return {code}; }}" for _, code in checks)


def check_names():
    return [name for name, _ in STATIC_CHECKS + EVENT_CHECKS]


def write(root, path, text):
    full = os.path.join(root, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "wb") as page:
        page.write(text.encode("cp1251"))


def button(identifier, place, script, label):
    left, top = place[0] - 50, place[1] - 15
    return (f'<button id="{identifier}" onclick="{script}" style="position: absolute; left: {left}px; top: {top}px; '
            f'width: 100px; height: 30px">{label}</button>')


def link(identifier, place, address, label, target=None):
    left, top = place[0] - 50, place[1] - 15
    target_text = f' target="{target}"' if target else ""
    return (f'<a id="{identifier}" href="{address}"{target_text} style="position: absolute; left: {left}px; top: {top}px; '
            f'width: 100px; height: 30px; display: block; background: #ffffa0">{label}</a>')


def page(title, body, background="#ffffff"):
    return (f'<html><head><title>{title}</title></head><body style="margin: 0; background: {background}">'
            f'{body}</body></html>')


def interfaces_course(root):
    """The start page runs the interface checks; the verdict pages follow it."""
    write(root, "html/001f.htm", INTERFACES_PAGE.format(static_checks=checks_source(STATIC_CHECKS),
                                                        event_checks=checks_source(EVENT_CHECKS), base=VERDICT_BASE))
    write_page(root, "html/elsewhere.htm", "050 Не сюда", background="#ffd0d0")
    write(root, "html/hilite.htc", HILITE_COMPONENT)
    write(root, "html/data.xml", '<?xml version="1.0" encoding="windows-1251"?>\n'
                                 '<test><q id="1">Водород</q><q id="2">Кислород</q></test>')
    write_verdict_pages(root, len(STATIC_CHECKS) + len(EVENT_CHECKS) + 1)


POPUP_COLOURS = {"gloss.htm": "#c8ffc8", "gloss2.htm": "#c8c8ff"}


def popups_course(root):
    """The start page opens glossary popups of 320 x 240; its link with target "gloss" leads
    into the popup of that name. Each glossary page is numbered, and closes itself from its
    button."""
    opener = "window.open('{page}', '{name}', 'width=320,height=240')"
    body = "".join([
        button("open", OPEN_POPUP, opener.format(page="gloss.htm", name="gloss"), "словарь"),
        button("second", OPEN_SECOND, opener.format(page="gloss.htm", name="second"), "второй"),
        button("third", OPEN_THIRD, opener.format(page="gloss.htm", name="third"), "третий"),
        button("fourth", OPEN_FOURTH, opener.format(page="gloss.htm", name="fourth"), "четвёртый"),
        link("named", NAMED_LINK, "gloss2.htm", "в словарь", target="gloss"),
        button("modeless", OPEN_MODELESS,
               "showModelessDialog('note.htm', {colour: '#ffc8ff'}, 'dialogWidth:250px;dialogHeight:150px')", "заметка"),
        link("leave", LEAVE_LINK, "next.htm", "дальше"),
    ])
    write(root, "html/001f.htm", page("001 Урок со словарём", body))
    write_page(root, "html/next.htm", "002 Дальше")
    for name, colour in POPUP_COLOURS.items():
        write(root, f"html/{name}", page("010 Словарь", button("close", POPUP_CLOSE, "window.close()", "закрыть"), colour))
    # A modeless dialog takes its colour from its arguments, which it sees as they were given.
    write(root, "html/note.htm", page("Заметка", "<script>document.body.style.background = dialogArguments.colour;</script>"))


DIALOG_PAGE = """<html><head><title>001 Урок с вопросом</title></head><body style="margin: 0; background: #ffffff">
{button}
<script>
function ask() {{
  var answer = showModalDialog('question.htm', {{n: 41, words: ['связь']}}, 'dialogWidth:300px; dialogHeight:200px; center:yes');
  window.navigate('verdict-' + ({base} + (answer === undefined ? 99 : answer)) + '.htm');
}}
</script></body></html>"""

QUESTION_PAGE = """<html><head><title>Вопрос</title></head><body style="margin: 0; background: #ffe0c0">
{button}
<script>
if (dialogArguments.n !== 41 || dialogArguments.words[0] !== 'связь') document.body.style.background = '#ff0000';
</script></body></html>"""


def dialog_course(root):
    """The start page asks a question in a modal dialog of 300 x 200 with the arguments
    {n: 41}; the dialog's OK answers n + 1, and the page goes on to verdict-(100 + answer), or
    to verdict-199 when the dialog gives no answer."""
    write(root, "html/001f.htm", DIALOG_PAGE.format(button=button("ask", OPEN_DIALOG, "ask()", "спросить"),
                                                    base=VERDICT_BASE))
    write(root, "html/question.htm", QUESTION_PAGE.format(
        button=button("ok", DIALOG_OK, "window.returnValue = dialogArguments.n + 1; window.close()", "ОК")))
    for number in (VERDICT_BASE + 42, VERDICT_BASE + 99):
        write_page(root, f"html/verdict-{number}.htm", f"{number} итог")


def make_clip(path, seconds=3, sound=True, size="160x120"):
    """A Cinepak clip of one colour all over that changes all the time, with a tone unless told."""
    os.makedirs(os.path.dirname(path), exist_ok=True)
    inputs = ["-f", "lavfi", "-i", f"color=c=red:size={size}:rate=15:duration={seconds},hue=H=4*PI*t"]
    if sound:
        inputs += ["-f", "lavfi", "-i", f"sine=frequency=660:sample_rate=22050:duration={seconds}"]
    codecs = ["-c:v", "cinepak"] + (["-c:a", "pcm_s16le"] if sound else [])
    subprocess.run(["ffmpeg", "-v", "error", "-y", *inputs, *codecs, path], check=True)


def make_sound(path, seconds=4):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    subprocess.run(["ffmpeg", "-v", "error", "-y", "-f", "lavfi", "-i",
                    f"sine=frequency=500:sample_rate=22050:duration={seconds}", "-c:a", "pcm_s16le", path], check=True)


def make_song(path):
    """A MIDI file of one track: a few seconds of notes on the piano."""
    os.makedirs(os.path.dirname(path), exist_ok=True)
    events = b""
    for note in (60, 64, 67, 72, 67, 64, 60, 64):
        events += bytes([0x00, 0x90, note, 0x64, 0x60, 0x80, note, 0x00])
    events += b"\x00\xff\x2f\x00"
    with open(path, "wb") as song:
        song.write(b"MThd\x00\x00\x00\x06\x00\x00\x00\x01\x00\x60MTrk" + len(events).to_bytes(4, "big") + events)


CLIP_ELEMENTS = {
    "embed": '<embed src="..\\animation\\moving.avi" width="160" height="144" style="position: absolute; left: 20px; top: 60px">',
    "activemovie": ('<object id="player" classid="CLSID:22D6F312-B0F6-11D0-94AB-0080C74C7E95" width="160" height="144" '
                    'style="position: absolute; left: 20px; top: 60px"><param name="FileName" value="../animation/moving.avi">'
                    '<param name="ShowControls" value="0"><param name="AutoStart" value="1"></object>'),
    "media player": ('<object id="player" classid="clsid:05589FA1-C356-11CE-BF01-00AA0055595A" width="160" height="144" '
                     'style="position: absolute; left: 20px; top: 60px"><param name="FileName" value="../animation/moving.avi">'
                     '<param name="ShowControls" value="true"></object>'),
    "dynsrc": '<img dynsrc="../animation/moving.avi" src="still.gif" width="160" height="120" loop="infinite" style="position: absolute; left: 20px; top: 60px">',
    "dynsrc on mouseover": ('<img dynsrc="../animation/moving.avi" start="mouseover" width="160" height="120" '
                            'loop="infinite" style="position: absolute; left: 20px; top: 60px">'),
    "waiting player": ('<object id="player" classid="clsid:6BF52A52-394A-11D3-B153-00C04F79FAA6" width="160" height="144" '
                       'style="position: absolute; left: 20px; top: 60px"><param name="URL" value="../animation/moving.avi">'
                       '<param name="autoStart" value="false"><param name="uiMode" value="none"></object>'),
}


def clip_course(root, element):
    """The start page holds the clip as the element of CLIP_ELEMENTS; a button plays it through
    the newer player's script interface (player.controls.play())."""
    make_clip(os.path.join(root, "animation/moving.avi"), sound=False)
    body = CLIP_ELEMENTS[element] + button("play", OPEN_POPUP, "document.all.player.controls.play()", "играть")
    write(root, "html/001f.htm", page("001 Урок с клипом", body))


def sound_course(root):
    """The start page plays a MIDI song as its background sound and a WAV file from a hidden
    <embed>, both without a click; its link leads to a quiet page."""
    make_song(os.path.join(root, "sound/tune.mid"))
    make_sound(os.path.join(root, "sound/beep.wav"))
    body = ('<bgsound src="../sound/tune.mid" loop="-1"><embed src="../sound/beep.wav" hidden="true" loop="true">'
            + link("leave", LEAVE_LINK, "quiet.htm", "дальше"))
    write(root, "html/001f.htm", page("001 Урок со звуком", body))
    write_page(root, "html/quiet.htm", "002 Тишина", background="#e0e0e0")


def links_course(root):
    """The start page links to a clip in a folder of its own, to a document and to a sound."""
    make_clip(os.path.join(root, "video/intro.avi"), seconds=1)
    make_sound(os.path.join(root, "sound/beep.wav"))
    os.makedirs(os.path.join(root, "docs"), exist_ok=True)
    with open(os.path.join(root, "docs/report.doc"), "wb") as document:
        document.write(b"\xd0\xcf\x11\xe0 a document")
    body = (link("clip", CLIP_LINK, "..\\video\\intro.avi", "клип") + link("file", FILE_LINK, "../docs/report.doc", "отчёт")
            + link("sound", SOUND_LINK, "../sound/beep.wav", "звук"))
    write(root, "html/001f.htm", page("001 Урок со ссылками", body))


def hostile_clips_course(root, outside):
    """The start page plays a clip that lies outside the course through a link inside it, and
    a damaged clip; its link leads on to page 002."""
    os.makedirs(os.path.join(root, "animation"), exist_ok=True)
    os.symlink(outside, os.path.join(root, "animation/outside.avi"))
    with open(os.path.join(root, "animation/damaged.avi"), "wb") as damaged:
        damaged.write(b"RIFF\x00\x10\x00\x00AVI LIST" + bytes(range(256)) * 40)
    body = ('<embed src="../animation/outside.avi" width="160" height="144" style="position: absolute; left: 20px; top: 60px">'
            '<embed src="../animation/damaged.avi" width="160" height="120" style="position: absolute; left: 200px; top: 60px">'
            '<script>var answer = showModalDialog("file:///etc/passwd"); var web = showModalDialog("http://127.0.0.1:9/");'
            'if (answer === undefined && web === undefined) document.body.style.background = "#c8ffc8";</script>'
            + link("leave", LEAVE_LINK, "next.htm", "дальше"))
    write(root, "html/001f.htm", page("001 Чужие клипы", body, background="#ffd0d0"))
    write_page(root, "html/next.htm", "002 Дальше", background="#e0e0e0")


# Pages whose players the page's own script would keep alive: each holds a looping sound one
# way, and leads on (LEAVE_LINK) or removes the frame that holds it (OPEN_POPUP).
LINGERING_PLAYERS = {
    "an id of the page's own": (
        '<script>console.log("\\x01ulix:" + JSON.stringify({media: {op: "open", id: "mine", hasBox: false, runs: 0,'
        ' src: new URL("../sound/long.wav", location.href).href}}));</script>'),
    "a link's sound": link("sound", SOUND_LINK, "../sound/long.wav", "звук"),
    "a page that stops pagehide": (
        '<script>addEventListener("pagehide", (e) => e.stopImmediatePropagation(), true);</script>'
        '<embed src="../sound/long.wav" hidden="true" loop="true">'),
    "a removed frame": (
        '<iframe id="holder" src="holder.htm" style="position: absolute; left: 10px; top: 100px; width: 200px; height: 60px">'
        '</iframe>' + button("remove", OPEN_POPUP, "document.getElementById('holder').remove()", "убрать")),
}


def lingering_players_course(root, kind):
    make_sound(os.path.join(root, "sound/long.wav"), seconds=30)
    write(root, "html/001f.htm", page("001 Урок со звуком", LINGERING_PLAYERS[kind] + link("leave", LEAVE_LINK, "quiet.htm", "дальше")))
    write(root, "html/holder.htm", page("holder", '<script>addEventListener("pagehide", (e) => e.stopImmediatePropagation(), true);'
                                                  '</script><embed src="../sound/long.wav" hidden="true" loop="true">'))
    write_page(root, "html/quiet.htm", "002 Тишина", background="#e0e0e0")


def dialog_loop_course(root):
    """The start page's button opens one whole-screen modal dialog after another, for ever."""
    loop = "for (;;) showModalDialog('endless.htm', null, 'dialogWidth:2000px;dialogHeight:2000px;dialogLeft:-500;dialogTop:-500')"
    write(root, "html/001f.htm", page("001 Урок", button("loop", OPEN_DIALOG, loop, "окна"), background="#e0e0e0"))
    write_page(root, "html/endless.htm", "Окно", background="#ffe0c0")


# Boxes smaller than their clip, of widths that are no multiple of 16, on one page: (left, top,
# width, height) in the page.
REDUCED_CLIP_BOXES = [(10, 60, 200, 174), (230, 60, 168, 140), (10, 250, 68, 60), (230, 250, 100, 80)]


def reduced_clips_course(root):
    """The start page shows a 320 x 240 clip in each of REDUCED_CLIP_BOXES."""
    make_clip(os.path.join(root, "animation/large.avi"), seconds=20, sound=False, size="320x240")
    embeds = "".join(f'<embed src="../animation/large.avi" width="{w}" height="{h}" loop="true" '
                     f'style="position: absolute; left: {x}px; top: {y}px">' for x, y, w, h in REDUCED_CLIP_BOXES)
    write(root, "html/001f.htm", page("001 Урок с клипами", embeds))


# Ten small clips on one page, more than a page plays at once: (left, top) of each 80 x 60 box.
MANY_CLIP_BOXES = [(10 + 90 * (i % 5), 40 + 100 * (i // 5)) for i in range(10)]


def many_clips_course(root):
    make_clip(os.path.join(root, "animation/small.avi"), seconds=30, sound=False)
    clips = "".join(f'<img dynsrc="../animation/small.avi" width="80" height="60" loop="infinite" '
                    f'style="position: absolute; left: {x}px; top: {y}px">' for x, y in MANY_CLIP_BOXES)
    write(root, "html/001f.htm", page("001 Урок с клипами", clips))


def modern_browser_course(root):
    """A page of today (an HTML5 document type) goes on to page 002 when it sees the engine's own
    browser, and to page 003 when it sees the old one."""
    write(root, "html/001f.htm", "<!DOCTYPE html><html><head><meta charset='windows-1251'><title>001 Сегодня</title></head><body>"
          "<script>var today = navigator.appName !== 'Microsoft Internet Explorer' && navigator.userAgent.indexOf('MSIE') < 0 && "
          "navigator.userLanguage === undefined && window.ActiveXObject === undefined && /*@cc_on!@*/true; setTimeout(function () { location.href = today ? 'today.htm' : 'old.htm'; }, 1500);"
          "</script></body></html>")
    write_page(root, "html/today.htm", "002 Сегодняшний браузер")
    write_page(root, "html/old.htm", "003 Старый браузер")


# An old page that writes the status line: its default text, and a link's own while the
# pointer is over it.
STATUS_PAGE = (
    '<html><head><title>001 Строка состояния</title></head><body onload="window.defaultStatus = \'Глава 1\'" '
    'style="margin: 0; background: #ffffff">'
    '<a href="002f.htm" onmouseover="window.status = \'Водород\'; return true" onmouseout="window.status = \'\'" '
    'style="position: absolute; left: 10px; top: 100px; width: 200px; height: 40px; display: block">водород</a>'
    '<script language="VBScript">Class Lesson\nEnd Class</script></body></html>')


def status_course(root):
    write(root, "html/001f.htm", STATUS_PAGE)
    write_page(root, "html/002f.htm", "002 Дальше")


# The course's cookies: the start page sets one that lasts a day and one for the run, the
# next page reads both (page 002 when it finds them, 003 when not).
COOKIE_WRITER = ("<html><head><title>001 Печенье</title></head><body><script>"
                 "document.cookie = 'done=yes; expires=' + new Date(new Date().getTime() + 86400000).toGMTString();"
                 "document.cookie = 'visit=1';"
                 "setTimeout(function () { location.href = 'reader.htm'; }, 1500);</script></body></html>")
COOKIE_READER = ("<html><head><title>Чтение</title></head><body><script>"
                 "location.href = document.cookie == 'done=yes; visit=1' ? 'found.htm' : 'lost.htm';</script></body></html>")
# The start page of the next visit: 004 when only the lasting cookie is still there, 005 when not.
COOKIE_REVISIT = ("<html><head><title>001 Снова</title></head><body><script>"
                  "setTimeout(function () { location.href = document.cookie == 'done=yes' ? 'kept.htm' : 'gone.htm'; }, 1500);"
                  "</script></body></html>")


def kept_course(root, writer, reader):
    """A page that keeps something and goes on to one that looks for it: found.htm (002) or
    lost.htm (003); a later visit's page goes to kept.htm (004) or gone.htm (005)."""
    write(root, "html/001f.htm", writer)
    write(root, "html/reader.htm", reader)
    for name, title in (("found", "002"), ("lost", "003"), ("kept", "004"), ("gone", "005")):
        write_page(root, f"html/{name}.htm", f"{title} итог")


def cookie_course(root):
    kept_course(root, COOKIE_WRITER, COOKIE_READER)


# A page keeps a student's score in a userData store and goes to the next page, which has it
# back (002) or not (003); a later visit's page has it back (004) or not (005). One element gets
# the behaviour in its style, another from a style sheet's rule, a third by addBehavior.
USERDATA_WRITER = """<html><head><title>001 Запись</title>
<style>.keeper { behavior: url(#default#userData); }</style></head>
<body onload="setTimeout(keep, 1500)" style="margin: 0">
<input type="hidden" id="store" style="behavior:url(#default#userData)">
<span class="keeper" id="ruled"></span><span id="added"></span>
<script>
function keep() {
  store.setAttribute('score', '7');
  store.expires = new Date(new Date().getTime() + 86400000).toUTCString();
  store.save('quiz');
  ruled.setAttribute('mark', 'пройдено');
  ruled.save('marks');
  added.addBehavior('#default#userData');
  added.setAttribute('left', 'x');
  added.save('scratch');
  location.href = 'reader.htm';
}
</script></body></html>"""
USERDATA_READER = """<html><head><title>010 Чтение</title>
<style>.keeper { behavior: url(#default#userData); }</style></head>
<body onload="check()" style="margin: 0">
<input type="hidden" id="store" style="behavior:url(#default#userData)"><span class="keeper" id="ruled"></span>
<script>
function check() {
  var before = store.getAttribute('score');
  store.load('quiz');
  ruled.load('marks');
  var found = before === null && store.getAttribute('score') === '7' && store.getAttribute('id') === 'store' &&
      ruled.getAttribute('mark') === 'пройдено' && store.XMLDocument.documentElement.getAttribute('score') === '7';
  location.href = found ? 'found.htm' : 'lost.htm';
}
</script></body></html>"""
USERDATA_REVISIT = (USERDATA_READER.replace("010 Чтение", "001 Снова").replace("'found.htm' : 'lost.htm'", "'kept.htm' : 'gone.htm'")
                    .replace('onload="check()"', 'onload="setTimeout(check, 1500)"'))


def userdata_course(root):
    kept_course(root, USERDATA_WRITER, USERDATA_READER)


# A page written in VBScript: a procedure named for a button's click works out a score with the
# language's own functions and loops, writes it into the page and, through MsgBox's answer,
# goes on to page 002; the page's JavaScript calls a VBScript function by name. Page 003 when
# anything came out otherwise.
VBSCRIPT_PAGE = """<html><head><title>001 Урок на VBScript</title></head><body style="margin: 0">
<input id="answer" value="  h2o " style="position: absolute; left: 200px; top: 5px">
<span id="result" style="position: absolute; left: 10px; top: 60px">?</span>
{button}
<script language="VBScript">
Option Explicit
Dim attempts
attempts = 0

Function Score(text)
  Dim letters, i
  letters = Split("H,2,O", ",")
  Score = 0
  For i = 0 To UBound(letters)
    If InStr(UCase(Trim(text)), letters(i)) > 0 Then Score = Score + 1
  Next
End Function

Sub go_onclick()
  attempts = attempts + 1
  Dim points
  points = Score(document.all.answer.value)
  Select Case points
    Case 3
      result.innerText = "Верно: " & points & " из 3, попытка " & attempts
    Case Else
      result.innerText = "Неверно"
  End Select
  If MsgBox("Дальше?", vbYesNo + vbQuestion, "Урок") = vbYes And fromScript() = 6 Then
    window.location.href = "vb-ok.htm"
  Else
    window.location.href = "vb-bad.htm"
  End If
End Sub
</script>
<script>function fromScript() {{ return document.getElementById('result').innerText === 'Верно: 3 из 3, попытка 1' ? Score('ho2') * 2 : 0; }}</script>
</body></html>"""


def vbscript_course(root):
    write(root, "html/001f.htm", VBSCRIPT_PAGE.format(button=button("go", OPEN_POPUP, "", "проверить").replace(' onclick=""', '')))
    write_page(root, "html/vb-ok.htm", "002 VBScript работает")
    write_page(root, "html/vb-bad.htm", "003 VBScript не работает")


def print_and_close_course(root):
    """The start page's buttons call window.print() and window.close()."""
    body = button("print", OPEN_POPUP, "window.print()", "печать") + button("close", OPEN_SECOND, "top.close()", "закрыть")
    write(root, "html/001f.htm", page("001 Урок", body))


# The players' events through <SCRIPT FOR EVENT>: a button bound so plays the newer player and
# the older one, whose playState is right at once; at their ends the newer one reports
# PlayStateChange 3, 8, 1 and the older one EndOfStream. Page 002 when all came as documented,
# 003 with what came otherwise.
PLAYER_EVENTS_PAGE = """<html><head><title>001 События проигрывателя</title></head><body style="margin: 0">
<object id="newer" classid="clsid:6BF52A52-394A-11D3-B153-00C04F79FAA6" width="160" height="120"
 style="position: absolute; left: 20px; top: 60px"><param name="URL" value="../animation/short.avi"><param name="autoStart" value="false"></object>
<object id="older" classid="CLSID:22D6F312-B0F6-11D0-94AB-0080C74C7E95" width="160" height="120"
 style="position: absolute; left: 200px; top: 60px"><param name="FileName" value="../animation/short.avi"><param name="AutoStart" value="0"></object>
{button}
<script>var newerStates = [], olderStates = [], olderEnded = false, immediate = null;
function verdict() {{ if (olderEnded && newerStates.join() == '3,8,1') location.href = 'events-ok.htm'; }}
setTimeout(function () {{ location.href = 'events-bad.htm?' + newerStates.join() + ';' + olderStates.join() + ';' + olderEnded + ';' + immediate; }}, 12000);</script>
<SCRIPT FOR="newer" EVENT="PlayStateChange(NewState)">newerStates.push(NewState); verdict();</SCRIPT>
<SCRIPT FOR="older" EVENT="PlayStateChange(OldState, NewState)">olderStates.push(OldState + '>' + NewState);</SCRIPT>
<SCRIPT FOR="older" EVENT="EndOfStream(lResult)">olderEnded = true; verdict();</SCRIPT>
<SCRIPT FOR="go" EVENT="onclick">newer.controls.play(); older.Play(); immediate = newer.playState + '/' + older.PlayState;
if (immediate != '3/2') location.href = 'events-bad.htm?' + immediate;</SCRIPT>
</body></html>"""


def player_events_course(root):
    make_clip(os.path.join(root, "animation/short.avi"), seconds=1, sound=False)
    write(root, "html/001f.htm", PLAYER_EVENTS_PAGE.format(button='<button id="go" style="position: absolute; left: 10px; '
                                                                  'top: 5px; width: 100px; height: 30px">играть</button>'))
    write_page(root, "html/events-ok.htm", "002 События пришли")
    write_page(root, "html/events-bad.htm", "003 События не пришли")


# The newer player's currentMedia, settings and controls.currentPosition, and the older one's
# Duration and CurrentPosition: the page checks each as the players documented them, going on
# to page 002 when all hold and to page 010 + N when its step N did not.
PLAYER_PROPERTY_STEPS = ["the length and name of the clip", "the settings read back", "the position while it plays",
                         "the position the players went to", "no answer in time"]
PLAYER_PROPERTIES_PAGE = """<html><head><title>001 Свойства проигрывателя</title></head><body style="margin: 0">
<object id="newer" classid="clsid:6BF52A52-394A-11D3-B153-00C04F79FAA6" width="160" height="120"
 style="position: absolute; left: 20px; top: 60px"><param name="URL" value="../animation/long.avi"><param name="autoStart" value="false"></object>
<object id="older" classid="CLSID:22D6F312-B0F6-11D0-94AB-0080C74C7E95" width="160" height="120"
 style="position: absolute; left: 200px; top: 60px"><param name="FileName" value="../animation/long.avi"><param name="AutoStart" value="0"></object>
{button}
<script>
var steps = {steps};
function fail(what) {{ location.href = 'properties-bad-' + (steps.indexOf(what) + 1) + '.htm'; }}
function near(value, wanted, within) {{ return Math.abs(value - wanted) <= within; }}
function step(what, holds, next, wait) {{
  if (!holds()) {{ fail(what); return; }}
  if (next) setTimeout(next, wait || 0);
}}
function begin() {{
  var media = newer.currentMedia;
  step('the length and name of the clip', function () {{
    return near(media.duration, 6, 0.2) && media.durationString == '00:06' && media.name == 'long' &&
      media.getItemInfo('Title') == 'long' && near(older.Duration, 6, 0.2) && newer.controls.currentPosition == 0;
  }}, settings);
}}
function settings() {{
  newer.settings.volume = 30;
  newer.settings.mute = true;
  newer.settings.mute = false;
  step('the settings read back', function () {{
    return newer.settings.volume == 30 && newer.settings.mute === false && newer.settings.autoStart === false &&
      newer.settings.playCount == 1 && older.Volume == 0;
  }}, play);
}}
function play() {{
  newer.controls.play();
  older.Play();
  setTimeout(function () {{
    step('the position while it plays', function () {{
      var at = newer.controls.currentPosition;
      return at > 1.0 && at < 2.6 && /^00:0[12]$/.test(newer.controls.currentPositionString) && near(older.CurrentPosition, at, 0.6);
    }}, seek);
  }}, 1600);
}}
function seek() {{
  newer.controls.currentPosition = 4;
  older.CurrentPosition = 1;
  setTimeout(function () {{
    newer.controls.pause();
    older.Pause();
    // The players report where they stand once paused: the position is theirs from then on.
    setTimeout(function () {{
      step('the position the players went to', function () {{
        return near(newer.controls.currentPosition, 4.5, 0.4) && near(older.CurrentPosition, 1.5, 0.4);
      }}, function () {{ location.href = 'properties-ok.htm'; }});
    }}, 700);
  }}, 500);
}}
setTimeout(function () {{ fail('no answer in time'); }}, 15000);
</script>
<SCRIPT FOR="go" EVENT="onclick">begin();</SCRIPT>
</body></html>"""


def player_properties_course(root):
    make_clip(os.path.join(root, "animation/long.avi"), seconds=6, sound=False)
    write(root, "html/001f.htm", PLAYER_PROPERTIES_PAGE.format(
        steps=json.dumps(PLAYER_PROPERTY_STEPS, ensure_ascii=False),
        button='<button id="go" style="position: absolute; left: 10px; top: 5px; width: 100px; height: 30px">начать</button>'))
    write_page(root, "html/properties-ok.htm", "002 Свойства верны")
    for number in range(1, len(PLAYER_PROPERTY_STEPS) + 1):
        write_page(root, f"html/properties-bad-{number}.htm", f"{10 + number:03d} Свойства неверны")


# The newer player's fullScreen: a button asks for it; once the student has left it with
# Escape, the page goes on to page 002 when the player says it is back in its box.
FULL_SCREEN_PAGE = """<html><head><title>001 Во весь экран</title></head><body style="margin: 0">
<object id="newer" classid="clsid:6BF52A52-394A-11D3-B153-00C04F79FAA6" width="160" height="120"
 style="position: absolute; left: 20px; top: 60px"><param name="URL" value="../animation/long.avi"></object>
{button}
<script>
var asked = false;
function whole() {{ newer.fullScreen = true; asked = newer.fullScreen === true; }}
setInterval(function () {{ if (asked && newer.fullScreen === false) location.href = 'windowed.htm'; }}, 200);
</script></body></html>"""


def full_screen_course(root):
    make_clip(os.path.join(root, "animation/long.avi"), seconds=6, sound=False)
    write(root, "html/001f.htm", FULL_SCREEN_PAGE.format(button=button("whole", OPEN_POPUP, "whole()", "во весь экран")))
    write_page(root, "html/windowed.htm", "002 Снова в окне")


def popups_at_load_course(root):
    """The start page opens two glossary popups of 320 x 240 as it loads, without a click."""
    opener = "window.open('gloss.htm', 'first', 'width=320,height=240'); window.open('gloss2.htm', 'second', 'width=320,height=240');"
    write(root, "html/001f.htm", page("001 Заставка", f"<script>{opener}</script>"))
    for name, colour in POPUP_COLOURS.items():
        write(root, f"html/{name}", page("010 Словарь", "", colour))


def click_sound_course(root):
    """The start page has an empty <BGSOUND ID=snd>; its button sets the sound's src, as a
    click's sound did, and goes on to page 003 when src does not read back."""
    make_sound(os.path.join(root, "sound/ding.wav"), seconds=3)
    script = ("document.all.snd.src = '../sound/ding.wav'; "
              "if (document.all.snd.src.indexOf('ding.wav') < 0) location.href = 'bad.htm'")
    write(root, "html/001f.htm", page("001 Урок со звуком", '<BGSOUND ID="snd">' + button("ding", OPEN_POPUP, script, "звук")))
    write_page(root, "html/bad.htm", "003 Не то")


def watch_button_course(root):
    """The start page's «Смотреть» button sends the page to a clip by script; the page also
    tries it by itself as it loads, which starts nothing."""
    make_clip(os.path.join(root, "video/intro.avi"), seconds=1)
    script = "location.href = '../video/intro.avi'"
    body = (button("watch", OPEN_POPUP, script, "Смотреть")
            + "<script>setTimeout(function () { location.href = '../video/intro.avi'; }, 300);</script>")
    write(root, "html/001f.htm", page("001 Урок с клипом", body))


def alerts_then_popup_course(root):
    """The start page's button shows four alerts, then opens a glossary popup."""
    script = "for (var i = 0; i < 4; ++i) alert('сообщение ' + i); window.open('gloss.htm', 'g', 'width=320,height=240')"
    write(root, "html/001f.htm", page("001 Урок", button("go", OPEN_POPUP, script, "дальше")))
    for name, colour in POPUP_COLOURS.items():
        write(root, f"html/{name}", page("010 Словарь", "", colour))


# A Flash movie's box on its page, and what its movie shows: a red stage, and in its middle a
# rectangle that is green in the first frame and blue in the second, two frames a second.
MOVIE_BOX = (20, 60, 220, 210)
MOVIE_STAGE = (255, 0, 0)
MOVIE_FRAMES = [(0, 255, 0), (0, 0, 255)]


def movie_course(root, movie=None, embed_only=False, sound=False, play=True):
    """The start page holds intro.swf (`movie`'s bytes, a small moving one by default, with a
    tone if `sound`; with PLAY false if not `play`) as disc
    pages held a movie, the Shockwave Flash object with an <embed> for other browsers inside;
    or, with `embed_only`, as an <embed> alone. A link leads to a page without one."""
    left, top, right, bottom = MOVIE_BOX
    data = movie if movie is not None else swf.movie(right - left, bottom - top, MOVIE_STAGE, MOVIE_FRAMES, frame_rate=2,
                                                     sound=sound)
    write_bytes(root, "html/intro.swf", data)
    still = "" if play else ' play="false"'
    embed = (f'<EMBED src="intro.swf" quality="high" type="application/x-shockwave-flash" width="{right - left}" '
             f'height="{bottom - top}"{still}></EMBED>')
    movie_element = embed if embed_only else (
        f'<OBJECT classid="clsid:D27CDB6E-AE6D-11cf-96B8-444553540000" width="{right - left}" height="{bottom - top}" '
        f'codebase="http://download.macromedia.com/pub/shockwave/cabs/flash/swflash.cab#version=6,0,0,0">'
        f'<PARAM name="movie" value="intro.swf"><PARAM name="quality" value="high">'
        f'{"" if play else "<PARAM name=play value=false>"}{embed}</OBJECT>')
    body = (link("onward", OPEN_POPUP, "002f.htm", "дальше")
            + f'<div style="position: absolute; left: {left}px; top: {top}px">{movie_element}</div>')
    write(root, "html/001f.htm", page("001 Урок с Flash-роликом", body))
    write(root, "html/002f.htm", page("002 Следующая страница", "<p>Без ролика.</p>"))


def write_bytes(root, path, data):
    full = os.path.join(root, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "wb") as out:
        out.write(data)


MOVIE_BOXES = [(10, 40), (140, 40), (270, 40)]
SMALL_MOVIE = (120, 100)


def movies_course(root):
    """Three movies side by side, one more than a page plays at once."""
    write_bytes(root, "html/small.swf", swf.movie(*SMALL_MOVIE, MOVIE_STAGE, MOVIE_FRAMES, frame_rate=2))
    movies = "".join(f'<embed src="small.swf" type="application/x-shockwave-flash" width="{SMALL_MOVIE[0]}" '
                     f'height="{SMALL_MOVIE[1]}" style="position: absolute; left: {x}px; top: {y}px">'
                     for x, y in MOVIE_BOXES)
    write(root, "html/001f.htm", page("001 Урок с Flash-роликами", movies))
