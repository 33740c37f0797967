// The sound buffer between the decoder and the audio device.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/media/AudioBuffer.h"

namespace media_test {
namespace {

using platform::AudioBuffer;
using platform::AudioChunk;
using platform::AudioFormat;
using platform::ClipTime;

// Mono 16-bit at 1000 samples a second: one millisecond is two bytes.
const AudioFormat format{1000, 1};

AudioChunk chunkOf(std::size_t milliseconds, ClipTime time, std::uint8_t value) {
  return AudioChunk{std::vector<std::uint8_t>(milliseconds * 2, value), time,
                    ClipTime{static_cast<long long>(milliseconds) * 1000}};
}

TEST(AudioBuffer, HandsOutSoundInOrderAcrossPiecesAndTellsTheTimeThatFollows) {
  AudioBuffer buffer(format);
  buffer.append(chunkOf(10, ClipTime{0}, 1));
  buffer.append(chunkOf(10, ClipTime{10'000}, 2));
  std::vector<std::uint8_t> device(30);
  EXPECT_EQ(buffer.takeInto(device), ClipTime{15'000});
  EXPECT_EQ(device[0], 1);
  EXPECT_EQ(device[19], 1);
  EXPECT_EQ(device[20], 2);
  EXPECT_EQ(device[29], 2);
  EXPECT_EQ(buffer.bufferedDuration(), ClipTime{5'000});
}

TEST(AudioBuffer, FillsWithSilenceWhenItRunsShort) {
  AudioBuffer buffer(format);
  buffer.append(chunkOf(2, ClipTime{40'000}, 7));
  std::vector<std::uint8_t> device(10, 0xee);
  EXPECT_EQ(buffer.takeInto(device), ClipTime{42'000});
  EXPECT_EQ(device[3], 7);
  EXPECT_EQ(device[4], 0);
  EXPECT_EQ(device[9], 0);
  EXPECT_TRUE(buffer.empty());
}

TEST(AudioBuffer, GivesNoTimeWhenItHadNothing) {
  AudioBuffer buffer(format);
  std::vector<std::uint8_t> device(8, 0xee);
  EXPECT_EQ(buffer.takeInto(device), std::nullopt);
  EXPECT_EQ(device, std::vector<std::uint8_t>(8, 0));
}

TEST(AudioBuffer, AGapInTheSoundIsReportedAsTheTimeOfThePieceAfterIt) {
  AudioBuffer buffer(format);
  buffer.append(chunkOf(5, ClipTime{0}, 1));
  buffer.append(chunkOf(5, ClipTime{500'000}, 2));
  std::vector<std::uint8_t> device(10);
  EXPECT_EQ(buffer.takeInto(device), ClipTime{500'000});
}

// A page's script turns a clip down (settings.volume): the samples are handed out scaled,
// negative ones too, and a gain of 0 is silence.
TEST(AudioBuffer, HandsOutSoundAsLoudAsItIsSet) {
  const std::vector<std::int16_t> samples{1000, -1000, 32767, -32768};
  AudioBuffer buffer(format);
  for (const auto& [gain, expected] : std::vector<std::pair<double, std::vector<std::int16_t>>>{
           {0.5, {500, -500, 16383, -16384}}, {0.0, {0, 0, 0, 0}}, {1.0, samples}}) {
    AudioChunk chunk{std::vector<std::uint8_t>(samples.size() * 2), ClipTime{0}, ClipTime{4000}};
    std::memcpy(chunk.samples.data(), samples.data(), chunk.samples.size());
    buffer.append(std::move(chunk));
    buffer.setGain(gain);
    std::vector<std::uint8_t> device(samples.size() * 2);
    buffer.takeInto(device);
    std::vector<std::int16_t> heard(samples.size());
    std::memcpy(heard.data(), device.data(), device.size());
    EXPECT_EQ(heard, expected) << "gain " << gain;
  }
}

TEST(AudioBuffer, ClearingDropsEverything) {
  AudioBuffer buffer(format);
  buffer.append(chunkOf(5, ClipTime{0}, 1));
  buffer.clear();
  EXPECT_TRUE(buffer.empty());
  EXPECT_EQ(buffer.bufferedDuration(), ClipTime{0});
}

}  // namespace
}  // namespace media_test
