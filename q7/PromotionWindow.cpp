#include "q7/PromotionWindow.h"

namespace {

std::string unpairedText(int count) {
  const int lastTwo = count % 100;
  const int last = count % 10;
  const char* word = (lastTwo >= 11 && lastTwo <= 14) ? "неспаренных электронов"
                     : last == 1                        ? "неспаренный электрон"
                     : (last >= 2 && last <= 4)         ? "неспаренных электрона"
                                                        : "неспаренных электронов";
  return std::to_string(count) + " " + word;
}

}  // namespace

PromotionWindow::PromotionWindow(skin::Desktop& desktop, const skin::ResourceTable& resources, const q7::Element* element)
    : skin::Form(desktop), element_(element) {
  for (const char* button : {"previousButton", "replayButton", "nextButton", "sulfurButton", "chlorineButton"})
    buttons_.addPair(std::string(button) + "Lit", button);
  load(resources, "PromotionWindow.layout", handlers());
  buttons_.attach(*this, &control("statusLine"));
}

skin::HandlerTable PromotionWindow::handlers() {
  skin::HandlerTable table;
  buttons_.registerHandlers(table);
  table.add("showFirstState", [this](const skin::Event&) { showFirstState(); });
  table.add("grabWindow", [this](const skin::Event& e) { pressBackground(e); });
  // Over the background the pointer is outside every round button.
  table.add("dimButtonsAndDrag", [this](const skin::Event& e) {
    buttons_.reset();
    dragBackground(e);
  });
  table.add("showHint", [this](const skin::Event& e) { buttons_.writeHint(*e.source); });
  table.add("minimise", [this](const skin::Event&) { desktop().minimiseApplication(); });
  table.add("closeDemonstration", [this](const skin::Event&) { close(); });
  table.add("previousStep", [this](const skin::Event&) { previousStep(); });
  table.add("replay", [this](const skin::Event&) { replay(); });
  table.add("nextStep", [this](const skin::Event&) { nextStep(); });
  table.add("chooseSulfur", [this](const skin::Event&) { choose(q7::sulfur()); });
  table.add("chooseChlorine", [this](const skin::Event&) { choose(q7::chlorine()); });
  return table;
}

// The element named on the command line starts at its ground state; without one the window
// offers the choice.
void PromotionWindow::showFirstState() {
  if (element_) choose(*element_);
  else showChoice(true);
}

void PromotionWindow::showChoice(bool visible) {
  for (const char* name : {"choicePrompt", "sulfurButtonLit", "sulfurButton", "chlorineButtonLit", "chlorineButton"}) control(name).setVisible(visible);
  control("diagram").setVisible(!visible);
  for (const char* name : {"previousButtonLit", "previousButton", "replayButtonLit", "replayButton", "nextButtonLit", "nextButton"}) control(name).setEnabled(!visible);
}

void PromotionWindow::choose(const q7::Element& element) {
  element_ = &element;
  step_ = 0;
  showChoice(false);
  control("heading").setCaption("Промотирование электронов: " + element.name);
  show(false);
}

void PromotionWindow::previousStep() {
  if (!element_ || step_ == 0) return;
  --step_;
  show(false);
}

void PromotionWindow::nextStep() {
  if (!element_ || step_ + 1 >= element_->states.size()) return;
  ++step_;
  show(true);
}

// The state's captions are written anew, so that a screen reader says the state again as the
// promotion replays (a caption set to what it already says is not told).
void PromotionWindow::replay() {
  if (!element_) return;
  control("stateName").setCaption("");
  control("stateDetails").setCaption("");
  show(true);
}

// The caption names the state and what follows from it; the diagram shows the shell and,
// when asked, the electron that moved into it.
void PromotionWindow::show(bool animate) {
  const q7::ValenceState& state = element_->states[step_];
  // The last state says at once that it is the last one, and "next" has nothing to go to.
  const bool last = step_ + 1 >= element_->states.size();
  control("endOfStates").setCaption(last ? "Высшая валентность достигнута" : "");
  control("nextButton").setEnabled(!last);
  control("nextButtonLit").setEnabled(!last);
  // An excited state is written as the lessons write it: one star for each promotion, S* and S**.
  control("stateName").setCaption(state.name + ": " + element_->symbol + std::string(step_, '*') + " " +
                                  state.shell.configuration());
  control("stateDetails").setCaption(unpairedText(state.shell.unpairedElectrons()) + ", валентность " +
                                   q7::romanNumeral(state.valence) + ", например " + state.example);
  if (!diagram_) return;
  platform::OrbitalScene scene;
  scene.s = state.shell.s;
  scene.p = state.shell.p;
  scene.d = state.shell.d;
  scene.levelEnergies = element_->levelEnergies;
  if (animate && state.promotion) {
    const auto [from, to] = *state.promotion;
    scene.movingElectron = {{static_cast<int>(from.sublevel), from.index}, {static_cast<int>(to.sublevel), to.index}};
  }
  diagram_->showScene(scene);
}
