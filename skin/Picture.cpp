#include "skin/Picture.h"

#include "skin/Error.h"

namespace skin {

Picture::Picture(int width, int height, std::vector<std::uint32_t> pixels)
    : width_(width), height_(height), pixels_(std::move(pixels)) {}

Picture decodePicture(std::span<const unsigned char> bytes, const std::string& name, int maxSide) {
  if (bytes.size() >= 2 && bytes[0] == 0xFF && bytes[1] == 0xD8) return decodeJpeg(bytes, name, maxSide);
  if (bytes.size() >= 2 && bytes[0] == 'B' && bytes[1] == 'M') return decodeBmp(bytes, name, maxSide);
  throw Error("Рисунок " + name + " не является файлом JPEG или BMP");
}

}  // namespace skin
