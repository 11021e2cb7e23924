/*
 * Checks two sound backends against the same promise: play returns a handle, and the end of a play
 * reaches its slot as a notice run from MainQueue. RecordingSoundBackend works on a manual clock,
 * so its tests move time themselves with frame(), where tick() queues the ends that are due and
 * the drain delivers them. MixerSoundBackend decodes and mixes in real time, so its tests drain in
 * a loop until the notice arrives. Both groups collect notices in an EndLog. The queue and the
 * clock are process-wide, so the fixtures drain the one and uninstall the other.
 */
#include "runtime/sound/Sound.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "runtime/app/Clock.h"
#include "runtime/app/MainQueue.h"
#include "runtime/sound/MixerSoundBackend.h"
#include "runtime/sound/RecordingSoundBackend.h"

using namespace rt;

namespace {

const std::string kSoundDir = std::string(QUILL_FIXTURES) + "/sound";
// Both lengths must match the fixture files; KnowsEachFilesLength holds them to within 1 ms.
constexpr double kClickMs = 250;  // click.wav
constexpr double kToneMs = 500;   // tone.ogg

// Hears the ends of plays.
struct EndLog : Object {
  std::vector<SoundHandle> ends;
  void onEnd(const SoundHandle& h) { ends.push_back(h); }
  Slot slot() { return rt::slot(&EndLog::onEnd, this); }
};

// loops counts repeats after the first time through, so 0 plays once.
PlayOptions withEnd(EndLog& log, double volume = 1, int loops = 0) { return PlayOptions{volume, loops, log.slot()}; }

// A recording backend on a manual clock, with a small library over the fixture files.
class RecordingSound : public ::testing::Test {
 protected:
  void SetUp() override {
    // Runs off notices an earlier test left, so they cannot arrive during this one.
    MainQueue::instance().drain();
    Clock::install(&clock);
    sound = std::make_shared<RecordingSoundBackend>();
    sound->setLibrary({{"CLICK", "click.wav"}, {"TONE", "tone.ogg"}, {"TUNE", "tune.mp3"}, {"BROKEN", "broken.ogg"},
                       {"GONE", "missing.wav"}},
                      kSoundDir);
  }
  // Drains while the log and the backend still exist, then uninstalls the clock, because Clock was
  // given a pointer to a member that dies with the fixture.
  void TearDown() override {
    MainQueue::instance().drain();
    Clock::install(nullptr);
  }
  // One frame: time passes, the backend ends what is due, the main queue runs.
  void frame(double ms) {
    // With tick() ahead of the clock, or the drain ahead of tick(), an end due now would arrive a
    // frame late.
    clock.advance(ms);
    sound->tick();
    MainQueue::instance().drain();
  }

  ManualClock clock;
  std::shared_ptr<RecordingSoundBackend> sound;
  EndLog log;
};

}  // namespace

TEST_F(RecordingSound, KnowsEachFilesLength) {
  struct Case {
    const char* file;
    double minMs, maxMs;
  };
  // mp3 encoders pad the stream, so its length is a little over what sox was asked for (1200 ms).
  for (const Case& c : {Case{"click.wav", kClickMs - 1, kClickMs + 1}, Case{"tone.ogg", kToneMs - 1, kToneMs + 1},
                        Case{"tune.mp3", 1200, 1450},
                        Case{"broken.ogg", RecordingSoundBackend::kDefaultLengthMs,
                             RecordingSoundBackend::kDefaultLengthMs}}) {
    auto length = sound->lengthMs(kSoundDir + "/" + c.file);
    ASSERT_TRUE(length) << c.file;
    EXPECT_GE(*length, c.minMs) << c.file;
    EXPECT_LE(*length, c.maxMs) << c.file;
  }
  // A missing file has no length at all, while broken.ogg, which exists but cannot be decoded,
  // gets the default.
  EXPECT_FALSE(sound->lengthMs(kSoundDir + "/missing.wav"));
}

TEST_F(RecordingSound, PlayEndsAfterItsLengthAtTheNextDrain) {
  SoundHandle h = sound->play(SoundSource::id("CLICK"), withEnd(log));
  ASSERT_TRUE(h.valid());
  frame(kClickMs - 1);
  EXPECT_TRUE(log.ends.empty());
  EXPECT_TRUE(sound->isPlaying(h));

  // Steps by hand instead of calling frame(), to look at the log between tick() and the drain.
  clock.advance(1);
  sound->tick();
  EXPECT_TRUE(log.ends.empty()) << "the end is a notice on the main queue, not a call from tick()";
  MainQueue::instance().drain();
  ASSERT_EQ(log.ends.size(), 1u);
  EXPECT_EQ(log.ends[0], h);
  EXPECT_FALSE(sound->isPlaying(h));
}

TEST_F(RecordingSound, LoopsRepeatTheLengthAndForeverNeverEnds) {
  sound->play(SoundSource::id("CLICK"), withEnd(log, 1, 2));  // three times through
  SoundHandle forever = sound->play(SoundSource::id("TONE"), withEnd(log, 1, PlayOptions::kForever));
  // At 749 ms the third pass of CLICK has 1 ms left, and TONE has already gone past its 500 ms.
  frame(3 * kClickMs - 1);
  EXPECT_TRUE(log.ends.empty());
  frame(1);
  EXPECT_EQ(log.ends.size(), 1u);
  frame(1e7);
  EXPECT_EQ(log.ends.size(), 1u);
  EXPECT_TRUE(sound->isPlaying(forever));
}

TEST_F(RecordingSound, StopGivesNoEndNotice) {
  SoundHandle h = sound->play(SoundSource::id("CLICK"), withEnd(log));
  frame(kClickMs / 2);
  sound->stop(h);
  EXPECT_FALSE(sound->isPlaying(h));
  frame(kClickMs * 4);
  EXPECT_TRUE(log.ends.empty());
}

TEST_F(RecordingSound, NoticeOfAnOldGenerationIsIgnored) {
  // One channel forces the second play onto the channel of the first, so only the generation tells
  // the two handles apart.
  auto one = std::make_shared<RecordingSoundBackend>(1);
  one->setLibrary({{"CLICK", kSoundDir + "/click.wav"}});
  SoundHandle first = one->play(SoundSource::id("CLICK"), withEnd(log));
  // Ticks without draining, since the stale notice must still be queued when the channel is taken
  // again.
  clock.advance(kClickMs);
  one->tick();  // the end of `first` is now on the queue
  one->stop(first);
  SoundHandle second = one->play(SoundSource::id("CLICK"), withEnd(log));
  ASSERT_EQ(second.channel, first.channel);
  EXPECT_NE(second.generation, first.generation);

  // The queued notice belongs to the first generation, so it neither logs an end nor stops the
  // second play.
  MainQueue::instance().drain();
  EXPECT_TRUE(log.ends.empty());
  EXPECT_TRUE(one->isPlaying(second));

  // The old handle no longer reaches the channel.
  one->setVolume(first, 0.1);
  one->stop(first);
  EXPECT_TRUE(one->isPlaying(second));
  EXPECT_EQ(one->volume(second), 1.0);
}

TEST_F(RecordingSound, RequestThatCannotPlayCompletesOnTheNextDrain) {
  auto busy = std::make_shared<RecordingSoundBackend>(1);
  busy->setLibrary({{"CLICK", kSoundDir + "/click.wav"}});
  // Takes the single channel, and `busy` is not ticked in this test, so it stays taken for the
  // last case.
  busy->play(SoundSource::id("CLICK"));
  struct Case {
    const char* what;
    SoundBackend* backend;
    SoundSource source;
  };
  for (const Case& c : {Case{"unknown id", sound.get(), SoundSource::id("NO_SUCH_SOUND")},
                        Case{"library file missing", sound.get(), SoundSource::id("GONE")},
                        Case{"loose file missing", sound.get(), SoundSource::file(kSoundDir + "/nope.mp3")},
                        Case{"no free channel", busy.get(), SoundSource::id("CLICK")}}) {
    log.ends.clear();
    SoundHandle h = c.backend->play(c.source, withEnd(log));
    EXPECT_FALSE(h.valid()) << c.what;
    EXPECT_TRUE(log.ends.empty()) << c.what << ": completed synchronously";
    MainQueue::instance().drain();
    ASSERT_EQ(log.ends.size(), 1u) << c.what;
    EXPECT_FALSE(log.ends[0].valid()) << c.what;
  }
  // Ids are recorded as asked and loose files by path, in order of request; the fourth request
  // went to `busy`, so it cannot appear here.
  EXPECT_EQ(sound->misses(), (std::vector<std::string>{"NO_SUCH_SOUND", "GONE", kSoundDir + "/nope.mp3"}));
}

TEST_F(RecordingSound, UndecodableFilePlaysForTheDefaultLength) {
  sound->play(SoundSource::id("BROKEN"), withEnd(log));
  frame(RecordingSoundBackend::kDefaultLengthMs - 1);
  EXPECT_TRUE(log.ends.empty());
  frame(1);
  EXPECT_EQ(log.ends.size(), 1u);
}

TEST_F(RecordingSound, EndOfAGoneReceiverIsDropped) {
  auto gone = std::make_unique<EndLog>();
  // The first notice comes from tick() and the second is queued by the failed request, so both
  // routes meet a dead receiver.
  sound->play(SoundSource::id("CLICK"), PlayOptions{1, 0, gone->slot()});
  sound->play(SoundSource::id("NO_SUCH_SOUND"), PlayOptions{1, 0, gone->slot()});
  gone.reset();
  frame(kClickMs);  // both completions run against a destroyed receiver: nothing happens
  EXPECT_TRUE(MainQueue::instance().empty());
}

TEST_F(RecordingSound, RecordsPlaysWithVolumeAndTime) {
  frame(100);
  sound->play(SoundSource::id("CLICK"), PlayOptions{0.5});
  // Taken after CLICK, so playedSince(mark) returns the two later plays and leaves it out.
  size_t mark = sound->mark();
  frame(20);
  sound->play(SoundSource::file(kSoundDir + "/tone.ogg"), PlayOptions{2.0});  // clamped
  sound->playMusic(SoundSource::id("TUNE"));
  auto since = sound->playedSince(mark);
  ASSERT_EQ(since.size(), 2u);
  EXPECT_EQ(since[0].name, kSoundDir + "/tone.ogg");
  EXPECT_EQ(since[0].volume, 1.0);
  EXPECT_EQ(since[0].timeMs, 120u);
  EXPECT_FALSE(since[0].music);
  EXPECT_EQ(since[1].name, "TUNE");
  EXPECT_TRUE(since[1].music);
  EXPECT_EQ(sound->plays().front().volume, 0.5);
  EXPECT_TRUE(sound->playedSince(sound->mark()).empty());
}

TEST_F(RecordingSound, MusicIsReplacedWithoutAnEndAndLoopsForever) {
  SoundHandle a = sound->playMusic(SoundSource::id("TUNE"), PlayOptions{1, PlayOptions::kForever, log.slot()});
  ASSERT_TRUE(a.isMusic());
  frame(1e6);
  EXPECT_EQ(sound->music(), a);
  SoundHandle b = sound->playMusic(SoundSource::id("TONE"), PlayOptions{1, 0, log.slot()});
  EXPECT_FALSE(sound->isPlaying(a));
  EXPECT_EQ(sound->music(), b);
  frame(kToneMs);
  // The one end is that of `b` after its 500 ms; replacing `a` gave none.
  ASSERT_EQ(log.ends.size(), 1u);
  EXPECT_EQ(log.ends[0], b);
  EXPECT_FALSE(sound->music().valid());
}

TEST_F(RecordingSound, MasterVolumeAndMuteApplyToEveryLivePlay) {
  SoundHandle fx = sound->play(SoundSource::id("TONE"), PlayOptions{0.5, PlayOptions::kForever});
  SoundHandle music = sound->playMusic(SoundSource::id("TUNE"), PlayOptions{0.8, PlayOptions::kForever});
  sound->setMasterVolume(0.5);
  // The audible volume is the play's own times the master, 0.5 * 0.5 = 0.25; the play's own
  // setting stays at 0.5.
  EXPECT_DOUBLE_EQ(*sound->audibleVolume(fx), 0.25);
  EXPECT_DOUBLE_EQ(*sound->volume(fx), 0.5);
  EXPECT_FALSE(sound->isMuted());

  sound->setMuted(true);
  EXPECT_TRUE(sound->isMuted());
  for (auto& [channel, volume] : sound->liveVolumes()) EXPECT_EQ(volume, 0.0) << channel;
  // A sound started while muted is silent too.
  SoundHandle late = sound->play(SoundSource::id("CLICK"));
  EXPECT_EQ(sound->audibleVolume(late), 0.0);
  EXPECT_TRUE(sound->isMuted());

  sound->setMuted(false);
  EXPECT_FALSE(sound->isMuted());
  // Muting by hand, play by play, counts as muted only once the music is silent as well.
  sound->setVolume(fx, 0);
  sound->setVolume(late, 0);
  // The music is still audible at 0.8 * 0.5 = 0.4.
  EXPECT_FALSE(sound->isMuted());
  sound->setVolume(music, 0);
  EXPECT_TRUE(sound->isMuted());
}

TEST_F(RecordingSound, WithNothingLiveMuteFollowsTheMaster) {
  EXPECT_FALSE(sound->isMuted());
  sound->setMuted(true);
  EXPECT_TRUE(sound->isMuted());
  sound->setMuted(false);
  // With no play to look at, a master volume of 0 counts as muted even after setMuted(false).
  sound->setMasterVolume(0);
  EXPECT_TRUE(sound->isMuted());
}

TEST_F(RecordingSound, InstalledBackendAndTheSilentDefault) {
  Sound::setBackend(sound);
  EXPECT_EQ(&Sound::backend(), sound.get());
  // Also takes the fixture's backend out of its process-wide place, so later tests do not meet it.
  Sound::setBackend(nullptr);
  // The default backend plays nothing, yet completes the request through the queue, so code
  // waiting for the end still goes on.
  SoundHandle h = Sound::backend().play(SoundSource::id("CLICK"), withEnd(log));
  EXPECT_FALSE(h.valid());
  EXPECT_TRUE(log.ends.empty());
  MainQueue::instance().drain();
  EXPECT_EQ(log.ends.size(), 1u);
}

// --- the SDL_mixer backend, on SDL's dummy audio driver (real decoding and mixing, no device) ---

namespace {

class MixerSound : public ::testing::Test {
 protected:
  void SetUp() override {
    MainQueue::instance().drain();
    // SDL reads this variable when audio is initialised, so it has to be set before the backend is
    // made.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    sound = std::make_shared<MixerSoundBackend>();
    if (!sound->ok()) GTEST_SKIP() << "SDL_mixer could not open the dummy audio driver: " << sound->error();
    sound->setLibrary({{"CLICK", "click.wav"}, {"TONE", "tone.ogg"}}, kSoundDir);
  }
  void TearDown() override {
    // Destroys the backend before the drain, so it can queue nothing afterwards, and while the log
    // is still there to receive.
    sound.reset();
    MainQueue::instance().drain();
  }
  // Runs the main queue until `done` or a generous real-time bound (a hang guard, not a timing check).
  template <class Pred>
  bool drainUntil(Pred done, std::chrono::milliseconds bound = std::chrono::seconds(10)) {
    auto until = std::chrono::steady_clock::now() + bound;
    // Tests the condition first, so one that already holds costs no wait; the 5 ms sleep gives
    // playback time to move on between drains.
    while (!done()) {
      if (std::chrono::steady_clock::now() > until) return false;
      MainQueue::instance().drain();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
  }

  std::shared_ptr<MixerSoundBackend> sound;
  EndLog log;
};

}  // namespace

TEST_F(MixerSound, ShortWavPlaysAndItsEndArrives) {
  SoundHandle h = sound->play(SoundSource::id("CLICK"), withEnd(log, 0.2));
  ASSERT_TRUE(h.valid());
  EXPECT_TRUE(sound->isPlaying(h));
  ASSERT_TRUE(drainUntil([&] { return !log.ends.empty(); })) << "no end notice arrived";
  EXPECT_EQ(log.ends[0], h);
  EXPECT_FALSE(sound->isPlaying(h));
}

TEST_F(MixerSound, StoppedPlayAndStreamedMusicEnd) {
  SoundHandle stopped = sound->play(SoundSource::id("TONE"), withEnd(log));
  sound->stop(stopped);
  SoundHandle music = sound->playMusic(SoundSource::file(kSoundDir + "/click.wav"), withEnd(log));
  ASSERT_TRUE(music.isMusic());
  ASSERT_TRUE(drainUntil([&] { return !log.ends.empty(); })) << "the music's end never arrived";
  // The stop's halt notice came first on the queue and was ignored: the only end is the music's.
  ASSERT_EQ(log.ends.size(), 1u);
  EXPECT_EQ(log.ends[0], music);
}

// The recording backend plays this file for a default length; the mixer has to load it, so the
// request fails with an invalid handle and still completes through the queue.
TEST_F(MixerSound, UnloadableFileCompletesOnTheNextDrain) {
  SoundHandle h = sound->play(SoundSource::file(kSoundDir + "/broken.ogg"), withEnd(log));
  EXPECT_FALSE(h.valid());
  EXPECT_TRUE(log.ends.empty());
  MainQueue::instance().drain();
  EXPECT_EQ(log.ends.size(), 1u);
}
