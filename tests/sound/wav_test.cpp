// The WAV writer: the header a player (and the music cache) reads, every sample in order across
// the writer's blocks, mono and stereo, and a file that cannot be written.
#include "sound/wav.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/temp_dir.h"

namespace {

TEST(Wav, FilesHoldTheHeaderAndEverySample) {
  platform_test::TempDir dir;
  struct Case {
    int rate, channels;
    size_t samples;  // a short click, and a stereo run over several of the writer's blocks
  } cases[] = {{44100, 1, 2875}, {22050, 2, 3 * 4096 + 7}, {44100, 2, 0}};
  for (const Case& c : cases) {
    sound::Pcm p;
    p.rate = c.rate;
    p.channels = c.channels;
    for (size_t i = 0; i < c.samples; ++i) p.samples.push_back(int16_t(i * 7919 % 65536 - 32768));
    auto path = dir.file("x.wav");
    ASSERT_TRUE(sound::write_wav(path, p));
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), {});
    ASSERT_EQ(bytes.size(), 44 + p.samples.size() * 2) << c.samples;
    auto u32 = [&](size_t o) {
      return bytes[o] | bytes[o + 1] << 8 | bytes[o + 2] << 16 | uint32_t(bytes[o + 3]) << 24;
    };
    auto u16 = [&](size_t o) { return uint16_t(bytes[o] | bytes[o + 1] << 8); };
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "RIFF");
    EXPECT_EQ(u32(4), 36 + p.samples.size() * 2);
    EXPECT_EQ(std::string(bytes.begin() + 8, bytes.begin() + 16), "WAVEfmt ");
    EXPECT_EQ(u32(16), 16u);
    EXPECT_EQ(u16(20), 1);  // PCM
    EXPECT_EQ(u16(22), c.channels);
    EXPECT_EQ(u32(24), uint32_t(c.rate));
    EXPECT_EQ(u32(28), uint32_t(c.rate * c.channels * 2));
    EXPECT_EQ(u16(32), 2 * c.channels);
    EXPECT_EQ(u16(34), 16);
    EXPECT_EQ(std::string(bytes.begin() + 36, bytes.begin() + 40), "data");
    EXPECT_EQ(u32(40), p.samples.size() * 2);
    for (size_t i = 0; i < p.samples.size(); ++i)
      ASSERT_EQ(int16_t(u16(44 + 2 * i)), p.samples[i]) << "sample " << i << " of " << c.samples;
  }
  EXPECT_FALSE(sound::write_wav(dir.file("no_such_dir/x.wav"), sound::Pcm{}));
}

}  // namespace
