// The BMP reader on any bytes, with the photographs' size limit: a picture of the size it
// claims, or skin::Error.
#include <cstddef>
#include <cstdint>

#include "skin/Error.h"
#include "skin/Picture.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    const skin::Picture picture = skin::decodeBmp({data, size}, "fuzz.bmp", 2048);
    if (picture.bytes().size() != skin::Picture::rowBytes(picture.width()) * static_cast<std::size_t>(picture.height())) __builtin_trap();
  } catch (const skin::Error&) {
  }
  return 0;
}
