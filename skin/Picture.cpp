#include "skin/Picture.h"

#include "skin/Error.h"

#include <algorithm>
#include <system_error>
#include <utility>

namespace skin {

Picture::Picture(int width, int height, std::vector<unsigned char> rgb)
    : width_(width), height_(height), rgb_(std::move(rgb)) {}

Picture Picture::decodedOnFirstUse(std::span<const unsigned char> bytes, std::string name) {
  Picture picture;
  picture.sourceBytes_ = bytes;
  picture.sourceName_ = std::move(name);
  return picture;
}

void Picture::decode() const {
  const auto bytes = std::exchange(sourceBytes_, {});
  try {
    Picture decoded = decodePicture(bytes, sourceName_);
    width_ = decoded.width_;
    height_ = decoded.height_;
    rgb_ = std::move(decoded.rgb_);
  } catch (const Error&) {
  }
}

namespace {

struct DecodeJob {
  std::span<const unsigned char> bytes;
  std::string name;
  std::promise<std::shared_ptr<const Picture>> result;
};

void runJobs(std::vector<DecodeJob>& jobs) {
  for (DecodeJob& job : jobs) {
    try {
      job.result.set_value(std::make_shared<const Picture>(decodePicture(job.bytes, job.name)));
    } catch (const Error&) {
      job.result.set_value(std::make_shared<const Picture>());  // drawn as nothing, as when decoded on first use
    } catch (...) {
      job.result.set_exception(std::current_exception());
    }
  }
}

}  // namespace

std::future<void> Picture::decodeAhead(const std::vector<Picture*>& pictures) {
  auto jobs = std::make_shared<std::vector<DecodeJob>>();
  for (Picture* picture : pictures) {
    if (picture->sourceBytes_.empty()) continue;
    DecodeJob& job = jobs->emplace_back(DecodeJob{std::exchange(picture->sourceBytes_, {}), picture->sourceName_, {}});
    picture->ahead_ = job.result.get_future().share();
  }
  try {
    // The finished jobs go at once: each promise would hold its decoded picture for as long
    // as the returned future lives, a second copy of every picture beside the one taken.
    return std::async(std::launch::async, [jobs] {
      runJobs(*jobs);
      jobs->clear();
    });
  } catch (const std::system_error&) {
    // No thread to be had (a process limit of the user's): decoded here and now instead.
    runJobs(*jobs);
    std::promise<void> done;
    done.set_value();
    return done.get_future();
  }
}

// The worker's result is shared with any copy of this picture made before its first use,
// so its bytes are copied, not taken.
void Picture::takeDecodedAhead() const {
  const auto result = std::exchange(ahead_, {});
  const Picture& decoded = *result.get();
  width_ = decoded.width_;
  height_ = decoded.height_;
  rgb_ = decoded.rgb_;
}

const Picture* Picture::doubleSize() const {
  if (!doubleSizeRead_) {
    doubleSizeRead_ = true;
    try {
      if (!doubleSizeBytes_.empty()) {
        // Nothing larger than twice this picture is decoded, whatever its header claims.
        const int maxSide = 2 * std::max(width(), height());
        auto decoded = std::make_shared<const Picture>(decodePicture(doubleSizeBytes_, doubleSizeName_, maxSide));
        if (decoded->width() == 2 * width() && decoded->height() == 2 * height()) doubleSize_ = std::move(decoded);
      }
    } catch (const Error&) {
    }
  }
  return doubleSize_.get();
}

void Picture::setDoubleSizeSource(std::span<const unsigned char> bytes, std::string name) {
  doubleSizeBytes_ = bytes;
  doubleSizeName_ = std::move(name);
  doubleSize_.reset();
  doubleSizeRead_ = false;
}

std::string doubleSizeName(const std::string& fileName) {
  const auto dot = fileName.rfind('.');
  if (dot == std::string::npos) return fileName + "@2x";
  return fileName.substr(0, dot) + "@2x" + fileName.substr(dot);
}

Picture decodePicture(std::span<const unsigned char> bytes, const std::string& name, int maxSide) {
  if (bytes.size() >= 2 && bytes[0] == 0xFF && bytes[1] == 0xD8) return decodeJpeg(bytes, name, maxSide);
  if (bytes.size() >= 2 && bytes[0] == 'B' && bytes[1] == 'M') return decodeBmp(bytes, name, maxSide);
  throw Error("Рисунок " + name + " не является файлом JPEG или BMP");
}

}  // namespace skin
