/*
 * The self-test pages. They report through the run-time interface of
 * learning-management systems (its 2004 edition, window.API_1484_11, looked for
 * in this window, its parents and its opener's), which the shell gives course
 * pages and keeps in the teacher's journal: every answer as an interaction with
 * its question, the choice, the right choice, the verdict and the time taken;
 * the running score; on the result page the attempt's end. The answers of the
 * attempt going on are kept in its suspend data as
 * { "3": { "position": 1, "right": true }, ... }, keyed by question number: a
 * question the reader left for its lesson and came back to shows its answer
 * again and cannot be answered a second time. The session's storage keeps a
 * copy, so that a page of a test already ended shows its answers without
 * starting another attempt, and so that the pages work where no interface is
 * given. Only the first page's "begin" link starts a new attempt. A page never
 * moves on by itself: the reader clicks.
 *
 * For a screen reader: a page opens with the focus on its heading, which names
 * its document (the result's heading has the score and verdict for its
 * description); answering marks the chosen answer pressed and the answers
 * unavailable, yet keeps them where Tab reaches them, and moves the focus to
 * the explanation, so that its verdict is read at once.
 */
(function () {
  "use strict";

  var STORAGE_KEY = "ulix-selftest-answers";
  var LETTERS = "abcdefgh";
  // Where the session's storage is unavailable the answers live for one page only.
  var fallback = { answers: {}, ended: false };
  // The run-time interface once this page has begun its session with it, and whether the
  // attempt goes on from an earlier page.
  var report = null;
  var resumed = false;
  var shownAt = new Date();

  function findInterface() {
    var places = [window];
    if (window.opener) {
      places.push(window.opener);
    }
    for (var index = 0; index < places.length; index += 1) {
      var place = places[index];
      for (var depth = 0; place && depth < 8; depth += 1) {
        try {
          if (place.API_1484_11) {
            return place.API_1484_11;
          }
        } catch (elsewhere) {
          break;  // a frame of another origin
        }
        if (place.parent === place) {
          break;
        }
        place = place.parent;
      }
    }
    return null;
  }

  function beginReport() {
    var api = findInterface();
    if (api && String(api.Initialize("")) === "true") {
      report = api;
      resumed = String(api.GetValue("cmi.entry")) === "resume";
    }
  }

  function storage() {
    try {
      return window.sessionStorage || null;
    } catch (refused) {
      return null;
    }
  }

  function parsed(text) {
    try {
      var value = JSON.parse(text || "{}");
      return value && typeof value === "object" ? value : {};
    } catch (damaged) {
      return {};
    }
  }

  // The session's copy: { answers: {...}, ended: true once the result page has ended the attempt }.
  function readCopy() {
    var store = storage();
    if (!store) {
      return fallback;
    }
    var copy = parsed(store.getItem(STORAGE_KEY));
    return { answers: copy.answers && typeof copy.answers === "object" ? copy.answers : {}, ended: copy.ended === true };
  }

  function writeCopy(answers, ended) {
    var store = storage();
    fallback = { answers: answers, ended: ended };
    if (store) {
      try {
        store.setItem(STORAGE_KEY, JSON.stringify(fallback));
      } catch (full) {
        // the answer still shows on this page and is in the journal; nothing else can be done
      }
    }
  }

  // The attempt as this page finds it: the one going on, or the one the result page ended.
  function readAttempt() {
    var copy = readCopy();
    if (copy.ended || !report) {
      return copy;
    }
    return { answers: resumed ? parsed(String(report.GetValue("cmi.suspend_data"))) : {}, ended: false };
  }

  function tally(answers, total) {
    var result = { score: 0, answered: 0 };
    for (var number = 1; number <= total; number += 1) {
      var answer = answers[String(number)];
      if (answer) {
        result.answered += 1;
        result.score += answer.right === true ? 1 : 0;
      }
    }
    return result;
  }

  function showNumber(identifier, value) {
    var element = document.getElementById(identifier);
    if (element) {
      element.textContent = String(value);
    }
  }

  function setHidden(identifier, hidden) {
    var element = document.getElementById(identifier);
    if (element) {
      element.hidden = hidden;
    }
    return element;
  }

  function showProgress(counts) {
    setHidden("no-answers", counts.answered > 0);
    setHidden("tally", counts.answered === 0);
    showNumber("score", counts.score);
    showNumber("answered", counts.answered);
  }

  function isAnswered(button) {
    return button.getAttribute("aria-disabled") === "true";
  }

  // An element's text, its runs of space made one, without the parts the selector finds.
  function textWithout(element, left) {
    var copy = element.cloneNode(true);
    var parts = copy.querySelectorAll(left);
    for (var index = 0; index < parts.length; index += 1) {
      parts[index].parentNode.removeChild(parts[index]);
    }
    return copy.textContent.replace(/\s+/g, " ").trim();
  }

  // What a reader says of an answer: its spoken label, else its text less what is hidden from it.
  function spokenOf(button) {
    var label = button.getAttribute("aria-label");
    if (label) {
      return label.replace(/\s+/g, " ").trim();
    }
    return textWithout(button, "[aria-hidden=true]");
  }

  // The chosen answer is named so; each wrong answer has its own verdict, which names it itself.
  function tellChosen(chosen) {
    chosen.setAttribute("aria-label", spokenOf(chosen) + " \u2014 \u0432\u044b\u0431\u0440\u0430\u043d");
  }

  // Marks the answers as the reader chose; a fresh answer hands the focus to the explanation
  // and brings it into view, since the view may be too short to show it below the answers.
  function showAnswered(buttons, position, fresh) {
    var chosen = null;
    for (var index = 0; index < buttons.length; index += 1) {
      var button = buttons[index];
      var isChosen = button.getAttribute("data-position") === String(position);
      button.setAttribute("aria-disabled", "true");
      button.setAttribute("aria-pressed", isChosen ? "true" : "false");
      if (button.getAttribute("data-correct") === "yes") {
        button.className += " right";
      }
      if (isChosen) {
        chosen = button;
      }
    }
    var right = chosen !== null && chosen.getAttribute("data-correct") === "yes";
    if (chosen && !right) {
      chosen.className += " wrong";
    }
    if (chosen) {
      tellChosen(chosen);
    }
    var feedback = setHidden(right ? "feedback-right" : "feedback-wrong-" + position, false);
    if (feedback && fresh) {
      feedback.focus({ preventScroll: true });
      feedback.scrollIntoView({ block: "nearest" });
    }
    return right;
  }

  // The text as the eye reads it: the spoken forms beside formulas left out.
  function plainText(selector) {
    var element = document.querySelector(selector);
    return element ? textWithout(element, ".spoken") : "";
  }

  function timestamp(moment) {
    function two(number) {
      return (number < 10 ? "0" : "") + number;
    }
    return moment.getFullYear() + "-" + two(moment.getMonth() + 1) + "-" + two(moment.getDate()) + "T" +
           two(moment.getHours()) + ":" + two(moment.getMinutes()) + ":" + two(moment.getSeconds());
  }

  function setScore(counts, total) {
    report.SetValue("cmi.score.min", "0");
    report.SetValue("cmi.score.max", String(total));
    report.SetValue("cmi.score.raw", String(counts.score));
    report.SetValue("cmi.score.scaled", String(total > 0 ? Math.round(counts.score / total * 1e4) / 1e4 : 0));
  }

  // One answer as the journal keeps it: the question, the choice and the right choice by
  // letter, the verdict, the time from the page's showing; then the attempt's state.
  function reportAnswer(number, buttons, position, right, answers, total) {
    if (!report) {
      return;
    }
    var correct = 0;
    for (var index = 0; index < buttons.length; index += 1) {
      if (buttons[index].getAttribute("data-correct") === "yes") {
        correct = parseInt(buttons[index].getAttribute("data-position"), 10);
      }
    }
    var answer = "cmi.interactions." + report.GetValue("cmi.interactions._count") + ".";
    report.SetValue(answer + "id", "q" + number);
    report.SetValue(answer + "type", "choice");
    report.SetValue(answer + "description", "{lang=ru}" + plainText(".question").slice(0, 250));
    report.SetValue(answer + "learner_response", LETTERS.charAt(position));
    report.SetValue(answer + "correct_responses.0.pattern", LETTERS.charAt(correct));
    report.SetValue(answer + "result", right ? "correct" : "incorrect");
    report.SetValue(answer + "latency", "PT" + ((new Date() - shownAt) / 1000).toFixed(1) + "S");
    report.SetValue(answer + "timestamp", timestamp(new Date()));
    report.SetValue("cmi.suspend_data", JSON.stringify(answers));
    report.SetValue("cmi.completion_status", "incomplete");
    setScore(tally(answers, total), total);
    report.Commit("");
  }

  function startQuestion(total) {
    var list = document.querySelector(".answers");
    var number = list ? list.getAttribute("data-question") : null;
    var buttons = document.querySelectorAll("button.answer");
    var attempt = readAttempt();
    var earlier = number ? attempt.answers[number] : null;
    if (earlier || attempt.ended) {
      if (earlier) {
        showAnswered(buttons, earlier.position, false);
      }
      return;  // answered already, or the test has ended: nothing more is taken here
    }
    for (var index = 0; index < buttons.length; index += 1) {
      buttons[index].addEventListener("click", function (event) {
        var position = parseInt(event.currentTarget.getAttribute("data-position"), 10);
        var current = readAttempt().answers;
        if (isAnswered(event.currentTarget) || current[number]) {
          return;  // answered already, here or on another visit of this page
        }
        // The score is brought up to date first: the verdict that takes the focus reads it.
        var right = event.currentTarget.getAttribute("data-correct") === "yes";
        current[number] = { position: position, right: right };
        showProgress(tally(current, total));
        showAnswered(buttons, position, true);
        writeCopy(current, false);
        reportAnswer(number, buttons, position, right, current, total);
      });
    }
  }

  function verdictOf(share) {
    return share >= 0.9 ? "verdict-excellent" : share >= 0.7 ? "verdict-good" :
           share >= 0.5 ? "verdict-fair" : "verdict-poor";
  }

  // With every question answered the attempt ends here; with some left the reader may still go
  // back to them, and the attempt goes on.
  function reportResult(counts, total) {
    if (!report || counts.answered === 0) {
      return false;
    }
    setScore(counts, total);
    if (counts.answered < total) {
      report.Commit("");
      return false;
    }
    report.SetValue("cmi.completion_status", "completed");
    report.SetValue("cmi.success_status", counts.score / total >= 0.5 ? "passed" : "failed");
    report.SetValue("cmi.session_time", "PT" + ((new Date() - shownAt) / 1000).toFixed(1) + "S");
    report.SetValue("cmi.exit", "normal");
    report.Terminate("");
    return true;
  }

  function showResult(total) {
    var attempt = readAttempt();
    var answers = attempt.answers;
    var counts = tally(answers, total);
    if (!attempt.ended && reportResult(counts, total)) {
      writeCopy(answers, true);
    }
    showNumber("score", counts.score);
    showNumber("answered", counts.answered);
    showNumber("total", total);
    if (counts.answered < total) {
      setHidden("verdict-unanswered", false);
    }
    var missed = 0;
    for (var number = 1; number <= total; number += 1) {
      var answer = answers[String(number)];
      if (!answer || answer.right !== true) {
        setHidden("missed-" + number, false);
        missed += 1;
      }
    }
    setHidden("missed", missed === 0);
    var verdict = verdictOf(total > 0 ? counts.score / total : 0);
    setHidden(verdict, false);
    // The heading that takes the focus tells the score and the verdict as its description.
    var told = ["score-line", verdict];
    if (counts.answered < total) {
      told.splice(1, 0, "verdict-unanswered");
    }
    describeHeading(told);
  }

  function describeHeading(identifiers) {
    var heading = document.getElementById("page-heading");
    if (heading) {
      heading.setAttribute("aria-describedby", identifiers.join(" "));
    }
  }

  // "Begin" ends the attempt going on, answered in full or not, and forgets its answers.
  function startFirstPage() {
    var begin = document.getElementById("begin");
    if (begin) {
      begin.addEventListener("click", function () {
        writeCopy({}, false);
        if (report) {
          report.SetValue("cmi.exit", "normal");
          report.Terminate("");
          report = null;
        }
      });
    }
  }

  function focusHeading() {
    var heading = document.getElementById("page-heading");
    if (heading) {
      heading.focus({ preventScroll: true });
    }
  }

  document.addEventListener("DOMContentLoaded", function () {
    var total = parseInt(document.body.getAttribute("data-total"), 10) || 0;
    var kind = document.body.getAttribute("data-page");
    beginReport();
    if (kind === "start") {
      startFirstPage();
    } else if (kind === "question") {
      showProgress(tally(readAttempt().answers, total));
      startQuestion(total);
    } else if (kind === "result") {
      showResult(total);
    }
    focusHeading();
  });
})();
