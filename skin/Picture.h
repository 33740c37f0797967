#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace skin {

// A decoded picture: rows from the top, each pixel 0xFFRRGGBB.
class Picture {
 public:
  Picture() = default;
  Picture(int width, int height, std::vector<std::uint32_t> pixels);

  int width() const { return width_; }
  int height() const { return height_; }
  bool empty() const { return width_ == 0 || height_ == 0; }
  std::uint32_t pixel(int x, int y) const { return pixels_[static_cast<std::size_t>(y) * width_ + x]; }
  const std::vector<std::uint32_t>& pixels() const { return pixels_; }

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<std::uint32_t> pixels_;
};

// Decodes a JPEG (baseline or progressive) or an uncompressed 8- or 24-bit BMP, telling
// them apart by their first bytes. Throws skin::Error naming `name` for anything else.
Picture decodePicture(std::span<const unsigned char> bytes, const std::string& name);

Picture decodeJpeg(std::span<const unsigned char> bytes, const std::string& name);
Picture decodeBmp(std::span<const unsigned char> bytes, const std::string& name);

}  // namespace skin
