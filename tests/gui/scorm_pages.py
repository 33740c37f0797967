"""Course pages that report as content written for a learning-management system does: each
finds the run-time interface by the usual search through its parents and its opener, runs
through a session of calls and checks every answer against what its edition of the interface
defines (SCORM 1.2's window.API, SCORM 2004's window.API_1484_11). The lesson page holds the two in
frames and goes on to "verdict-NNN.htm" (titled NNN, which the shell publishes in its cell):
100 when every check held, else 101 + the index of the first check that failed."""
import json
import os

from course import write_page
from hostile import VERDICT_BASE

# Each check: (what it shows, the call as script, what it must give, the error code after it).
CHECKS_12 = [
    ("LMSInitialize", 'api.LMSInitialize("")', "true", "0"),
    ("the student's id", 'api.LMSGetValue("cmi.core.student_id").length > 0', True, "0"),
    ("a fresh attempt's status", 'api.LMSGetValue("cmi.core.lesson_status")', "not attempted", "0"),
    ("a fresh attempt's entry", 'api.LMSGetValue("cmi.core.entry")', "ab-initio", "0"),
    ("the score's parts", 'api.LMSGetValue("cmi.core.score._children")', "raw,min,max", "0"),
    ("a raw score", 'api.LMSSetValue("cmi.core.score.raw", "80")', "true", "0"),
    ("a score beyond 100", 'api.LMSSetValue("cmi.core.score.max", "120")', "false", "405"),
    ("the maximum", 'api.LMSSetValue("cmi.core.score.max", "100")', "true", "0"),
    ("a status of the vocabulary", 'api.LMSSetValue("cmi.core.lesson_status", "passed")', "true", "0"),
    ("'not attempted' cannot be set", 'api.LMSSetValue("cmi.core.lesson_status", "not attempted")', "false", "405"),
    ("the interaction's id", 'api.LMSSetValue("cmi.interactions.0.id", "q-hydrogen")', "true", "0"),
    ("its type", 'api.LMSSetValue("cmi.interactions.0.type", "choice")', "true", "0"),
    ("the student's response", 'api.LMSSetValue("cmi.interactions.0.student_response", "b")', "true", "0"),
    ("the right response", 'api.LMSSetValue("cmi.interactions.0.correct_responses.0.pattern", "b")', "true", "0"),
    ("the verdict", 'api.LMSSetValue("cmi.interactions.0.result", "correct")', "true", "0"),
    ("the latency", 'api.LMSSetValue("cmi.interactions.0.latency", "0000:00:07.00")', "true", "0"),
    ("interactions are written, not read", 'api.LMSGetValue("cmi.interactions.0.id")', "", "404"),
    ("the count of interactions", 'api.LMSGetValue("cmi.interactions._count")', "1", "0"),
    ("an index beyond the count", 'api.LMSSetValue("cmi.interactions.5.id", "q")', "false", "201"),
    ("a keyword cannot be set", 'api.LMSSetValue("cmi.core._children", "x")', "false", "402"),
    ("a read-only element", 'api.LMSSetValue("cmi.core.student_name", "x")', "false", "403"),
    ("the session time", 'api.LMSSetValue("cmi.core.session_time", "0000:02:30")', "true", "0"),
    ("an error's text", 'api.LMSGetErrorString("405").length > 0', True, "0"),
    ("LMSCommit", 'api.LMSCommit("")', "true", "0"),
    ("LMSFinish", 'api.LMSFinish("")', "true", "0"),
    ("a read after the end", 'api.LMSGetValue("cmi.core.lesson_status")', "", "301"),
]

CHECKS_2004 = [
    ("Initialize", 'api.Initialize("")', "true", "0"),
    ("a second Initialize", 'api.Initialize("")', "false", "103"),
    ("the data model's version", 'api.GetValue("cmi._version")', "1.0", "0"),
    ("the learner's name", 'api.GetValue("cmi.learner_name").length > 0', True, "0"),
    ("a fresh attempt's completion", 'api.GetValue("cmi.completion_status")', "unknown", "0"),
    ("an unset score", 'api.GetValue("cmi.score.raw")', "", "403"),
    ("a scaled score out of range", 'api.SetValue("cmi.score.scaled", "1.5")', "false", "407"),
    ("a scaled score", 'api.SetValue("cmi.score.scaled", "0.5")', "true", "0"),
    ("a raw score", 'api.SetValue("cmi.score.raw", "1")', "true", "0"),
    ("a type before the interaction's id", 'api.SetValue("cmi.interactions.0.type", "choice")', "false", "408"),
    ("the interaction's id", 'api.SetValue("cmi.interactions.0.id", "urn:course:q-bond")', "true", "0"),
    ("its type", 'api.SetValue("cmi.interactions.0.type", "choice")', "true", "0"),
    ("its description", 'api.SetValue("cmi.interactions.0.description", "{lang=ru}Какая связь в NaCl?")', "true", "0"),
    ("the learner's response", 'api.SetValue("cmi.interactions.0.learner_response", "covalent")', "true", "0"),
    ("the right response", 'api.SetValue("cmi.interactions.0.correct_responses.0.pattern", "ionic")', "true", "0"),
    ("the verdict", 'api.SetValue("cmi.interactions.0.result", "incorrect")', "true", "0"),
    ("a verdict out of the vocabulary", 'api.SetValue("cmi.interactions.0.result", "wrong")', "false", "406"),
    ("the timestamp", 'api.SetValue("cmi.interactions.0.timestamp", "2027-01-03T10:15:00")', "true", "0"),
    ("the interaction reads back", 'api.GetValue("cmi.interactions.0.learner_response")', "covalent", "0"),
    ("a read-only element", 'api.SetValue("cmi.learner_id", "x")', "false", "404"),
    ("a write-only element", 'api.GetValue("cmi.exit")', "", "405"),
    ("an undefined element", 'api.GetValue("cmi.no_such_element")', "", "401"),
    ("the completion", 'api.SetValue("cmi.completion_status", "completed")', "true", "0"),
    ("the success", 'api.SetValue("cmi.success_status", "failed")', "true", "0"),
    ("an argument where none is taken", 'api.Commit("x")', "false", "201"),
    ("Commit", 'api.Commit("")', "true", "0"),
    ("Terminate", 'api.Terminate("")', "true", "0"),
    ("a read after the end", 'api.GetValue("cmi.completion_status")', "", "123"),
]

# The usual search for the interface: the window, then its parents
# (at most seven), then the opener and its parents.
SCO_PAGE = """<html><head><meta charset="utf-8"><title>sco</title></head><body>
<script>
function scan(win, property) {{
  var tries = 0;
  while (!win[property] && win.parent && win.parent !== win && tries < 7) {{ tries += 1; win = win.parent; }}
  return win[property] || null;
}}
function findInterface(property) {{
  var api = scan(window, property);
  if (!api && window.opener) api = scan(window.opener, property);
  return api;
}}
var api = findInterface({property});
var checks = {checks};
var failed = api ? -1 : 0;
for (var index = 0; failed < 0 && index < checks.length; index += 1) {{
  var check = checks[index];
  var given = eval(check[1]);
  var error = String(api[{last_error}]());
  if (given !== check[2] || error !== check[3]) failed = index;
}}
parent.postMessage({{edition: {property}, failed: failed}}, "*");
</script></body></html>
"""

LESSON_PAGE = """<html><head><title>001 Отчёт</title></head><body>
<iframe src="../scos/old/sco.htm"></iframe>
<script>
var results = {{}};
window.addEventListener("message", function (event) {{
  results[event.data.edition] = event.data.failed;
  if (results.API === undefined) return;
  if (results.API < 0 && results.API_1484_11 === undefined) {{
    var frame = document.createElement("iframe");
    frame.src = "../scos/new/sco.htm";
    document.body.appendChild(frame);
    return;
  }}
  var verdict = {base};
  if (results.API >= 0) verdict = {base} + 1 + results.API;
  else if (results.API_1484_11 >= 0) verdict = {base} + 1 + {count_12} + results.API_1484_11;
  location.href = "verdict-" + verdict + ".htm";
}});
</script></body></html>
"""


def write_scorm_course(root):
    """The lesson page with its two reporting frames, and the verdict pages."""
    for folder, property, checks, last_error in (("old", "API", CHECKS_12, "LMSGetLastError"),
                                                 ("new", "API_1484_11", CHECKS_2004, "GetLastError")):
        os.makedirs(os.path.join(root, "scos", folder), exist_ok=True)
        with open(os.path.join(root, "scos", folder, "sco.htm"), "w", encoding="utf-8") as page:
            page.write(SCO_PAGE.format(property=json.dumps(property), checks=json.dumps(checks, ensure_ascii=False),
                                       last_error=json.dumps(last_error)))
    with open(os.path.join(root, "html", "001f.htm"), "w", encoding="utf-8") as page:
        page.write(LESSON_PAGE.format(base=VERDICT_BASE, count_12=len(CHECKS_12)))
    for number in range(VERDICT_BASE, VERDICT_BASE + 1 + len(CHECKS_12) + len(CHECKS_2004)):
        write_page(root, f"html/verdict-{number}.htm", f"{number} итог")


def failed_check(verdict):
    """What a verdict names: None when every check held, else the check that failed."""
    index = verdict - VERDICT_BASE - 1
    if index < 0:
        return None
    if index < len(CHECKS_12):
        return "1.2: " + CHECKS_12[index][0]
    return "2004: " + CHECKS_2004[index - len(CHECKS_12)][0]
