#pragma once

#include "platform/diagram/OrbitalDiagram.h"
#include "q7/Promotion.h"
#include "skin/Form.h"
#include "skin/RoundButtons.h"

// The demonstration's window: the element's valence shell as an orbital box diagram, a
// caption naming the state, and buttons to step through the states and replay a promotion.
// Without an element to show it first offers the choice of sulfur and chlorine.
class PromotionWindow : public skin::Form {
 public:
  PromotionWindow(skin::Desktop& desktop, const skin::ResourceTable& resources, const q7::Element* element);

  void attachDiagram(platform::OrbitalDiagram& diagram) { diagram_ = &diagram; }

  void showFirstState();
  void previousStep();
  void nextStep();
  void replay();
  void choose(const q7::Element& element);

  // The state shown now; 0 is the ground state.
  std::size_t step() const { return step_; }
  const q7::Element* element() const { return element_; }

 private:
  skin::HandlerTable handlers();
  void show(bool animate);
  void showChoice(bool visible);

  skin::RoundButtons buttons_;
  platform::OrbitalDiagram* diagram_ = nullptr;
  const q7::Element* element_;
  std::size_t step_ = 0;
};
