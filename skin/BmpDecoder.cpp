#include <algorithm>
#include <cstdint>

#include "skin/Error.h"
#include "skin/Picture.h"

namespace skin {

namespace {

std::uint32_t readLittleEndian(std::span<const unsigned char> bytes, std::size_t offset, int count) {
  std::uint32_t value = 0;
  for (int i = count - 1; i >= 0; --i) value = (value << 8) | bytes[offset + static_cast<std::size_t>(i)];
  return value;
}

}  // namespace

// Reads the two kinds of bitmap the skin ships: 24 bits per pixel and 8 bits with a colour
// table, uncompressed, stored bottom-up or (negative height) top-down.
Picture decodeBmp(std::span<const unsigned char> bytes, const std::string& name, int maxSide) {
  const auto fail = [&name](const std::string& why) { return Error("Рисунок " + name + ": " + why); };
  constexpr std::size_t fileHeaderSize = 14;
  if (bytes.size() < fileHeaderSize + 40) throw fail("файл BMP обрезан");
  const std::uint32_t dataOffset = readLittleEndian(bytes, 10, 4);
  const std::uint32_t infoSize = readLittleEndian(bytes, 14, 4);
  const auto width = static_cast<std::int32_t>(readLittleEndian(bytes, 18, 4));
  const auto rawHeight = static_cast<std::int32_t>(readLittleEndian(bytes, 22, 4));
  const std::uint32_t bitsPerPixel = readLittleEndian(bytes, 28, 2);
  const std::uint32_t compression = readLittleEndian(bytes, 30, 4);
  std::uint32_t paletteSize = readLittleEndian(bytes, 46, 4);

  if (infoSize < 40) throw fail("неизвестный заголовок BMP");
  if (compression != 0) throw fail("сжатые BMP не поддерживаются");
  if (bitsPerPixel != 24 && bitsPerPixel != 8) throw fail("поддерживаются BMP с 8 и 24 битами на точку");
  const bool topDown = rawHeight < 0;
  const std::int64_t height = topDown ? -static_cast<std::int64_t>(rawHeight) : rawHeight;
  if (width <= 0 || height <= 0) throw fail("недопустимый размер BMP");
  if (width > maxSide || height > maxSide) throw fail("слишком большой BMP");

  std::vector<unsigned char> palette;  // red, green, blue of each colour
  if (bitsPerPixel == 8) {
    if (paletteSize == 0 || paletteSize > 256) paletteSize = 256;
    const std::size_t paletteOffset = fileHeaderSize + infoSize;
    if (paletteOffset + paletteSize * 4 > bytes.size()) throw fail("таблица цветов BMP обрезана");
    for (std::uint32_t i = 0; i < paletteSize; ++i) {
      const std::size_t at = paletteOffset + i * 4;
      palette.insert(palette.end(), {bytes[at + 2], bytes[at + 1], bytes[at]});
    }
  }

  const std::size_t rowBytes = ((static_cast<std::size_t>(width) * bitsPerPixel + 31) / 32) * 4;
  if (dataOffset > bytes.size() || rowBytes * static_cast<std::size_t>(height) > bytes.size() - dataOffset)
    throw fail("точки BMP обрезаны");

  const std::size_t outRowBytes = Picture::rowBytes(width);
  std::vector<unsigned char> rgb(outRowBytes * static_cast<std::size_t>(height));
  for (std::int64_t y = 0; y < height; ++y) {
    const std::int64_t sourceRow = topDown ? y : height - 1 - y;
    const unsigned char* in = bytes.data() + dataOffset + static_cast<std::size_t>(sourceRow) * rowBytes;
    unsigned char* out = rgb.data() + static_cast<std::size_t>(y) * outRowBytes;
    for (std::int32_t x = 0; x < width; ++x, out += 3) {
      if (bitsPerPixel == 24) {
        out[0] = in[3 * x + 2];  // a bitmap keeps blue first
        out[1] = in[3 * x + 1];
        out[2] = in[3 * x];
      } else if (const std::size_t index = in[x]; 3 * index < palette.size()) {
        std::copy_n(palette.begin() + static_cast<std::ptrdiff_t>(3 * index), 3, out);
      }  // a colour beyond the table stays black
    }
  }
  return Picture(width, static_cast<int>(height), std::move(rgb));
}

}  // namespace skin
