#include "platform/media/DeviceTexts.h"

extern "C" {
#include <libavutil/error.h>
}

#include <cerrno>

namespace platform::device_texts {

std::string noFileName() { return "Не указано имя файла клипа."; }

std::string fileNotFound(const std::string& path) { return "Файл не найден: " + path; }

std::string accessDenied(const std::string& path) { return "Нет доступа к файлу: " + path; }

std::string isFolder(const std::string& path) { return "Это папка, а не файл клипа: " + path; }

std::string notRegularFile(const std::string& path) {
  return "Это не обычный файл, клип из него не воспроизвести: " + path;
}

std::string emptyFile(const std::string& path) { return "Файл пуст: " + path; }

std::string notAClip(const std::string& path) { return "Файл не является видеоклипом: " + path; }

std::string damagedClip(const std::string& path) { return "Файл клипа повреждён или обрезан: " + path; }

std::string readFailed(const std::string& path) { return "Ошибка чтения файла: " + path; }

std::string outOfMemory(const std::string& path) { return "Недостаточно памяти, чтобы открыть файл: " + path; }

std::string unsupportedFormat(const std::string& path) {
  return "Этот вариант формата клипа не поддерживается: " + path;
}

std::string noPictureOrSound(const std::string& path) { return "В файле нет ни изображения, ни звука: " + path; }

std::string noVideoDecoder(const std::string& codec, const std::string& path) {
  return "Нет декодера для формата видео " + codec + ": " + path;
}

std::string noAudioDecoder(const std::string& codec, const std::string& path) {
  return "Нет декодера для формата звука " + codec + ": " + path;
}

std::string noShowableFrame(const std::string& path) {
  return "В файле нет ни одного кадра, который можно показать: " + path;
}

std::string noPlayableSound(const std::string& path) {
  return "В файле нет звука, который можно воспроизвести: " + path;
}

std::string forOpenFailure(int errorCode, const std::string& path) {
  switch (errorCode) {
    case AVERROR(ENOENT):
    case AVERROR(ENOTDIR):
      return fileNotFound(path);
    case AVERROR(EACCES):
    case AVERROR(EPERM):
      return accessDenied(path);
    case AVERROR(EISDIR):
      return isFolder(path);
    case AVERROR(EIO):
      return readFailed(path);
    case AVERROR(ENOMEM):
      return outOfMemory(path);
    case AVERROR_INVALIDDATA:
    case AVERROR_DEMUXER_NOT_FOUND:
    case AVERROR_STREAM_NOT_FOUND:
    case AVERROR(EINVAL):  // also what a container outside the accepted list gives
      return notAClip(path);
    case AVERROR_EOF:
      return damagedClip(path);
    case AVERROR_PATCHWELCOME:
      return unsupportedFormat(path);
    default:
      return {};
  }
}

}  // namespace platform::device_texts
