#include "platform/window/QtDesktop.h"

#include <QApplication>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

#include "platform/window/MessageBox.h"
#include "platform/window/QtWindowHost.h"
#include "platform/window/WindowIcon.h"
#include "skin/Form.h"

namespace platform {

namespace {

int signalPipe[2] = {-1, -1};

// Only writes a byte: the loop notices it and ends the program there.
void onTerminationSignal(int) {
  const char byte = 1;
  [[maybe_unused]] const auto written = write(signalPipe[1], &byte, 1);
}

}  // namespace

QtDesktop::QtDesktop(std::string applicationTitle) : title_(std::move(applicationTitle)) {
  QApplication::setQuitOnLastWindowClosed(false);
  useApplicationIcon();
}

std::unique_ptr<skin::WindowHost> QtDesktop::createHost(skin::Form& form) {
  auto host = std::make_unique<QtWindowHost>(*this, form, mainHost_ ? &mainHost_->window() : nullptr);
  if (!mainHost_) {
    mainHost_ = host.get();
    // The first window created is the main window: closing it ends the program.
    form.setClosingEndsProgram(true);
  }
  return host;
}

// Once the program is ending, no box is shown and every question is answered Cancel, so that
// a handler that asks again (the insert-disc prompt) lets the program end.
skin::MessageResult QtDesktop::showMessage(const skin::MessageRequest& request) {
  if (quitRequested_) return skin::MessageResult::Cancel;
  MessageBox box(request, messageOwner());
  return box.ask();
}

// A box belongs to the window in front: the modal window open (help, about), else the main one.
QWidget* QtDesktop::messageOwner() const {
  if (QWidget* modal = QApplication::activeModalWidget()) return modal;
  return mainHost_ ? &mainHost_->window() : nullptr;
}

void QtDesktop::minimiseApplication() {
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (widget->isVisible()) widget->showMinimized();
}

// Ends every loop at once, the nested ones of modal windows and boxes included, without
// asking the windows to close (a skinned window answers a close by hiding).
void QtDesktop::quit() {
  quitRequested_ = true;
  QApplication::exit(0);
}

int QtDesktop::run(skin::Form& mainForm) {
  if (quitRequested_) return 0;
  mainForm.show();
  return QApplication::exec();
}

void QtDesktop::endOnTerminationSignals() {
  if (signalPipe[0] < 0 && pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
  signalNotifier_ = std::make_unique<QSocketNotifier>(signalPipe[0], QSocketNotifier::Read);
  QObject::connect(signalNotifier_.get(), &QSocketNotifier::activated, [this] {
    char byte = 0;
    while (read(signalPipe[0], &byte, 1) > 0) {
    }
    quit();
  });
  struct sigaction action {};
  action.sa_handler = onTerminationSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (const int signal : {SIGTERM, SIGINT, SIGHUP}) sigaction(signal, &action, nullptr);
}

void QtDesktop::registerFactory(skin::ControlKind kind, WindowedControlFactory factory) {
  factories_[kind] = std::move(factory);
}

const WindowedControlFactory* QtDesktop::factoryFor(skin::ControlKind kind) const {
  const auto found = factories_.find(kind);
  return found == factories_.end() ? nullptr : &found->second;
}

}  // namespace platform
