#include "platform/pageplayer/PagePlayer.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "platform/media/DeviceError.h"
#include "platform/pageplayer/DevicePlayback.h"
#include "platform/pageplayer/MidiPlayback.h"

namespace platform::page_player {

namespace {

// A MIDI song is read whole; a file larger than this is not one.
constexpr std::size_t largestSong = 4 * 1024 * 1024;
// Pictures are made no larger than this on either side, whatever the box.
constexpr int largestSide = 2048;

std::vector<std::uint8_t> readStart(int descriptor, std::size_t limit) {
  std::vector<std::uint8_t> bytes(limit);
  std::size_t got = 0;
  while (got < limit) {
    const ssize_t read = pread(descriptor, bytes.data() + got, limit - got, static_cast<off_t>(got));
    if (read < 0 && errno == EINTR) continue;
    if (read <= 0) break;
    got += static_cast<std::size_t>(read);
  }
  bytes.resize(got);
  return bytes;
}

const char* stateName(ClipPlayback::Mode mode) {
  switch (mode) {
    case ClipPlayback::Mode::Playing: return "playing";
    case ClipPlayback::Mode::Paused: return "paused";
    default: return "stopped";
  }
}

}  // namespace

PagePlayer::PagePlayer(int commandInput, int eventOutput) : commandInput_(commandInput), eventOutput_(eventOutput) {
  int ends[2];
  if (pipe2(ends, O_CLOEXEC | O_NONBLOCK) == 0) {
    wakeRead_ = ends[0];
    wakeWrite_ = ends[1];
  }
}

PagePlayer::~PagePlayer() {
  playback_.reset();
  window_.reset();
  if (wakeRead_ >= 0) close(wakeRead_);
  if (wakeWrite_ >= 0) close(wakeWrite_);
}

// A song is told by its bytes; everything else goes to the media device, which reads the
// clip through the descriptor's own path.
std::unique_ptr<ClipPlayback> PagePlayer::open() {
  auto wake = [this] { wakeUp(); };
  if (MidiPlayback::mayHoldSong(readStart(clipDescriptor, MidiPlayback::signatureLength))) {
    std::vector<std::uint8_t> song = MidiPlayback::songIn(readStart(clipDescriptor, largestSong));
    if (song.empty()) throw DeviceError("Музыка MIDI повреждена");
    return std::make_unique<MidiPlayback>(std::move(song), wake);
  }
  return std::make_unique<DevicePlayback>("/proc/self/fd/" + std::to_string(clipDescriptor), wake);
}

int PagePlayer::run() {
  if (wakeRead_ < 0) {
    send({"failed", {}, "Проигрыватель не запустился"});
    return 1;
  }
  try {
    playback_ = open();
  } catch (const std::exception& error) {
    send({"failed", {}, error.what()});
    return 1;
  }
  const QSize natural = playback_->naturalSize();
  send({"opened", {playback_->hasPicture() ? 1 : 0, natural.width(), natural.height(), playback_->length().count()}, {}});
  playback_->setArea({});
  while (!inputEnded_) {
    pollfd watched[3] = {{commandInput_, POLLIN, 0}, {wakeRead_, POLLIN, 0}, {window_ ? window_->descriptor() : -1, POLLIN, 0}};
    if (poll(watched, 3, -1) < 0 && errno != EINTR) break;
    if (watched[1].revents & POLLIN) takeWakeUps();
    if (watched[2].revents & POLLIN) takeWindowEvents();
    if (watched[0].revents & (POLLIN | POLLHUP | POLLERR)) readCommands();
  }
  return 0;
}

void PagePlayer::wakeUp() {
  const char byte = 1;
  [[maybe_unused]] const ssize_t written = write(wakeWrite_, &byte, 1);  // a full pipe wakes already
}

void PagePlayer::takeWakeUps() {
  char bytes[64];
  while (read(wakeRead_, bytes, sizeof bytes) > 0) {
  }
  showPicture();
  if (playback_->takeRunEnded()) runEnded();
}

void PagePlayer::takeWindowEvents() {
  for (ClipWindow::Press control : window_->takeEvents()) press(control);
}

// The player's own controls, as the shell's commands.
void PagePlayer::press(ClipWindow::Press control) {
  if (control == ClipWindow::Press::LeaveFullScreen) {
    showFullScreen(false);
    send({"windowed", {}, {}});
    return;
  }
  if (control == ClipWindow::Press::Stop) playback_->stop();
  else if (playback_->mode() == ClipPlayback::Mode::Playing) playback_->pause();
  else playOrGoOn();
  sendState();
}

void PagePlayer::playOrGoOn() {
  if (playback_->mode() == ClipPlayback::Mode::Paused) {
    playback_->resume();
    return;
  }
  runsDone_ = 0;
  playback_->play();
}

void PagePlayer::readCommands() {
  char bytes[4096];
  const ssize_t got = read(commandInput_, bytes, sizeof bytes);
  if (got <= 0) {
    if (got == 0 || (errno != EINTR && errno != EAGAIN)) inputEnded_ = true;
    return;
  }
  pendingInput_.append(bytes, static_cast<std::size_t>(got));
  for (std::size_t end; (end = pendingInput_.find('\n')) != std::string::npos;) {
    const std::string line = pendingInput_.substr(0, end);
    pendingInput_.erase(0, end + 1);
    if (const auto command = parseMessage(line)) handle(*command);
  }
  if (pendingInput_.size() > longestLine) pendingInput_.clear();
}

void PagePlayer::handle(const Message& command) {
  const std::vector<long long>& n = command.numbers;
  if (command.name == "window") {
    if (!window_ && (playback_->hasPicture() || n[1] != 0) && n[0] > 0 && n[0] <= 0xffffffffLL) {
      window_ = ClipWindow::open(static_cast<std::uint32_t>(n[0]), n[1] != 0);
      if (window_) playback_->setPresenter(window_->presenter());
    }
    return;
  } else if (command.name == "place") {
    if (!window_) return;
    window_->place(QRect(int(n[0]), int(n[1]), int(n[2]), int(n[3])), QRect(int(n[4]), int(n[5]), int(n[6]), int(n[7])));
    playback_->setArea(window_->pictureArea().boundedTo(QSize(largestSide, largestSide)));
    showPicture();
    return;
  } else if (command.name == "shape") {
    if (!window_) return;
    std::vector<QRect> parts;
    for (std::size_t i = 0; i + 3 < n.size(); i += 4) parts.emplace_back(int(n[i]), int(n[i + 1]), int(n[i + 2]), int(n[i + 3]));
    window_->shape(parts);
    return;
  } else if (command.name == "loops") {
    runsWanted_ = std::max<long long>(n[0], 0);
    return;
  } else if (command.name == "play") {
    runsDone_ = 0;
    playback_->play();
  } else if (command.name == "pause") {
    if (playback_->mode() == ClipPlayback::Mode::Paused) playback_->resume();
    else playback_->pause();
  } else if (command.name == "stop") {
    playback_->stop();
  } else if (command.name == "fullscreen") {
    showFullScreen(n[0] != 0);
    return;
  } else if (command.name == "volume") {
    playback_->setVolume(std::clamp<long long>(n[0], 0, 100) / 100.0);
    return;
  } else if (command.name == "seek") {
    playback_->seek(std::chrono::milliseconds{std::max<long long>(n[0], 0)});
    showPicture();
  } else {
    return;
  }
  sendState();
}

// The device makes its pictures for the area they are now shown in.
void PagePlayer::showFullScreen(bool fullScreen) {
  if (!window_) return;
  window_->setFullScreen(fullScreen);
  playback_->setArea(window_->pictureArea().boundedTo(QSize(largestSide, largestSide)));
  showPicture();
}

// A picture the playback did not put into the window itself goes to the window, and is kept
// for a window that opens later (a clip that waits for its play shows its first picture); a
// window that has shown one draws its latest again itself when it moves.
void PagePlayer::showPicture() {
  std::optional<QImage> picture = playback_->takePicture();
  if (picture) latestPicture_ = std::move(*picture);
  if (window_ && !latestPicture_.isNull() && (picture || !window_->hasPicture())) window_->showPicture(latestPicture_);
}

// A run through the clip has ended: another follows while more are wanted.
void PagePlayer::runEnded() {
  ++runsDone_;
  if (runsWanted_ == 0 || runsDone_ < runsWanted_) {
    playback_->play();
    return;
  }
  send({"ended", {}, {}});
  sendState();
}

void PagePlayer::sendState() {
  if (window_) window_->showPlaying(playback_->mode() == ClipPlayback::Mode::Playing);
  send({"state", {}, stateName(playback_->mode())});
  send({"position", {playback_->position().count()}, {}});
}

void PagePlayer::send(const Message& event) {
  const std::string line = event.line();
  std::size_t written = 0;
  while (written < line.size()) {
    const ssize_t wrote = write(eventOutput_, line.data() + written, line.size() - written);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) {
      inputEnded_ = true;  // the shell has gone
      return;
    }
    written += static_cast<std::size_t>(wrote);
  }
}

}  // namespace platform::page_player
