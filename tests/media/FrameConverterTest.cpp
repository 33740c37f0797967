// Converting decoded pictures for the screen. Run under AddressSanitizer this also shows
// that the scaler never writes past the image it is given, whatever the sizes.

#include <gtest/gtest.h>

#include "platform/media/FrameConverter.h"

extern "C" {
#include <libavutil/pixdesc.h>
}

namespace media_test {
namespace {

using platform::FrameConverter;
using platform::ffmpeg::FramePointer;
using platform::ffmpeg::ScalerPointer;

FramePointer allocateFrame(AVPixelFormat format, int width, int height) {
  FramePointer frame{av_frame_alloc()};
  frame->format = format;
  frame->width = width;
  frame->height = height;
  if (av_frame_get_buffer(frame.get(), 0) < 0) return nullptr;
  return frame;
}

FramePointer convertedByScaler(const AVFrame& source, AVPixelFormat format) {
  auto picture = allocateFrame(format, source.width, source.height);
  ScalerPointer scaler{sws_getContext(source.width, source.height, static_cast<AVPixelFormat>(source.format),
                                      source.width, source.height, format, SWS_POINT, nullptr, nullptr, nullptr)};
  sws_scale(scaler.get(), source.data, source.linesize, 0, source.height, picture->data, picture->linesize);
  return picture;
}

FramePointer solidRgbPicture(int width, int height, std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
  auto rgb = allocateFrame(AV_PIX_FMT_RGB24, width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      std::uint8_t* pixel = rgb->data[0] + y * rgb->linesize[0] + x * 3;
      pixel[0] = red;
      pixel[1] = green;
      pixel[2] = blue;
    }
  }
  return rgb;
}

// A picture of one colour in `format`. Packed formats are converted from RGB by the
// scaler. Planar ones get each plane filled with the value the scaler gives a small even
// picture, because at an odd edge the scaler's own conversion averages in a missing
// pixel. Palette pictures are written directly, as the scaler does not make them.
FramePointer solidPicture(AVPixelFormat format, int width, int height, std::uint8_t red, std::uint8_t green,
                          std::uint8_t blue) {
  if (format == AV_PIX_FMT_PAL8) {
    auto picture = allocateFrame(format, width, height);
    for (int y = 0; y < height; ++y) std::fill_n(picture->data[0] + y * picture->linesize[0], width, std::uint8_t{5});
    auto* palette = reinterpret_cast<std::uint32_t*>(picture->data[1]);
    palette[5] = 0xff000000U | (std::uint32_t{red} << 16) | (std::uint32_t{green} << 8) | blue;
    return picture;
  }
  const AVPixFmtDescriptor& description = *av_pix_fmt_desc_get(format);
  if ((description.flags & AV_PIX_FMT_FLAG_PLANAR) == 0)
    return convertedByScaler(*solidRgbPicture(width, height, red, green, blue), format);
  const auto sample = convertedByScaler(*solidRgbPicture(16, 16, red, green, blue), format);
  auto picture = allocateFrame(format, width, height);
  for (int plane = 0; plane < 4 && picture->data[plane] != nullptr; ++plane) {
    const int planeHeight = plane == 1 || plane == 2 ? AV_CEIL_RSHIFT(height, description.log2_chroma_h) : height;
    std::fill_n(picture->data[plane], static_cast<std::size_t>(picture->linesize[plane]) * planeHeight,
                sample->data[plane][0]);
  }
  return picture;
}

struct ConversionCase {
  const char* name;
  friend void PrintTo(const ConversionCase& value, std::ostream* stream) { *stream << value.name; }
  AVPixelFormat source;
  QSize sourceSize;
  QSize shownSize;
};

class Conversion : public ::testing::TestWithParam<ConversionCase> {};

TEST_P(Conversion, GivesAnImageOfTheShownSizeInTheRightColour) {
  const auto& conversion = GetParam();
  auto picture =
      solidPicture(conversion.source, conversion.sourceSize.width(), conversion.sourceSize.height(), 200, 40, 60);
  ASSERT_TRUE(picture);
  FrameConverter converter;
  const QImage image = converter.convert(*picture, conversion.shownSize);
  ASSERT_FALSE(image.isNull());
  EXPECT_EQ(image.size(), conversion.shownSize);
  const QPoint corners[] = {
      {0, 0}, {image.width() - 1, 0}, {0, image.height() - 1}, {image.width() - 1, image.height() - 1}};
  for (const QPoint corner : corners) {
    const QColor colour = image.pixelColor(corner);
    EXPECT_NEAR(colour.red(), 200, 12) << "at " << corner.x() << "," << corner.y();
    EXPECT_NEAR(colour.green(), 40, 12) << "at " << corner.x() << "," << corner.y();
    EXPECT_NEAR(colour.blue(), 60, 12) << "at " << corner.x() << "," << corner.y();
    EXPECT_EQ(colour.alpha(), 255);
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, Conversion,
                         ::testing::Values(ConversionCase{"OnePixel", AV_PIX_FMT_YUV444P, {1, 1}, {1, 1}},
                                           ConversionCase{"OddSmallYuv", AV_PIX_FMT_YUV420P, {17, 5}, {17, 5}},
                                           ConversionCase{"OddLargeYuv", AV_PIX_FMT_YUV420P, {601, 401}, {601, 401}},
                                           ConversionCase{"JpegRangeYuv", AV_PIX_FMT_YUVJ420P, {150, 150}, {150, 150}},
                                           ConversionCase{
                                               "DownToTheEmblemSquare", AV_PIX_FMT_YUVJ420P, {150, 150}, {75, 75}},
                                           ConversionCase{"UpToThePanel", AV_PIX_FMT_YUV420P, {75, 75}, {600, 400}},
                                           ConversionCase{"Rgb555", AV_PIX_FMT_RGB555LE, {3, 3}, {3, 3}},
                                           ConversionCase{"Rgb555Scaled", AV_PIX_FMT_RGB555LE, {160, 120}, {75, 75}},
                                           ConversionCase{"Rgb24OddWidth", AV_PIX_FMT_RGB24, {33, 7}, {33, 7}},
                                           ConversionCase{"Palette", AV_PIX_FMT_PAL8, {13, 11}, {13, 11}},
                                           ConversionCase{"PaletteScaled", AV_PIX_FMT_PAL8, {160, 120}, {75, 75}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Conversion, PicturesWithTransparencyKeepIt) {
  auto picture = allocateFrame(AV_PIX_FMT_BGRA, 8, 8);
  for (int y = 0; y < 8; ++y) std::fill_n(picture->data[0] + y * picture->linesize[0], 8 * 4, std::uint8_t{0});
  FrameConverter converter;
  const QImage image = converter.convert(*picture, {8, 8});
  EXPECT_EQ(image.format(), QImage::Format_ARGB32);
  EXPECT_EQ(image.pixelColor(3, 3).alpha(), 0);
}

TEST(Conversion, NothingToShowGivesANullImage) {
  auto picture = solidPicture(AV_PIX_FMT_YUV420P, 16, 16, 1, 2, 3);
  FrameConverter converter;
  EXPECT_TRUE(converter.convert(*picture, {0, 10}).isNull());
}

}  // namespace
}  // namespace media_test
