/*
 * The self-test pages. The answers of the current attempt are kept in the
 * session's storage as { "3": { "position": 1, "right": true }, ... }, keyed
 * by question number: a question the reader left for its lesson and came back
 * to shows its answer again and cannot be answered a second time. Only the
 * first page's "begin" link starts a new attempt. A page never moves on by
 * itself: the reader clicks.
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
  // Where the session's storage is unavailable the answers live for one page only.
  var fallback = {};

  function storage() {
    try {
      return window.sessionStorage || null;
    } catch (refused) {
      return null;
    }
  }

  function readAnswers() {
    var store = storage();
    if (!store) {
      return fallback;
    }
    try {
      var answers = JSON.parse(store.getItem(STORAGE_KEY) || "{}");
      return answers && typeof answers === "object" ? answers : {};
    } catch (damaged) {
      return {};
    }
  }

  function writeAnswers(answers) {
    var store = storage();
    fallback = answers;
    if (store) {
      try {
        store.setItem(STORAGE_KEY, JSON.stringify(answers));
      } catch (full) {
        // the answer still shows on this page; nothing else can be done
      }
    }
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
    var feedback = setHidden(right ? "feedback-right" : "feedback-wrong", false);
    if (feedback && fresh) {
      feedback.focus({ preventScroll: true });
      feedback.scrollIntoView({ block: "nearest" });
    }
    return right;
  }

  function startQuestion(total) {
    var list = document.querySelector(".answers");
    var number = list ? list.getAttribute("data-question") : null;
    var buttons = document.querySelectorAll("button.answer");
    var answers = readAnswers();
    var earlier = number ? answers[number] : null;
    if (earlier) {
      showAnswered(buttons, earlier.position, false);
      return;
    }
    for (var index = 0; index < buttons.length; index += 1) {
      buttons[index].addEventListener("click", function (event) {
        var position = event.currentTarget.getAttribute("data-position");
        var current = readAnswers();
        if (isAnswered(event.currentTarget) || current[number]) {
          return;  // answered already, here or on another visit of this page
        }
        current[number] = { position: parseInt(position, 10), right: showAnswered(buttons, position, true) };
        writeAnswers(current);
        showProgress(tally(current, total));
      });
    }
  }

  function showResult(total) {
    var answers = readAnswers();
    var counts = tally(answers, total);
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
    var share = total > 0 ? counts.score / total : 0;
    var verdict = share >= 0.9 ? "verdict-excellent" : share >= 0.7 ? "verdict-good" :
                  share >= 0.5 ? "verdict-fair" : "verdict-poor";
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

  function startFirstPage() {
    var begin = document.getElementById("begin");
    if (begin) {
      begin.addEventListener("click", function () {
        writeAnswers({});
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
    if (kind === "start") {
      startFirstPage();
    } else if (kind === "question") {
      showProgress(tally(readAnswers(), total));
      startQuestion(total);
    } else if (kind === "result") {
      showResult(total);
    }
    focusHeading();
  });
})();
