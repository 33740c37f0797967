#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <future>
#include <iterator>
#include <malloc.h>
#include <vector>

#include "skin/Error.h"
#include "skin/Picture.h"

namespace {

std::vector<unsigned char> readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

const std::string source = ULIX_SOURCE_DIR;

int red(std::uint32_t p) { return (p >> 16) & 0xFF; }
int blue(std::uint32_t p) { return p & 0xFF; }

}  // namespace

TEST(Picture, DecodesTheSkinsFormats) {
  struct Case {
    std::string file;
    int width, height;
  } const cases[] = {
      {"shell/pictures/dots.jpg", 10, 50},          // progressive JPEG
      {"shell/pictures/fon.jpg", 542, 550},         // progressive JPEG
      {"shell/pictures/l1.bmp", 50, 50},            // 24-bit bitmap
      {"shell/pictures/silhouette1.bmp", 360, 447}, // 8-bit bitmap
  };
  for (const Case& c : cases) {
    const auto bytes = readFile(source + "/" + c.file);
    ASSERT_FALSE(bytes.empty()) << c.file;
    const skin::Picture picture = skin::decodePicture(bytes, c.file);
    EXPECT_EQ(picture.width(), c.width) << c.file;
    EXPECT_EQ(picture.height(), c.height) << c.file;
  }
}

TEST(Picture, SamplePixelsAreTheSkinColours) {
  // The lit face's rim at 25, 4 is the light colour, its tile corner the dark one.
  const auto bytes = readFile(source + "/shell/pictures/l1.bmp");
  const skin::Picture lit = skin::decodePicture(bytes, "l1.bmp");
  EXPECT_EQ(lit.pixel(25, 4), 0xFFC1D4FFu);
  EXPECT_EQ(lit.pixel(0, 0), 0xFF4459ACu);
  // Rows are top first: the JPEG background is dark at the frame, light in the content area.
  const skin::Picture fon = skin::decodePicture(readFile(source + "/shell/pictures/fon.jpg"), "fon.jpg");
  EXPECT_NEAR(red(fon.pixel(10, 400)), 68, 6);
  EXPECT_NEAR(red(fon.pixel(270, 300)), 193, 6);
  EXPECT_NEAR(blue(fon.pixel(270, 300)), 255, 6);
}

TEST(Picture, PicturesLargerThanTheCallerAllowsAreRefused) {
  const auto fon = readFile(source + "/shell/pictures/fon.jpg");     // 542 x 550
  const auto silhouette = readFile(source + "/shell/pictures/silhouette1.bmp");  // 360 x 447
  EXPECT_THROW(skin::decodePicture(fon, "fon.jpg", 549), skin::Error);
  EXPECT_EQ(skin::decodePicture(fon, "fon.jpg", 550).height(), 550);
  EXPECT_THROW(skin::decodePicture(silhouette, "silhouette1.bmp", 446), skin::Error);
  EXPECT_EQ(skin::decodePicture(silhouette, "silhouette1.bmp", 447).height(), 447);
}

TEST(Picture, DamagedFilesAreErrorsNotCrashes) {
  auto jpeg = readFile(source + "/shell/pictures/dots.jpg");
  auto bmp = readFile(source + "/shell/pictures/l1.bmp");
  std::vector<unsigned char> truncatedJpeg(jpeg.begin(), jpeg.begin() + 40);
  std::vector<unsigned char> truncatedBmp(bmp.begin(), bmp.begin() + 200);
  std::vector<unsigned char> text{'h', 'e', 'l', 'l', 'o'};
  std::vector<unsigned char> hugeBmp = bmp;
  hugeBmp[22] = 0xFF;  // height of 0x7FFF00xx rows
  hugeBmp[25] = 0x7F;
  // A JPEG whose frame header claims 65535 x 65535: refused before libjpeg allocates for it.
  std::vector<unsigned char> hugeJpeg = jpeg;
  for (std::size_t i = 2; i + 8 < hugeJpeg.size(); ++i)
    if (hugeJpeg[i] == 0xFF && (hugeJpeg[i + 1] == 0xC0 || hugeJpeg[i + 1] == 0xC2)) {
      std::fill(hugeJpeg.begin() + static_cast<long>(i) + 5, hugeJpeg.begin() + static_cast<long>(i) + 9, 0xFF);
      break;
    }
  // A progressive JPEG whose last scan comes again and again: busy for minutes unless cut off.
  std::vector<unsigned char> manyScans(jpeg.begin(), jpeg.end() - 2);
  std::size_t lastScan = 0;
  for (std::size_t i = 0; i + 1 < manyScans.size(); ++i)
    if (manyScans[i] == 0xFF && manyScans[i + 1] == 0xDA) lastScan = i;
  const std::vector<unsigned char> scan(manyScans.begin() + static_cast<long>(lastScan), manyScans.end());
  for (int i = 0; i < 600; ++i) manyScans.insert(manyScans.end(), scan.begin(), scan.end());
  manyScans.insert(manyScans.end(), {0xFF, 0xD9});
  for (const std::vector<unsigned char>* bytes : {&truncatedJpeg, &truncatedBmp, &text, &hugeBmp, &hugeJpeg, &manyScans})
    EXPECT_THROW(skin::decodePicture(*bytes, "broken"), skin::Error);
}

// A window's pictures wait for their first use; one that cannot be decoded then is drawn as
// nothing, since no handler is there to report it.
TEST(Picture, DecodedOnFirstUseGivesThePictureOrNothing) {
  const auto fon = readFile(source + "/shell/pictures/fon.jpg");
  const skin::Picture later = skin::Picture::decodedOnFirstUse(fon, "fon.jpg");
  const skin::Picture now = skin::decodePicture(fon, "fon.jpg");
  EXPECT_EQ(later.width(), now.width());
  EXPECT_EQ(later.height(), now.height());
  EXPECT_EQ(later.bytes(), now.bytes());
  const std::vector<unsigned char> truncated(fon.begin(), fon.begin() + 40);
  const skin::Picture damaged = skin::Picture::decodedOnFirstUse(truncated, "fon.jpg");
  EXPECT_TRUE(damaged.empty());
  EXPECT_TRUE(damaged.bytes().empty());
  EXPECT_EQ(damaged.doubleSize(), nullptr);
}

TEST(Picture, DecodedAheadGivesWhatTheFirstUseWouldHave) {
  const auto fon = readFile(source + "/shell/pictures/fon.jpg");
  const auto lit = readFile(source + "/shell/pictures/l1.bmp");
  const std::vector<unsigned char> truncated(fon.begin(), fon.begin() + 40);
  skin::Picture background = skin::Picture::decodedOnFirstUse(fon, "fon.jpg");
  skin::Picture face = skin::Picture::decodedOnFirstUse(lit, "l1.bmp");
  skin::Picture damaged = skin::Picture::decodedOnFirstUse(truncated, "fon.jpg");
  skin::Picture made(1, 1, {0x10, 0x20, 0x30, 0});  // nothing to decode: left as it is
  std::future<void> worker = skin::Picture::decodeAhead({&background, &face, &damaged, &made});
  const skin::Picture copyBeforeUse = background;  // shares the worker's result

  // Used at once, before the worker may be done: each use waits for its own picture.
  EXPECT_EQ(background.bytes(), skin::decodePicture(fon, "fon.jpg").bytes());
  EXPECT_EQ(copyBeforeUse.bytes(), background.bytes());
  EXPECT_EQ(face.bytes(), skin::decodePicture(lit, "l1.bmp").bytes());
  EXPECT_TRUE(damaged.empty());
  EXPECT_EQ(made.pixel(0, 0), 0xFF102030u);
  EXPECT_EQ(worker.wait_for(std::chrono::seconds(10)), std::future_status::ready);
}

// Once taken, a picture decoded ahead is held once: the worker, whose future the window keeps
// for as long as it lives, keeps no copy of it.
TEST(Picture, DecodedAheadIsHeldOnceTaken) {
  const auto fon = readFile(source + "/shell/pictures/fon.jpg");
  const auto heldBytes = [] {
    const struct mallinfo2 held = mallinfo2();
    return held.uordblks + held.hblkhd;
  };
  const std::size_t before = heldBytes();
  skin::Picture background = skin::Picture::decodedOnFirstUse(fon, "fon.jpg");
  std::future<void> worker = skin::Picture::decodeAhead({&background});
  ASSERT_EQ(worker.wait_for(std::chrono::seconds(10)), std::future_status::ready);
  const std::size_t pictureBytes = background.bytes().size();
  EXPECT_LT(heldBytes() - before, pictureBytes * 3 / 2);
}
