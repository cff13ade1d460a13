// The effects reach the mixer: lengths alone for a silent one (nothing synthesised), the
// synthesised sounds from a background thread for a device, with plays that come first waiting.
#include "app/sounds.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include "platform/services.h"
#include "sound/sound_names.h"
#include "sound/sounds.h"
#include "stage/clock.h"
#include "stage/stage.h"

namespace {

std::unique_ptr<platform::Services> services(bool mute) {
  platform::ServicesOptions so;
  so.mute = mute;
  so.data_dir = "/nonexistent-holdout-sounds-test";
  so.stage = stage::Stage::create();
  so.stage->set_clock(std::make_shared<stage::VirtualClock>());
  return platform::Services::create(std::move(so));
}

double frames_ms(size_t frames) {
  return double(frames) * 1000.0 / sound::kSoundRate;
}

TEST(RegisterSounds, AMutedMixerGetsEveryLengthWithoutSynthesis) {
  auto sv = services(true);
  ASSERT_TRUE(sv->audio->silent());
  app::register_sounds(*sv);
  EXPECT_EQ(sv->effects, nullptr);  // no thread, nothing made
  for (const sound::SoundName& s : sound::kSoundNames) {
    const std::string n(s.name);
    ASSERT_TRUE(sv->audio->has_sound(n)) << n;
    EXPECT_DOUBLE_EQ(sv->audio->length_ms(n), frames_ms(s.frames)) << n;
  }
  // The rules' names play the sounds the same as before: a body hit from its second half.
  auto c = sv->audio->play(app::mixer_name("hit_telo_snd"), 550);
  EXPECT_TRUE(c->playing());
  EXPECT_DOUBLE_EQ(c->position(), 550);
}

TEST(RegisterSounds, ADeviceGetsTheSynthesisedSoundsFromTheBackgroundAndEarlyPlaysWait) {
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  auto sv = services(false);
  if (sv->audio->silent()) GTEST_SKIP() << "no audio device";
  app::register_sounds(*sv);
  ASSERT_NE(sv->effects, nullptr);
  // Played at once, before the thread can have made it: the channel waits at its offset.
  auto early = sv->audio->play("mina_vybuch", 100);
  EXPECT_DOUBLE_EQ(early->position(), 100);
  sv->effects->wait();
  EXPECT_EQ(sv->effects->rendered(), int(sound::kSoundNames.size()));
  EXPECT_TRUE(early->playing());
  for (const sound::SoundName& s : sound::kSoundNames) {
    const std::string n(s.name);
    ASSERT_TRUE(sv->audio->has_sound(n)) << n;
    EXPECT_NEAR(sv->audio->length_ms(n), frames_ms(s.frames), 1) << n;
  }
  early->stop();
}

}  // namespace
