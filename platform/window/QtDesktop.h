#pragma once

#include <QSocketNotifier>
#include <map>
#include <memory>
#include <string>

#include "platform/window/WindowedControlFactory.h"
#include "skin/Control.h"
#include "skin/Desktop.h"

namespace platform {

class QtWindowHost;

// The desktop on Qt Widgets: realises skinned windows, shows message boxes, minimises
// and ends the application. Create it after the QApplication.
class QtDesktop : public skin::Desktop {
 public:
  explicit QtDesktop(std::string applicationTitle);

  std::unique_ptr<skin::WindowHost> createHost(skin::Form& form) override;
  skin::MessageResult showMessage(const skin::MessageRequest& request) override;
  std::string applicationTitle() const override { return title_; }
  void minimiseApplication() override;
  void quit() override;

  // Runs the message loop with the main window shown, unless the program was ended
  // already while its windows were being created.
  int run(skin::Form& mainForm);

  // Ends the loop in an orderly way when the session asks the program to end (SIGTERM,
  // SIGINT, SIGHUP), so that the program's shared state is released as on closing.
  void endOnTerminationSignals();

  void registerFactory(skin::ControlKind kind, WindowedControlFactory factory);
  const WindowedControlFactory* factoryFor(skin::ControlKind kind) const;
  bool quitRequested() const { return quitRequested_; }

 private:
  QWidget* messageOwner() const;

  std::string title_;
  std::map<skin::ControlKind, WindowedControlFactory> factories_;
  QtWindowHost* mainHost_ = nullptr;  // the first window created; it owns the others' widgets
  bool quitRequested_ = false;
  std::unique_ptr<QSocketNotifier> signalNotifier_;
};

}  // namespace platform
