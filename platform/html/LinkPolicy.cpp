#include "platform/html/LinkPolicy.h"

#include "platform/html/CourseAddress.h"
#include "platform/html/DesktopUrlOpener.h"

namespace platform {

namespace {

// A page that asks for a shell action again and again, by script, starts it once a second
// at most.
constexpr std::chrono::seconds actionInterval{1};

// The address as the student should read it: encoded, so that no character hides in it.
QString shown(const QUrl& address) { return QString::fromLatin1(address.toEncoded()); }

}  // namespace

LinkPolicy::LinkPolicy(skin::Desktop& desktop) : desktop_(desktop) {}

void LinkPolicy::follow(const QUrl& address) {
  switch (kindOf(address)) {
    case AddressKind::External: return openExternally(address);
    case AddressKind::ShellAction: return runShellAction(shellActionOf(address).toStdString());
    default: return refuse(address);
  }
}

void LinkPolicy::openExternally(const QUrl& address) {
  const bool mail = address.scheme().toLower() == QLatin1String("mailto");
  const QString question = mail ? QStringLiteral("Написать письмо в почтовой программе?\n\n%1")
                                : QStringLiteral("Ссылка ведёт за пределы курса. Открыть её в браузере?\n\n%1");
  skin::MessageRequest request;
  request.text = question.arg(shown(address)).toStdString();
  request.caption = desktop_.applicationTitle();
  request.buttons = skin::MessageButtons::OkCancel;
  if (desktop_.showMessage(request) != skin::MessageResult::Ok) return;
  if (!openWithDesktop(address)) {
    skin::MessageRequest failure;
    failure.text = "Не удалось открыть ссылку: на компьютере не найдена программа xdg-open.";
    failure.caption = desktop_.applicationTitle();
    failure.icon = skin::MessageIcon::Error;
    desktop_.showMessage(failure);
  }
}

void LinkPolicy::runShellAction(const std::string& action, const std::string& argument) {
  const auto now = std::chrono::steady_clock::now();
  if (!actionHandler_ || now - lastAction_ < actionInterval) return;
  lastAction_ = now;
  actionHandler_(action, argument);
}

void LinkPolicy::playClip(const std::string& pathFromAnimation) { runShellAction("play-clip", pathFromAnimation); }

void LinkPolicy::refuseFile(const QString& name) {
  skin::MessageRequest request;
  request.text = QStringLiteral("Файл «%1» не открывается из урока: в уроке открываются страницы и картинки курса, "
                                "его видео и звук.")
                     .arg(name)
                     .toStdString();
  request.caption = desktop_.applicationTitle();
  desktop_.showMessage(request);
}

void LinkPolicy::refuse(const QUrl& address) {
  skin::MessageRequest request;
  request.text = QStringLiteral("Эта ссылка не открывается: из урока можно перейти только к страницам курса, "
                                "в браузер или в почтовую программу.\n\n%1")
                     .arg(shown(address))
                     .toStdString();
  request.caption = desktop_.applicationTitle();
  desktop_.showMessage(request);
}

}  // namespace platform
