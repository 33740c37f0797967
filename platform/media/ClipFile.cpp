#include "platform/media/ClipFile.h"

#include "platform/media/DeviceError.h"
#include "platform/media/DeviceTexts.h"

extern "C" {
#include <libavutil/avstring.h>
}

#include <filesystem>
#include <fstream>
#include <mutex>
#include <system_error>
#include <vector>

namespace platform {

namespace {

// Containers of audio and video clips. Probing is by content, and without this list
// FFmpeg would also "play" text files, playlists and image sequences, or follow
// references to other files.
constexpr const char* acceptedContainers = "avi,mov,matroska,mpeg,mpegts,asf,flv,ogg,wav,mp3,aiff,au,rm,dv,flic,smk";

// FFmpeg's own diagnostics on damaged clips would only clutter the terminal: what went
// wrong reaches the user as the device's text instead.
void quietenFfmpegDiagnostics() {
  static std::once_flag once;
  std::call_once(once, [] { av_log_set_level(AV_LOG_QUIET); });
}

// Whether the start of the file is that of an accepted container, judged by content alone.
// It tells a damaged clip from a file that is no clip at all.
bool startsLikeAcceptedContainer(const std::string& path) {
  constexpr std::size_t probeSize = 64 * 1024;
  std::vector<unsigned char> start(probeSize + AVPROBE_PADDING_SIZE, 0);  // FFmpeg reads zeroed padding past the end
  std::ifstream file(path, std::ios::binary);
  file.read(reinterpret_cast<char*>(start.data()), static_cast<std::streamsize>(probeSize));
  AVProbeData probe{};
  probe.filename = "";
  probe.buf = start.data();
  probe.buf_size = static_cast<int>(file.gcount());
  int score = 0;
  const AVInputFormat* format = av_probe_input_format3(&probe, 1, &score);
  return format != nullptr && score > AVPROBE_SCORE_RETRY && av_match_list(format->name, acceptedContainers, ',') > 0;
}

bool isStillPicture(const AVStream& stream) { return (stream.disposition & AV_DISPOSITION_ATTACHED_PIC) != 0; }

}  // namespace

ClipFile::ClipFile(const std::string& path) : path_(path) {
  quietenFfmpegDiagnostics();
  checkIsPlayableFile();
  openContainer();
  chooseStreams();
}

// Files that are not regular would block (a named pipe) or never end (a device), so they
// are refused before FFmpeg sees them.
void ClipFile::checkIsPlayableFile() const {
  if (path_.empty()) throw DeviceError(device_texts::noFileName());
  std::error_code error;
  const auto status = std::filesystem::status(path_, error);
  if (error) {
    const bool missing = error == std::errc::no_such_file_or_directory || error == std::errc::not_a_directory;
    const bool denied = error == std::errc::permission_denied;
    throw DeviceError(missing  ? device_texts::fileNotFound(path_)
                      : denied ? device_texts::accessDenied(path_)
                               : device_texts::readFailed(path_));
  }
  if (std::filesystem::is_directory(status)) throw DeviceError(device_texts::isFolder(path_));
  if (!std::filesystem::is_regular_file(status)) throw DeviceError(device_texts::notRegularFile(path_));
  if (std::filesystem::file_size(path_, error) == 0 && !error) throw DeviceError(device_texts::emptyFile(path_));
}

void ClipFile::openContainer() {
  AVFormatContext* context = avformat_alloc_context();
  if (context == nullptr) throw DeviceError(device_texts::outOfMemory(path_));
  context->interrupt_callback = AVIOInterruptCB{&ClipFile::isInterrupted, this};
  context->format_whitelist = av_strdup(acceptedContainers);
  context->protocol_whitelist = av_strdup("file");
  // The "file:" prefix keeps a colon in the name from being read as another protocol.
  const std::string url = "file:" + path_;
  const int opened = avformat_open_input(&context, url.c_str(), nullptr, nullptr);
  if (opened < 0) {  // the context is freed by FFmpeg then
    const bool unreadable = opened == AVERROR_INVALIDDATA || opened == AVERROR_EOF;
    if (unreadable && startsLikeAcceptedContainer(path_)) throw DeviceError(device_texts::damagedClip(path_));
    throw DeviceError(device_texts::forOpenFailure(opened, path_));
  }
  format_.reset(context);
  const int analysed = avformat_find_stream_info(format_.get(), nullptr);
  if (analysed < 0) {
    const std::string text = device_texts::forOpenFailure(analysed, path_);
    throw DeviceError(text.empty() ? device_texts::damagedClip(path_) : text);
  }
}

void ClipFile::chooseStreams() {
  AVFormatContext& format = *format_;
  const int bestVideo = av_find_best_stream(&format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
  if (bestVideo >= 0 && !isStillPicture(*format.streams[bestVideo])) videoIndex_ = bestVideo;
  for (unsigned index = 0; videoIndex_ < 0 && index < format.nb_streams; ++index) {
    const AVStream& stream = *format.streams[index];
    if (stream.codecpar->codec_type == AVMEDIA_TYPE_VIDEO && !isStillPicture(stream))
      videoIndex_ = static_cast<int>(index);
  }
  const int bestAudio = av_find_best_stream(&format, AVMEDIA_TYPE_AUDIO, -1, videoIndex_, nullptr, 0);
  if (bestAudio >= 0) audioIndex_ = bestAudio;
  if (videoIndex_ < 0 && audioIndex_ < 0) throw DeviceError(device_texts::noPictureOrSound(path_));
  for (unsigned index = 0; index < format.nb_streams; ++index) {
    const bool chosen = static_cast<int>(index) == videoIndex_ || static_cast<int>(index) == audioIndex_;
    if (!chosen) format.streams[index]->discard = AVDISCARD_ALL;
  }
}

AVStream* ClipFile::videoStream() const { return videoIndex_ < 0 ? nullptr : format_->streams[videoIndex_]; }

AVStream* ClipFile::audioStream() const { return audioIndex_ < 0 ? nullptr : format_->streams[audioIndex_]; }

ClipTime ClipFile::startTime() const {
  return format_->start_time == AV_NOPTS_VALUE ? ClipTime{0} : ClipTime{format_->start_time};
}

ClipTime ClipFile::duration() const {
  return format_->duration == AV_NOPTS_VALUE || format_->duration < 0 ? ClipTime{0} : ClipTime{format_->duration};
}

bool ClipFile::read(AVPacket& packet) {
  while (av_read_frame(format_.get(), &packet) >= 0) {
    if (packet.stream_index == videoIndex_ || packet.stream_index == audioIndex_) return true;
    av_packet_unref(&packet);
  }
  return false;
}

bool ClipFile::seekToStart() {
  const int index = videoIndex_ >= 0 ? videoIndex_ : audioIndex_;
  const AVStream& stream = *format_->streams[index];
  const std::int64_t streamStart = stream.start_time == AV_NOPTS_VALUE ? 0 : stream.start_time;
  if (av_seek_frame(format_.get(), index, streamStart, AVSEEK_FLAG_BACKWARD) >= 0) return true;
  const std::int64_t clipStart = startTime().count();
  return avformat_seek_file(format_.get(), -1, INT64_MIN, clipStart, clipStart, 0) >= 0;
}

void ClipFile::interrupt() { interrupted_ = true; }

int ClipFile::isInterrupted(void* clipFile) { return static_cast<ClipFile*>(clipFile)->interrupted_.load() ? 1 : 0; }

}  // namespace platform
