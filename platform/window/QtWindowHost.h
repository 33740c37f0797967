#pragma once

#include <QEventLoop>
#include <map>
#include <memory>
#include <vector>

#include "platform/window/KeyboardInput.h"
#include "platform/window/SurfaceWidget.h"
#include "skin/WindowHost.h"

namespace platform {

class QtDesktop;

// A skinned window realised as a frameless Qt top-level: its surface, a widget per
// windowed control in layout order (so later ones lie above), and the modal loops.
class QtWindowHost : public skin::WindowHost {
 public:
  QtWindowHost(QtDesktop& desktop, skin::Form& form, QWidget* transientParent);
  ~QtWindowHost() override;

  void applyOutline(const skin::Region& outline) override;
  void applyControlOutline(skin::Control& control, const skin::Region& outline) override;
  void repaint(const skin::Control* surface, skin::Rect area) override;
  void windowedVisibilityChanged(skin::Control& control) override;
  skin::Size measureText(const skin::TextStyle& style, const std::string& text) const override;
  skin::Point position() const override;
  void moveTo(skin::Point topLeft) override;
  void show() override;
  void hide() override;
  void runModal() override;
  void endModal() override;

  QWidget& window() const { return *window_; }
  // The native widget of a windowed control; null for graphic controls.
  QWidget* widgetFor(const skin::Control& control) const;

 private:
  void nameWindow(bool dialog);
  void captionChanged(skin::Control& control);
  void sayAnnouncements();
  void panelFolded(skin::Control& strip, bool out);
  QWidget* createWindowed(skin::Control& control);
  void placeOnPointerScreen();

  QtDesktop& desktop_;
  skin::Form& form_;
  std::unique_ptr<SurfaceWidget> window_;
  std::map<const skin::Control*, QWidget*> windowed_;  // owned by window_ as Qt children
  std::vector<const skin::Control*> announcements_;    // announced labels changed since the last saying
  std::vector<QEventLoop*> modalLoops_;
  std::unique_ptr<KeyboardInput> keyboard_;
  bool placed_ = false;
};

}  // namespace platform
