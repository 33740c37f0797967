#pragma once

#include <memory>
#include <string>
#include <vector>

#include "skin/Desktop.h"
#include "skin/Form.h"
#include "skin/WindowHost.h"

// A desktop without a window system, for testing the skin: it records what the windows
// ask of it.
class FakeHost : public skin::WindowHost {
 public:
  explicit FakeHost(skin::Form& form) : position_(form.initialPosition()) {}

  void applyOutline(const skin::Region& outline) override { outline_ = outline; }
  void applyControlOutline(skin::Control&, const skin::Region&) override {}
  void repaint(const skin::Control*, skin::Rect) override { ++repaints; }
  void windowedVisibilityChanged(skin::Control&) override { ++repaints; }
  skin::Size measureText(const skin::TextStyle& style, const std::string& text) const override {
    return {static_cast<int>(text.size()) * style.font.pixelHeight / 2, 16};
  }
  skin::Point position() const override { return position_; }
  void moveTo(skin::Point topLeft) override {
    position_ = topLeft;
    moves.push_back(topLeft);
  }
  void show() override { ++shows; }
  void hide() override { ++hides; }
  void runModal() override {}
  void endModal() override { ++modalEnds; }

  int repaints = 0;
  int shows = 0;
  int hides = 0;
  int modalEnds = 0;
  std::vector<skin::Point> moves;

 private:
  skin::Point position_;
  skin::Region outline_;
};

class FakeDesktop : public skin::Desktop {
 public:
  std::unique_ptr<skin::WindowHost> createHost(skin::Form& form) override {
    auto host = std::make_unique<FakeHost>(form);
    lastHost = host.get();
    return host;
  }
  skin::MessageResult showMessage(const skin::MessageRequest& request) override {
    messages.push_back(request);
    return skin::MessageResult::Ok;
  }
  std::string applicationTitle() const override { return "Вельмора"; }
  void minimiseApplication() override { ++minimised; }
  void quit() override { ++quits; }

  FakeHost* lastHost = nullptr;
  std::vector<skin::MessageRequest> messages;
  int minimised = 0;
  int quits = 0;
};
