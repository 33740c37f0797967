/*
 * The self-test pages. The running score travels from page to page in the
 * query string of the links ("?score=3&answered=4"); nothing is stored
 * anywhere else. A page never moves on by itself: the reader clicks.
 */
(function () {
  "use strict";

  // Counts outside this range come from a hand-edited address; they read as 0.
  var LARGEST_COUNT = 1000;

  function readCount(parameters, name) {
    var text = parameters.get(name);
    if (text === null || !/^[0-9]{1,4}$/.test(text)) {
      return 0;
    }
    var value = parseInt(text, 10);
    return value <= LARGEST_COUNT ? value : 0;
  }

  function readProgress() {
    var parameters = new URLSearchParams(window.location.search);
    var answered = readCount(parameters, "answered");
    return { score: Math.min(readCount(parameters, "score"), answered), answered: answered };
  }

  function carryProgress(progress) {
    var links = document.querySelectorAll("a.carry");
    for (var index = 0; index < links.length; index += 1) {
      var page = links[index].getAttribute("href").split("?")[0];
      links[index].setAttribute("href", page + "?score=" + progress.score + "&answered=" + progress.answered);
    }
  }

  function showNumber(identifier, value) {
    var element = document.getElementById(identifier);
    if (element) {
      element.textContent = String(value);
    }
  }

  function showProgress(progress) {
    showNumber("score", progress.score);
    showNumber("answered", progress.answered);
  }

  function reveal(identifier) {
    var element = document.getElementById(identifier);
    if (element) {
      element.hidden = false;
    }
  }

  function answerQuestion(chosen, buttons, progress) {
    var right = chosen.getAttribute("data-correct") === "yes";
    for (var index = 0; index < buttons.length; index += 1) {
      buttons[index].disabled = true;
      if (buttons[index].getAttribute("data-correct") === "yes") {
        buttons[index].className += " right";
      }
    }
    if (!right) {
      chosen.className += " wrong";
    }
    progress.answered += 1;
    progress.score += right ? 1 : 0;
    reveal(right ? "feedback-right" : "feedback-wrong");
    showProgress(progress);
    carryProgress(progress);
  }

  function startQuestion(progress) {
    var buttons = document.querySelectorAll("button.answer");
    for (var index = 0; index < buttons.length; index += 1) {
      buttons[index].addEventListener("click", function (event) {
        answerQuestion(event.currentTarget, buttons, progress);
      });
    }
  }

  function showResult(progress) {
    var total = parseInt(document.body.getAttribute("data-total"), 10) || 0;
    var score = Math.min(progress.score, total);
    showNumber("score", score);
    showNumber("answered", Math.min(progress.answered, total));
    showNumber("total", total);
    if (progress.answered < total) {
      reveal("verdict-unanswered");
    }
    var share = total > 0 ? score / total : 0;
    reveal(share >= 0.9 ? "verdict-excellent" : share >= 0.7 ? "verdict-good" : share >= 0.5 ? "verdict-fair" : "verdict-poor");
  }

  document.addEventListener("DOMContentLoaded", function () {
    var progress = readProgress();
    var kind = document.body.getAttribute("data-page");
    showProgress(progress);
    carryProgress(progress);
    if (kind === "question") {
      startQuestion(progress);
    } else if (kind === "result") {
      showResult(progress);
    }
  });
})();
