#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "controller/sound/SoundCtrller.h"
#include "runtime/app/MainQueue.h"
#include "runtime/sound/RecordingSoundBackend.h"
#include "runtime/testing/Harness.h"

// A headless run with the recording sound backend over the fixture files and a fresh controller.
// Every id below lasts as long as its file: SHORT ids 250 ms (click.wav), LONG ids 500 ms (tone.ogg).
class SoundFixture : public ::testing::Test {
 protected:
  static constexpr double kShortMs = 250;
  static constexpr double kLongMs = 500;

  // Records callbacks by name, in order.
  struct Calls : rt::Object {
    std::vector<std::string> names;
    rt::Slot named(const std::string& name) {
      return rt::Slot::of([this, name](const rt::Slot::Payload&) { names.push_back(name); }, this);
    }
  };

  void SetUp() override {
    rt::MainQueue::instance().drain();
    sound = std::make_shared<rt::RecordingSoundBackend>();
    std::map<std::string, std::string> library;
    for (const char* id : {"FX_A", "FX_B", "FX_C", "FX_D", "FX_CARD_ICE_CREAM", "FX_PEANUT_1", "FX_EXCELLENT",
                           "FX_GOODJOB", "FX_WELLDONE", "FX_VERYNICE", "sd_bg_game1"})
      library[id] = "click.wav";
    for (const char* id : {"FX_LONG", "sd_bg_game"}) library[id] = "tone.ogg";
    sound->setLibrary(library, std::string(QUILL_FIXTURES) + "/sound");
    rt::Sound::setBackend(sound);
    ctl = std::make_unique<SoundCtrller>();
  }

  void TearDown() override {
    ctl.reset();
    rt::Sound::setBackend(nullptr);
    rt::MainQueue::instance().drain();
  }

  // Names of the plays that started since `mark` (all of them by default).
  std::vector<std::string> played(size_t mark = 0) const {
    std::vector<std::string> names;
    for (const auto& p : sound->playedSince(mark)) names.push_back(p.name);
    return names;
  }
  // The volume the controller set on an id's live effect (the play's own volume, before the backend's master
  // mute), -1 when none is live.
  double heard(const std::string& id) const {
    auto fx = ctl->liveFx(id);
    if (!fx) return -1;
    return sound->volume(fx->handle()).value_or(-1);
  }
  double heardMusic() const { return sound->volume(sound->music()).value_or(-1); }

  rt::Harness h;
  std::shared_ptr<rt::RecordingSoundBackend> sound;
  std::unique_ptr<SoundCtrller> ctl;
  Calls calls;
};
