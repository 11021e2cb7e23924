// The built sound library: every id of the tables is in the package and plays on the real mixer
// (SDL's dummy audio driver), so no id the app asks for is silent by accident.
#include <gtest/gtest.h>

#include <cstdlib>

#include "runtime/assets/PackageLoader.h"
#include "runtime/sound/MixerSoundBackend.h"
#include "runtime/sound/RecordingSoundBackend.h"

TEST(SoundLibrary, EveryIdPlaysOnTheRealMixer) {
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  rt::PackageLoader::setRoot(QUILL_ASSETS);
  auto result = rt::PackageLoader::loadSync("sound");
  ASSERT_TRUE(result.ok()) << result.error;
  auto ids = result.package->soundIds();
  ASSERT_GT(ids.size(), 100u);

  rt::MixerSoundBackend mixer(rt::MixerSoundBackend::kMaxChannels);
  if (!mixer.ok()) GTEST_SKIP() << "no audio device, even the dummy one: " << mixer.error();
  std::map<std::string, std::string> files;
  for (auto& id : ids) files[id] = result.package->soundFile(id);
  mixer.setLibrary(files);
  std::vector<std::string> silent;
  for (auto& id : ids) {
    auto handle = mixer.play(rt::SoundSource::id(id), {.volume = 0});
    if (!handle.valid()) silent.push_back(id);
    mixer.stopAll();
  }
  EXPECT_TRUE(silent.empty()) << "cannot play: " << ::testing::PrintToString(silent);
  rt::PackageLoader::clearCache();
}
