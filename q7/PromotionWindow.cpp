#include "q7/PromotionWindow.h"

TfrmPromotion* frmPromotion = nullptr;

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

TfrmPromotion::TfrmPromotion(skin::Desktop& desktop, const skin::ResourceTable& resources, const q7::Element* element)
    : skin::Form(desktop), element_(element) {
  for (const auto& [lit, unlit] : {std::pair{"i1", "ii1"}, {"i2", "ii2"}, {"i3", "ii3"}, {"s", "si"}, {"cl", "cli"}})
    buttons_.addPair(lit, unlit);
  load(resources, "frmPromotion.layout", handlers());
  buttons_.attach(*this, &control("lblStatus"));
}

skin::HandlerTable TfrmPromotion::handlers() {
  skin::HandlerTable table;
  buttons_.registerHandlers(table);
  table.add("FormCreate", [this](const skin::Event&) { FormCreate(); });
  table.add("fonMouseDown", [this](const skin::Event& e) { pressBackground(e); });
  table.add("fonMouseMove", [this](const skin::Event& e) {
    buttons_.reset();
    dragBackground(e);
  });
  table.add("minMouseMove", [this](const skin::Event&) { buttons_.writeHint(control("min")); });
  table.add("exitMouseMove", [this](const skin::Event&) { buttons_.writeHint(control("exit")); });
  table.add("minClick", [this](const skin::Event&) { desktop().minimiseApplication(); });
  table.add("exitClick", [this](const skin::Event&) { close(); });
  table.add("i1Click", [this](const skin::Event&) { previousStep(); });
  table.add("i2Click", [this](const skin::Event&) { replay(); });
  table.add("i3Click", [this](const skin::Event&) { nextStep(); });
  table.add("sClick", [this](const skin::Event&) { choose(q7::sulfur()); });
  table.add("clClick", [this](const skin::Event&) { choose(q7::chlorine()); });
  return table;
}

void TfrmPromotion::FormCreate() {
  shape(skin::Region::roundedRectangle(1, 1, 600, 460, 50, 50));
  if (element_) choose(*element_);
  else showChoice(true);
}

void TfrmPromotion::showChoice(bool visible) {
  for (const char* name : {"lblChoice", "s", "si", "cl", "cli"}) control(name).setVisible(visible);
  control("diagram").setVisible(!visible);
  for (const char* name : {"i1", "ii1", "i2", "ii2", "i3", "ii3"}) control(name).setEnabled(!visible);
}

void TfrmPromotion::choose(const q7::Element& element) {
  element_ = &element;
  step_ = 0;
  showChoice(false);
  control("Header").setCaption("Промотирование электронов: " + element.name);
  show(false);
}

void TfrmPromotion::previousStep() {
  if (!element_ || step_ == 0) return;
  --step_;
  show(false);
}

void TfrmPromotion::nextStep() {
  if (!element_) return;
  if (step_ + 1 >= element_->states.size()) {
    control("lblEnd").setVisible(true);  // the sign that there is no further state
    return;
  }
  ++step_;
  show(true);
}

void TfrmPromotion::replay() {
  if (element_) show(true);
}

// The caption names the state and what follows from it; the diagram shows the shell and,
// when asked, the electron that moved into it.
void TfrmPromotion::show(bool animate) {
  const q7::ValenceState& state = element_->states[step_];
  control("lblEnd").setVisible(false);
  control("lblState").setCaption(state.name + ": " + element_->symbol + " " + state.shell.configuration());
  control("lblDetails").setCaption(unpairedText(state.shell.unpairedElectrons()) + ", валентность " +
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
