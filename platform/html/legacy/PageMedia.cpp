#include "platform/html/legacy/PageMedia.h"

#include <QApplication>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTimer>
#include <QWebEngineScript>
#include <algorithm>

#include "platform/html/CourseAddress.h"
#include "platform/html/CourseBrowser.h"
#include "platform/html/CourseScheme.h"
#include "platform/html/CourseView.h"
#include "platform/html/legacy/MediaElement.h"
#include "platform/html/legacy/PageClip.h"

namespace platform {

namespace {

QString nameOf(const QUrl& address) { return QFileInfo(address.path(QUrl::FullyDecoded)).fileName(); }

// The player reads the clip through a descriptor of its own; its texts say so.
QString forStudent(QString playerText, const QString& clipName) {
  return playerText.replace(QStringLiteral("/proc/self/fd/3"), clipName);
}

// A text as a script's string literal.
QString scriptString(const QString& text) {
  return QString::fromUtf8(QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact)).mid(1).chopped(1);
}

// A frame says it lives every second; one that has been silent this long is gone.
constexpr std::chrono::milliseconds frameLease{3500};
const QString linkSounds = QStringLiteral("link");

QString frameOf(const QString& id) { return id.section(QLatin1Char('/'), 0, 0); }

}  // namespace

PageMedia::PageMedia(CourseView& view) : QObject(&view), view_(view) {
  view_.window()->installEventFilter(this);
  view_.browser().frameLifelines().onEnded(*this, [this](const QString& frame) {
    if (frameLeases_.count(frame)) checkLeasesLater();
  });
}

PageMedia::~PageMedia() = default;

void PageMedia::handle(const QJsonObject& request) {
  const QString operation = request.value(QLatin1String("op")).toString();
  const QString id = request.value(QLatin1String("id")).toString();
  if (operation == QLatin1String("open")) {
    if (const auto element = MediaElement::from(request)) open(*element);
  } else if (operation == QLatin1String("leave")) {
    leaveFrame(request.value(QLatin1String("frame")).toString());
  } else if (PageClip* found = clip(id)) {
    if (operation == QLatin1String("place")) found->place(ElementPlace::from(request));
    else if (operation == QLatin1String("play")) found->play();
    else if (operation == QLatin1String("pause")) found->pauseOrResume();
    else if (operation == QLatin1String("stop")) found->stop();
    else if (operation == QLatin1String("seek")) found->seek(std::max<qint64>(0, request.value(QLatin1String("ms")).toInteger()));
    else if (operation == QLatin1String("volume")) found->setVolume(std::clamp<qint64>(request.value(QLatin1String("volume")).toInteger(), 0, 100));
    else if (operation == QLatin1String("fullscreen")) found->setFullScreen(request.value(QLatin1String("on")).toBool());
    else if (operation == QLatin1String("runs")) found->setRuns(std::max<qint64>(0, request.value(QLatin1String("runs")).toInteger()));
    else if (operation == QLatin1String("close")) closeLater(id);
  }
}

void PageMedia::open(const MediaElement& element) {
  closeLater(element.id);
  const bool full = clips_.size() >= mostAtOnce || (element.movie && moviesOpen() >= mostMoviesAtOnce);
  if (full && !(element.chosen && makeRoom(element.movie))) {
    tellPage(element.id, {QStringLiteral("waiting")});
    return;
  }
  const QString name = nameOf(element.source);
  const QString file =
      kindOf(element.source) == AddressKind::Course ? courseFileFor(element.source, view_.browser().contentRoot()) : QString();
  const QString what = element.movie ? QStringLiteral("Flash-ролик") : QStringLiteral("Клип");
  if (file.isEmpty()) {
    view_.noticeOncePerPage(QStringLiteral("%1 «%2» не найден в материалах курса").arg(what, name).toStdString());
    tellPage(element.id, {QStringLiteral("failed")});
    return;
  }
  try {
    auto clip = std::make_unique<PageClip>(view_, element, file);
    const QString id = element.id;
    clip->onState([this, id](const PageClip::State& state) { tellPage(id, state); });
    clip->onFailed([this, id, name, what](const QString& text) {
      const QString why = text.isEmpty() ? QStringLiteral("проигрыватель остановился") : forStudent(text, name);
      view_.noticeOncePerPage(QStringLiteral("%1 «%2» не воспроизводится: %3").arg(what, name, why).toStdString());
      tellPage(id, {QStringLiteral("failed")});
      closeLater(id);
    });
    clips_[id] = std::move(clip);
    opened_.push_back(id);
    const QString frame = frameOf(id);
    if (frame != linkSounds && !frameLeases_.count(frame)) {
      frameLeases_[frame] = std::chrono::steady_clock::now() + frameLease;
      checkLeasesLater();
    }
    watchWindow(true);
  } catch (const std::exception&) {
    view_.noticeOncePerPage(QStringLiteral("%1 «%2» не воспроизводится: проигрыватель не запустился").arg(what, name).toStdString());
    tellPage(element.id, {QStringLiteral("failed")});
  }
}

// The page's oldest clip in its boxes (its oldest movie, for a movie while two play) gives way
// to the one the student starts, and waits behind a placeholder of its own; a link's sound is
// not the page's to give.
bool PageMedia::makeRoom(bool forMovie) {
  const bool movieGoes = forMovie && moviesOpen() >= mostMoviesAtOnce;
  const auto oldest = std::find_if(opened_.begin(), opened_.end(), [this, movieGoes](const QString& id) {
    return frameOf(id) != linkSounds && (!movieGoes || clips_.at(id)->isMovie());
  });
  if (oldest == opened_.end()) return false;
  const QString id = *oldest;
  tellPage(id, {QStringLiteral("waiting")});
  closeLater(id);
  return true;
}

// A sound a link leads to plays once, with no box, until the page is left.
void PageMedia::playSound(const QUrl& address) {
  MediaElement sound;
  sound.id = QStringLiteral("%1/%2").arg(linkSounds).arg(++soundLinks_);
  sound.source = address;
  open(sound);
}

int PageMedia::moviesOpen() const {
  return int(std::count_if(clips_.begin(), clips_.end(), [](const auto& entry) { return entry.second->isMovie(); }));
}

// Clips end from the event loop, never inside their own player's report.
void PageMedia::closeLater(const QString& id) {
  auto found = clips_.find(id);
  if (found == clips_.end()) return;
  QObject* clip = found->second.release();
  clips_.erase(found);
  opened_.erase(std::remove(opened_.begin(), opened_.end(), id), opened_.end());
  if (clips_.empty()) {
    watchWindow(false);
    frameLeases_.clear();
  }
  QTimer::singleShot(0, clip, [clip] { delete clip; });
}

void PageMedia::leaveFrame(const QString& frame) {
  const QString prefix = frame + QLatin1Char('/');
  std::vector<QString> leaving;
  for (const auto& [id, clip] : clips_)
    if (id.startsWith(prefix)) leaving.push_back(id);
  for (const QString& id : leaving) closeLater(id);
}

// The leases are looked at a few seconds after a frame's first player opens and after a
// frame's lifeline ends, and at no other time.
void PageMedia::checkLeasesLater() {
  QTimer::singleShot(frameLease + std::chrono::milliseconds(100), this, [this] { endSilentFrames(); });
}

// A frame whose lifeline has ended ends its players once a few seconds more have passed without
// one: a page's window.stop() ends the lifeline of a frame that lives on, which holds a new one.
void PageMedia::endSilentFrames() {
  const auto now = std::chrono::steady_clock::now();
  FrameLifelines& lifelines = view_.browser().frameLifelines();
  for (auto& [frame, until] : frameLeases_)
    if (lifelines.held(frame)) until = now + frameLease;
  std::vector<QString> silent;
  for (const auto& [id, clip] : clips_) {
    const auto lease = frameLeases_.find(frameOf(id));
    if (lease != frameLeases_.end() && lease->second < now) silent.push_back(id);
  }
  for (const QString& id : silent) closeLater(id);
}

void PageMedia::closeAll() {
  std::vector<QString> all;
  for (const auto& [id, clip] : clips_) all.push_back(id);
  for (const QString& id : all) closeLater(id);
}

PageClip* PageMedia::clip(const QString& id) const {
  const auto found = clips_.find(id);
  return found == clips_.end() ? nullptr : found->second.get();
}

// The element's scripts read what the player does (playState, the clip's size, its length and
// where it stands).
void PageMedia::tellPage(const QString& id, const PageClip::State& state) {
  const QString call = QStringLiteral("window.__ulixMediaState && window.__ulixMediaState(%1, %2, %3, %4, %5, %6, %7)")
                           .arg(scriptString(id), scriptString(state.mode))
                           .arg(state.naturalSize.width())
                           .arg(state.naturalSize.height())
                           .arg(state.durationMs)
                           .arg(state.positionMs)
                           .arg(state.fullScreen ? QStringLiteral("true") : QStringLiteral("false"));
  view_.page()->runJavaScript(call, QWebEngineScript::MainWorld);
}

// While a clip is shown, the widgets of its window that may come over it (a fold-out panel)
// are watched; a hidden window's page plays nothing.
void PageMedia::watchWindow(bool watching) {
  if (watching == watching_) return;
  watching_ = watching;
  if (watching) qApp->installEventFilter(this);
  else qApp->removeEventFilter(this);
}

bool PageMedia::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  // Minimising hides a window too, of itself; the page plays on then, as it did.
  if (watched == view_.window() && type == QEvent::Hide && !event->spontaneous()) closeAll();
  const bool moves = type == QEvent::Show || type == QEvent::Hide || type == QEvent::Move || type == QEvent::Resize;
  if (watching_ && moves && watched->isWidgetType() && watched != &view_) {
    auto* widget = static_cast<QWidget*>(watched);
    if (widget->window() == view_.window() && !view_.isAncestorOf(widget) && !replacing_) {
      replacing_ = true;
      QTimer::singleShot(0, this, [this] {
        replacing_ = false;
        for (const auto& [id, clip] : clips_) clip->placeAgain();
      });
    }
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace platform
