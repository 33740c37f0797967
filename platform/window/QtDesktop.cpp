#include "platform/window/QtDesktop.h"

#include <QApplication>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>
#include <QMessageBox>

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

skin::MessageResult QtDesktop::showMessage(const skin::MessageRequest& request) {
  QMessageBox box(request.icon == skin::MessageIcon::Error ? QMessageBox::Critical : QMessageBox::NoIcon,
                  QString::fromStdString(request.caption), QString::fromStdString(request.text),
                  request.buttons == skin::MessageButtons::OkCancel ? QMessageBox::Ok | QMessageBox::Cancel
                                                                     : QMessageBox::Ok);
  box.setWindowModality(Qt::ApplicationModal);
  return box.exec() == QMessageBox::Cancel ? skin::MessageResult::Cancel : skin::MessageResult::Ok;
}

void QtDesktop::minimiseApplication() {
  for (QWidget* widget : QApplication::topLevelWidgets())
    if (widget->isVisible()) widget->showMinimized();
}

void QtDesktop::quit() {
  quitRequested_ = true;
  QApplication::quit();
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
