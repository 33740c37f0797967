#pragma once

#include <cstdint>
#include <future>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace skin {

// A decoded picture: rows from the top, each pixel three bytes (red, green, blue), each row
// padded to a whole number of four bytes so that it can be drawn where it lies. Three bytes a
// pixel, not four: the windows' pictures are most of the program's own memory, and none of
// them has an alpha channel.
class Picture {
 public:
  Picture() = default;
  // `rgb` holds `height` rows of rowBytes(width) bytes.
  Picture(int width, int height, std::vector<unsigned char> rgb);

  static std::size_t rowBytes(int width) { return (static_cast<std::size_t>(width) * 3 + 3) / 4 * 4; }

  // A picture of the program's own resources, decoded when it is first used, so that a
  // window that is never shown costs none of its pictures' memory. One that cannot be
  // decoded then is drawn as nothing. The bytes outlive the picture.
  static Picture decodedOnFirstUse(std::span<const unsigned char> bytes, std::string name);
  // Decodes those of `pictures` that wait for their first use, one after another on a worker
  // thread, so that a window shown at once has its pictures while the rest of the program
  // starts; a first use before its picture is done waits for that one. The pictures must not
  // be used from another thread. The JPEG library reads the process's environment as it
  // decodes, so nothing may write to the environment until the worker has ended, which the
  // returned future tells.
  static std::future<void> decodeAhead(const std::vector<Picture*>& pictures);

  int width() const { return decoded().width_; }
  int height() const { return decoded().height_; }
  bool empty() const { return width() == 0 || height() == 0; }
  // The pixel as 0xFFRRGGBB.
  std::uint32_t pixel(int x, int y) const {
    const unsigned char* at =
        bytes().data() + static_cast<std::size_t>(y) * rowBytes(width()) + 3 * static_cast<std::size_t>(x);
    return 0xFF000000u | (std::uint32_t{at[0]} << 16) | (std::uint32_t{at[1]} << 8) | at[2];
  }
  const std::vector<unsigned char>& bytes() const { return decoded().rgb_; }

  // The same picture drawn at twice the size, for a screen of two device pixels per pixel:
  // decoded from its file on first use; null when there is none, or when it is damaged or
  // not exactly twice the size, so that the picture itself is drawn enlarged instead.
  const Picture* doubleSize() const;
  // The bytes outlive the picture (they are the program's own resources).
  void setDoubleSizeSource(std::span<const unsigned char> bytes, std::string name);

 private:
  const Picture& decoded() const {
    if (ahead_.valid()) takeDecodedAhead();
    else if (!sourceBytes_.empty()) decode();
    return *this;
  }
  void decode() const;
  void takeDecodedAhead() const;

  // Set once, by the first use of a picture decoded then.
  mutable int width_ = 0;
  mutable int height_ = 0;
  mutable std::vector<unsigned char> rgb_;
  mutable std::span<const unsigned char> sourceBytes_;  // until decoded
  mutable std::shared_future<std::shared_ptr<const Picture>> ahead_;  // until taken, when decoded ahead
  std::string sourceName_;
  std::span<const unsigned char> doubleSizeBytes_;
  std::string doubleSizeName_;
  mutable std::shared_ptr<const Picture> doubleSize_;  // shared, so that pictures stay copyable
  mutable bool doubleSizeRead_ = false;
};

// The name of a picture's double-size file: "i1.jpg" → "i1@2x.jpg".
std::string doubleSizeName(const std::string& fileName);

// The largest width and height decoded unless the caller asks for less: a damaged header
// cannot make a decoder take more memory than a picture of this square.
constexpr int maxPictureSide = 4096;

// Decodes a JPEG (baseline or progressive) or an uncompressed 8- or 24-bit BMP, telling
// them apart by their first bytes. Throws skin::Error naming `name` for anything else,
// a picture wider or higher than maxSide included.
Picture decodePicture(std::span<const unsigned char> bytes, const std::string& name, int maxSide = maxPictureSide);

Picture decodeJpeg(std::span<const unsigned char> bytes, const std::string& name, int maxSide = maxPictureSide);
Picture decodeBmp(std::span<const unsigned char> bytes, const std::string& name, int maxSide = maxPictureSide);

}  // namespace skin
