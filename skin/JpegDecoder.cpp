#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

#include "skin/Error.h"
#include "skin/Picture.h"

namespace skin {

namespace {

// libjpeg reports fatal errors through error_exit, which must not return; it jumps back
// into readJpeg, which then reports failure. readJpeg holds no C++ objects of its own,
// so the jump skips no destructor; the row buffer comes from libjpeg's own pool.
struct ErrorManager {
  jpeg_error_mgr base;
  std::jmp_buf jump;
  char message[JMSG_LENGTH_MAX];
};

void onFatalError(j_common_ptr info) {
  auto* manager = reinterpret_cast<ErrorManager*>(info->err);
  (*info->err->format_message)(info, manager->message);
  std::longjmp(manager->jump, 1);
}

void ignoreMessage(j_common_ptr, int) {}

// A progressive picture is read scan by scan, each over the whole picture: a small file of
// thousands of scans would keep the program busy for minutes, so more scans than any encoder
// writes make the file count as damaged.
constexpr int maxScans = 500;

void limitScans(j_common_ptr info) {
  const auto* decompress = reinterpret_cast<j_decompress_ptr>(info);
  if (decompress->input_scan_number <= maxScans) return;
  auto* manager = reinterpret_cast<ErrorManager*>(info->err);
  std::snprintf(manager->message, sizeof manager->message, "больше %d проходов", maxScans);
  std::longjmp(manager->jump, 1);
}

enum class JpegResult { Decoded, Damaged, TooLarge };

// The size is checked from the header, before libjpeg allocates anything for the picture.
JpegResult readJpeg(std::span<const unsigned char> bytes, int maxSide, std::vector<unsigned char>& rgb, int& width,
                    int& height, ErrorManager& errors) {
  jpeg_decompress_struct info{};
  jpeg_progress_mgr progress{};
  progress.progress_monitor = limitScans;
  info.err = jpeg_std_error(&errors.base);
  errors.base.error_exit = onFatalError;
  errors.base.emit_message = ignoreMessage;
  if (setjmp(errors.jump)) {
    jpeg_destroy_decompress(&info);
    return JpegResult::Damaged;
  }
  jpeg_create_decompress(&info);
  info.progress = &progress;
  jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
  jpeg_read_header(&info, TRUE);
  if (info.image_width > static_cast<unsigned>(maxSide) || info.image_height > static_cast<unsigned>(maxSide)) {
    jpeg_destroy_decompress(&info);
    return JpegResult::TooLarge;
  }
  info.out_color_space = JCS_RGB;
  jpeg_start_decompress(&info);
  width = static_cast<int>(info.output_width);
  height = static_cast<int>(info.output_height);
  const std::size_t rowBytes = Picture::rowBytes(width);
  rgb.resize(rowBytes * static_cast<std::size_t>(height));
  // libjpeg writes each row where it lies in the picture, in the picture's own byte order.
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = rgb.data() + static_cast<std::size_t>(info.output_scanline) * rowBytes;
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return JpegResult::Decoded;
}

}  // namespace

Picture decodeJpeg(std::span<const unsigned char> bytes, const std::string& name, int maxSide) {
  std::vector<unsigned char> rgb;
  int width = 0;
  int height = 0;
  ErrorManager errors{};
  const JpegResult result = readJpeg(bytes, maxSide, rgb, width, height, errors);
  if (result == JpegResult::TooLarge) throw Error("Рисунок " + name + ": слишком большой JPEG");
  if (result == JpegResult::Damaged) throw Error("Рисунок " + name + " повреждён: " + errors.message);
  return Picture(width, height, std::move(rgb));
}

}  // namespace skin
