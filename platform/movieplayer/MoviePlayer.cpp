#include "platform/movieplayer/MoviePlayer.h"

#include <unistd.h>

#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QRegion>
#include <QScreen>
#include <QSocketNotifier>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineView>
#include <QWidget>
#include <QWindow>
#include <cerrno>
#include <cmath>

#include "platform/html/EngineStartup.h"
#include "platform/movieplayer/MovieScheme.h"

namespace platform::movie_player {

using page_player::Message;

namespace {

// The movie's page reaches nothing but its own scheme: no network, no file of the machine.
class OwnSchemeOnly : public QWebEngineUrlRequestInterceptor {
 public:
  using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;
  void interceptRequest(QWebEngineUrlRequestInfo& info) override {
    const QString scheme = info.requestUrl().scheme();
    if (scheme != QLatin1String(MovieScheme::name) && scheme != QLatin1String("blob") && scheme != QLatin1String("data"))
      info.block(true);
  }
};

// The longest the player waits for Ruffle to read the movie: a damaged one never gets there.
constexpr int openingMs = 10000;

QString randomKey() {
  const quint64 value = QRandomGenerator::system()->generate64();
  return QString::number(value, 16);
}

// The shell speaks in its window's device pixels; the widgets here in the screen's own.
QRect logical(long long x, long long y, long long width, long long height) {
  const double ratio = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->devicePixelRatio() : 1.0;
  const auto scaled = [ratio](long long value) { return int(std::lround(double(value) / ratio)); };
  return QRect(scaled(x), scaled(y), scaled(width), scaled(height));
}

}  // namespace

// The player's page: it tells the process what Ruffle does in console lines marked with the
// process's key, which the movie, shut in Ruffle's own machine without the page's script, cannot
// know; it goes nowhere and opens nothing.
class MoviePage : public QWebEnginePage {
 public:
  MoviePage(QWebEngineProfile* profile, QString key, std::function<void(const std::string&)> heard)
      : QWebEnginePage(profile), marker_(QStringLiteral("\x01ulix-movie:") + key + QLatin1Char(':')),
        heard_(std::move(heard)) {
    connect(this, &QWebEnginePage::featurePermissionRequested, this, [this](const QUrl& origin, Feature feature) {
      setFeaturePermission(origin, feature, PermissionDeniedByUser);
    });
  }

 protected:
  void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString& message, int, const QString&) override {
    if (message.startsWith(marker_)) heard_(message.mid(marker_.size()).toStdString());
  }
  bool acceptNavigationRequest(const QUrl& address, NavigationType, bool) override {
    return address.scheme() == QLatin1String(MovieScheme::name) && address.path() == QLatin1String("/page.html");
  }
  QWebEnginePage* createWindow(WebWindowType) override { return nullptr; }

 private:
  QString marker_;
  std::function<void(const std::string&)> heard_;
};

MoviePlayer::MoviePlayer(int commandInput, int eventOutput, QByteArray movie, const QString& ruffleFolder)
    : commandInput_(commandInput), eventOutput_(eventOutput), profile_(std::make_unique<QWebEngineProfile>()) {
  auto* scheme = new MovieScheme(std::move(movie), ruffleFolder, profile_.get());
  profile_->installUrlSchemeHandler(MovieScheme::name, scheme);
  profile_->setUrlRequestInterceptor(new OwnSchemeOnly(profile_.get()));
  setMovieRules(*profile_);

  box_ = std::make_unique<QWidget>(nullptr, Qt::FramelessWindowHint);
  box_->setAttribute(Qt::WA_NativeWindow);
  box_->setStyleSheet(QStringLiteral("background: black"));
  view_ = new QWebEngineView(box_.get());
  const QString key = randomKey();
  page_ = new MoviePage(profile_.get(), key, [this](const std::string& report) { heard(report); });
  view_->setPage(page_);
  view_->setContextMenuPolicy(Qt::NoContextMenu);
  connect(page_, &QWebEnginePage::loadFinished, this, [this](bool loaded) {
    if (!loaded) return fail("проигрыватель Flash не запустился");
    pageLoaded_ = true;
    startWhenReady();
  });
  page_->load(MovieScheme::pageAddress(key));

  openingTimeout_.setSingleShot(true);
  connect(&openingTimeout_, &QTimer::timeout, this, [this] { fail("проигрыватель Flash не прочёл ролик"); });
  openingTimeout_.start(openingMs);

  commands_ = std::make_unique<QSocketNotifier>(commandInput_, QSocketNotifier::Read);
  connect(commands_.get(), &QSocketNotifier::activated, this, [this] { readCommands(); });
}

MoviePlayer::~MoviePlayer() {
  // The page goes before its profile.
  delete page_;
}

// The shell's commands, a line each; when the shell goes, so does the player.
void MoviePlayer::readCommands() {
  char bytes[4096];
  const ssize_t got = read(commandInput_, bytes, sizeof bytes);
  if (got < 0 && (errno == EINTR || errno == EAGAIN)) return;
  if (got <= 0) {
    commands_->setEnabled(false);
    QCoreApplication::quit();
    return;
  }
  pendingInput_.append(bytes, static_cast<std::size_t>(got));
  for (std::size_t end; (end = pendingInput_.find('\n')) != std::string::npos;) {
    const std::string line = pendingInput_.substr(0, end);
    pendingInput_.erase(0, end + 1);
    if (const auto command = page_player::parseMessage(line)) handle(*command);
  }
  if (pendingInput_.size() > page_player::longestLine) pendingInput_.clear();
}

void MoviePlayer::handle(const Message& command) {
  const auto& numbers = command.numbers;
  if (command.name == "autostart" && !numbers.empty() && !autoStart_) {
    autoStart_ = numbers[0] != 0;
    startWhenReady();
  } else if (command.name == "window" && !numbers.empty()) showIn(static_cast<unsigned long>(numbers[0]));
  else if (command.name == "place" && numbers.size() == 8) place(command);
  else if (command.name == "shape") shape(command);
  else if (command.name == "play") tellPlayer(QStringLiteral("play()"));
  else if (command.name == "pause") tellPlayer(QStringLiteral("pauseOrGoOn()"));
  else if (command.name == "stop") tellPlayer(QStringLiteral("stop()"));
  else if (command.name == "volume" && !numbers.empty())
    tellPlayer(QStringLiteral("setVolume(%1)").arg(double(std::clamp<long long>(numbers[0], 0, 100)) / 100.0));
}

// What the page reports: {"opened": [width, height]}, {"state": "playing"|"paused"|"stopped"}, or
// {"failed": text}.
void MoviePlayer::heard(const std::string& report) {
  const QJsonObject message = QJsonDocument::fromJson(QByteArray::fromStdString(report)).object();
  if (message.contains(QLatin1String("opened")) && !opened_ && !failed_) {
    opened_ = true;
    openingTimeout_.stop();
    const QJsonArray size = message.value(QLatin1String("opened")).toArray();
    send({"opened", {1, size.at(0).toInteger(), size.at(1).toInteger(), 0}, {}});
  } else if (message.contains(QLatin1String("state")) && opened_) {
    const std::string state = message.value(QLatin1String("state")).toString().toStdString();
    if (state == "playing" || state == "paused" || state == "stopped") {
      send({"state", {}, state});
      send({"position", {0}, {}});
    }
  } else if (message.contains(QLatin1String("failed"))) {
    fail("проигрыватель Flash не прочёл ролик");
  }
}

// The box's window becomes a child of the shell's window, as the clips' windows are.
void MoviePlayer::showIn(unsigned long shellWindow) {
  QWindow* parent = QWindow::fromWinId(shellWindow);
  if (!parent) return;
  box_->winId();
  box_->windowHandle()->setParent(parent);
}

void MoviePlayer::place(const Message& command) {
  const auto& n = command.numbers;
  const QRect visible = logical(n[0], n[1], n[2], n[3]);
  const QRect box = logical(n[4], n[5], n[6], n[7]);
  if (visible.isEmpty() || !box_->windowHandle() || !box_->windowHandle()->parent()) {
    box_->hide();
    return;
  }
  box_->setGeometry(visible);
  view_->setGeometry(box.translated(-visible.topLeft()));
  box_->show();
}

// The parts of the seen part that nothing of the shell's window covers.
void MoviePlayer::shape(const Message& command) {
  QRegion uncovered;
  for (std::size_t i = 0; i + 3 < command.numbers.size(); i += 4) {
    const auto* n = &command.numbers[i];
    uncovered += logical(n[0], n[1], n[2], n[3]);
  }
  if (uncovered.isEmpty()) box_->clearMask();
  else box_->setMask(uncovered);
}

// Ruffle reads the movie once the page has loaded and the shell has said whether it starts by
// itself.
void MoviePlayer::startWhenReady() {
  if (!pageLoaded_ || !autoStart_) return;
  page_->runJavaScript(QStringLiteral("window.ulixMovieStart && window.ulixMovieStart(%1)")
                           .arg(*autoStart_ ? QStringLiteral("true") : QStringLiteral("false")));
}

void MoviePlayer::tellPlayer(const QString& call) {
  if (opened_) page_->runJavaScript(QStringLiteral("window.ulixMovie && window.ulixMovie.") + call);
}

void MoviePlayer::send(const Message& event) {
  const std::string line = event.line();
  while (write(eventOutput_, line.data(), line.size()) < 0 && errno == EINTR) {
  }
}

void MoviePlayer::fail(const std::string& why) {
  if (failed_) return;
  failed_ = true;
  openingTimeout_.stop();
  send({"failed", {}, why});
}

}  // namespace platform::movie_player
