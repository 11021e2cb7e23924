/*
 * Checks how effects, music and mute flags behave together by reading back which sounds started,
 * which callbacks ran and how loud the live sounds are. Queued effects run one after another,
 * while immediate ones start at once beside them, and playing an id again replaces its earlier
 * play. Tests move time on by waiting or stepping frames, so many checks sit just before and just
 * after an expected end. Given a mark, the list of played sounds covers only those started since
 * that mark.
 */
#include "controller/sound/SoundCtrller.h"

#include <gtest/gtest.h>

#include "runtime/app/Random.h"
#include "tests/src/controller/sound/SoundFixture.h"

using Names = std::vector<std::string>;

namespace {

constexpr double kMusic = SoundCtrller::kMusicFactor;

}  // namespace

using SoundQueue = SoundFixture;

TEST_F(SoundQueue, QueuedEffectWaitsForThePlayingOne) {
  ctl->showFx("FX_A", 1, calls.named("a"));
  ctl->showFx("FX_B", 1, calls.named("b"));
  EXPECT_EQ(played(), Names{"FX_A"});
  // The two waits straddle the end of FX_A by 50 ms on each side, so an early start and a missing
  // one would both show.
  h.wait(kShortMs - 50);
  EXPECT_EQ(played(), Names{"FX_A"});
  h.wait(100);
  EXPECT_EQ(calls.names, Names{"a"});
  EXPECT_EQ(played(), (Names{"FX_A", "FX_B"}));
  h.wait(kShortMs);
  EXPECT_EQ(calls.names, (Names{"a", "b"}));
  EXPECT_FALSE(ctl->queueBusy());
}

TEST_F(SoundQueue, ImmediateEffectPlaysBesideTheQueue) {
  ctl->showFx("FX_A");
  ctl->showFx("FX_B");
  ctl->showFxNow("FX_LONG", 1, calls.named("long"));
  EXPECT_EQ(played(), (Names{"FX_A", "FX_LONG"}));
  // The queue moves on when FX_A ends, while the longer immediate effect still plays.
  h.wait(kShortMs + 20);
  EXPECT_EQ(played(), (Names{"FX_A", "FX_LONG", "FX_B"}));
  EXPECT_TRUE(calls.names.empty());
  h.wait(kLongMs);
  EXPECT_EQ(calls.names, Names{"long"});
}

TEST_F(SoundQueue, StoppingTheQueuedEffectStartsTheNextAtOnce) {
  ctl->showFx("FX_A", 1, calls.named("a"));
  ctl->showFx("FX_B");
  ctl->stopFx("FX_A");
  // No time passes between the stop and this check, so FX_B has to start inside stopFx itself.
  EXPECT_EQ(played(), (Names{"FX_A", "FX_B"}));
  h.wait(kShortMs * 2);
  EXPECT_TRUE(calls.names.empty()) << "a stopped effect never calls back";
}

TEST_F(SoundQueue, StoppingAnImmediateEffectLeavesTheQueue) {
  ctl->showFx("FX_A");
  ctl->showFx("FX_B");
  ctl->showFxNow("FX_C", 1, calls.named("c"));
  ctl->stopFx("FX_C");
  EXPECT_EQ(played(), (Names{"FX_A", "FX_C"}));
  EXPECT_EQ(ctl->waiting(), 1u);
  h.wait(kShortMs + 20);
  EXPECT_EQ(played(), (Names{"FX_A", "FX_C", "FX_B"}));
  EXPECT_TRUE(calls.names.empty());
}

TEST_F(SoundQueue, RequestQueuedByACallbackWaitsBehindTheWaitingOnes) {
  // The callback runs as FX_A ends, with FX_B and FX_C still waiting. Its request must join the
  // tail rather than take the turn that has just come free.
  ctl->showFx("FX_A", 1, rt::Slot::of([&](const rt::Slot::Payload&) { ctl->showFx("FX_D"); }, &calls));
  ctl->showFx("FX_B");
  ctl->showFx("FX_C");
  h.wait(kShortMs * 4);
  EXPECT_EQ(played(), (Names{"FX_A", "FX_B", "FX_C", "FX_D"}));
}

TEST_F(SoundQueue, RepeatedIdCutsItsFirstPlay) {
  ctl->showFxNow("FX_A", 1, calls.named("first"));
  // The handle is taken before the second request, because afterwards a lookup by id would find
  // the replacement instead.
  auto first = ctl->liveFx("FX_A")->handle();
  h.wait(100);
  ctl->showFxNow("FX_A", 1, calls.named("second"));
  EXPECT_FALSE(sound->isPlaying(first));
  h.wait(kShortMs * 2);
  EXPECT_EQ(calls.names, Names{"second"});
}

TEST_F(SoundQueue, LoopCountGivesThatManyPlaysAndOneCallback) {
  ctl->showFxNow("FX_A", 3, calls.named("done"));
  // The third play has only just begun here, so a callback fired after each play would already
  // show.
  h.wait(kShortMs * 2 + 20);
  EXPECT_TRUE(calls.names.empty());
  h.wait(kShortMs * 2);
  EXPECT_EQ(played().size(), 3u);
  EXPECT_EQ(calls.names, Names{"done"});
}

TEST_F(SoundQueue, EndlessLoopPlaysUntilStoppedAndNeverCallsBack) {
  // A loop count of 0 means no natural end, so FX_B stays waiting until the explicit stop frees
  // the queue.
  ctl->showFx("FX_A", 0, calls.named("done"));
  ctl->showFx("FX_B");
  h.wait(kShortMs * 6);
  EXPECT_GE(played().size(), 5u);
  EXPECT_EQ(played().back(), "FX_A");
  ctl->stopFx("FX_A");
  EXPECT_EQ(played().back(), "FX_B");
  EXPECT_TRUE(calls.names.empty());
}

TEST_F(SoundQueue, StopAllForgetsEverythingAndNothingWaitingPlays) {
  ctl->showFx("FX_A", 1, calls.named("a"));
  ctl->showFx("FX_B");
  ctl->showFxNow("FX_C", 1, calls.named("c"));
  ctl->stopAllFxs();
  h.wait(kShortMs * 3);
  EXPECT_EQ(played(), (Names{"FX_A", "FX_C"}));
  EXPECT_TRUE(calls.names.empty());
  // FX_A is stopped and FX_B forgotten, so no entry may still hold the queue; a leftover one would
  // keep FX_D from starting below.
  EXPECT_FALSE(ctl->queueBusy());
  ctl->showFx("FX_D");
  EXPECT_EQ(played().back(), "FX_D") << "the queue is free again";
}

TEST_F(SoundQueue, ImmediatePlayOfTheQueuedIdTakesOverItsTurn) {
  ctl->showFx("FX_A");
  ctl->showFx("FX_B");
  h.wait(100);
  ctl->showFxNow("FX_A");
  // This is 50 ms past the end the first play would have had, so FX_B would already be listed if
  // the queue still went by that play. The replacement began at 100 ms and ends 100 ms later than
  // the first would have.
  h.wait(kShortMs - 50);
  EXPECT_EQ(played(), (Names{"FX_A", "FX_A"})) << "the queue waits for the play that replaced its effect";
  h.wait(100);
  EXPECT_EQ(played().back(), "FX_B");
}

// A request that cannot play completes on the next frame, never inside the call, whatever its loop count.
TEST_F(SoundQueue, RequestThatCannotPlayCompletesOnTheNextFrame) {
  struct Case {
    const char* name;
    int loop;
    bool now;
  };
  for (Case c : {Case{"queued", 1, false}, Case{"immediate", 1, true}, Case{"endless", 0, false}}) {
    SCOPED_TRACE(c.name);
    calls.names.clear();
    // The log keeps growing across the cases, so a mark limits the check to this case's plays.
    size_t mark = sound->mark();
    ctl->showFx("FX_NOT_IN_LIBRARY", c.loop, calls.named("done"), c.now);
    ctl->showFx("FX_B");
    EXPECT_TRUE(calls.names.empty());
    h.frames(1);
    EXPECT_EQ(calls.names, Names{"done"});
    // Whether FX_B started at once beside an immediate request or waited a frame behind a queued
    // one, it has started by now.
    EXPECT_EQ(played(mark), Names{"FX_B"});
    // FX_B is still playing and would hold the queue when the next case begins.
    ctl->stopAllFxs();
  }
}

TEST_F(SoundQueue, WordIdWithSpacesStopsThroughTheSameRule) {
  ctl->showFxNow("FX_CARD_ICE CREAM", 1, calls.named("word"));
  // The space becomes an underscore before the sound is looked up, and the effect is live under
  // that form. stopFx has to convert its id the same way to find it.
  EXPECT_EQ(played(), Names{"FX_CARD_ICE_CREAM"});
  ctl->stopFx("FX_CARD_ICE CREAM");
  EXPECT_EQ(ctl->liveFx("FX_CARD_ICE_CREAM"), nullptr);
  EXPECT_TRUE(sound->liveVolumes().empty());
}

TEST_F(SoundQueue, AliasedWordStopsByItsWordId) {
  ctl->showFxNow("FX_CARD_PEANUT");
  EXPECT_EQ(played(), Names{"FX_PEANUT_1"});
  // The alias is applied when stopping too. The second id is not playing, and stopFxs has to pass
  // over it.
  ctl->stopFxs("FX_CARD_PEANUT", "FX_CARD_CARROT");
  EXPECT_TRUE(sound->liveVolumes().empty());
}

TEST_F(SoundQueue, ShowRightPlaysOneOfTheFourAndStopRightStopsIt) {
  std::set<std::string> heardIds;
  // Fixed seeds make the random picks repeatable, and forty of them are enough for all four sounds
  // to turn up. stopRight is not told which one was chosen, yet must silence it.
  for (uint32_t seed = 0; seed < 40; ++seed) {
    rt::Random::instance().seed(seed);
    size_t mark = sound->mark();
    ctl->showRight();
    ASSERT_EQ(played(mark).size(), 1u);
    heardIds.insert(played(mark)[0]);
    ctl->stopRight();
    EXPECT_TRUE(sound->liveVolumes().empty());
  }
  EXPECT_EQ(heardIds, (std::set<std::string>{"FX_EXCELLENT", "FX_GOODJOB", "FX_WELLDONE", "FX_VERYNICE"}));
}

using SoundMusic = SoundFixture;

TEST_F(SoundMusic, PlaysAtAThirdOfItsVolumeTimesTheMultiplier) {
  ctl->showMusic("sd_bg_game");
  EXPECT_DOUBLE_EQ(heardMusic(), kMusic);
  ctl->changeBgMulti(0.5);
  EXPECT_DOUBLE_EQ(heardMusic(), 0.5 * kMusic);
  ctl->changeBgMulti(0);
  EXPECT_DOUBLE_EQ(heardMusic(), 0);
  // The multiplier replaces the previous one. If the values compounded, the volume would be stuck
  // at 0 after the step above.
  ctl->changeBgMulti(1);
  EXPECT_DOUBLE_EQ(heardMusic(), kMusic);
}

TEST_F(SoundMusic, SameIdDoesNotRestartAndTheTrackRepeats) {
  ctl->showMusic("sd_bg_game");
  auto track = sound->music();
  h.wait(100);
  ctl->showMusic("sd_bg_game");
  // An unchanged handle shows that the track kept playing; the second entry in the list below
  // comes from its repeat, not from this repeated request.
  EXPECT_EQ(sound->music(), track);
  h.wait(kLongMs);
  EXPECT_EQ(played(), (Names{"sd_bg_game", "sd_bg_game"}));
  size_t mark = sound->mark();
  ctl->showMusic("sd_bg_game1");
  // The new track starts at 0 and repeats after one and two lengths, which gives three entries.
  // The extra 20 ms lets the last start be seen.
  h.wait(kShortMs * 2 + 20);
  EXPECT_EQ(played(mark), (Names{"sd_bg_game1", "sd_bg_game1", "sd_bg_game1"}))
      << "the old track stopped for good, the new one repeats";
}

TEST_F(SoundMusic, TrackThatCannotPlayIsTriedAgainWhenNamedAgain) {
  ctl->showMusic("sd_bg_missing");
  // A track that failed must not be remembered as the current one, or the rule that the same id
  // does not restart would swallow the second request.
  h.frames(2);
  EXPECT_TRUE(played().empty());
  sound->setLibrary({{"sd_bg_missing", std::string(QUILL_FIXTURES) + "/sound/click.wav"}});
  ctl->showMusic("sd_bg_missing");
  EXPECT_EQ(played(), Names{"sd_bg_missing"});
}

using SoundMute = SoundFixture;

TEST_F(SoundMute, BackgroundSilencesEverythingAndReturnRestores) {
  ctl->showMusic("sd_bg_game");
  ctl->showFxNow("FX_LONG");
  ctl->autoMute(true);
  EXPECT_EQ(heardMusic(), 0);
  EXPECT_EQ(heard("FX_LONG"), 0);
  ctl->showFxNow("FX_A");
  EXPECT_EQ(heard("FX_A"), 0) << "an effect started while muted is silent";
  EXPECT_TRUE(sound->isMuted());
  ctl->autoMute(false);
  EXPECT_DOUBLE_EQ(heardMusic(), kMusic);
  EXPECT_EQ(heard("FX_LONG"), 1);
  EXPECT_EQ(heard("FX_A"), 1);
}

// Each flag silences on its own; clearing one while another is set keeps everything silent.
TEST_F(SoundMute, AnyOfTheThreeFlagsKeepsItSilent) {
  using Setter = void (SoundCtrller::*)(bool);
  struct Flag {
    const char* name;
    Setter set;
  };
  const Flag flags[] = {{"auto", &SoundCtrller::autoMute}, {"video", &SoundCtrller::videoMute},
                        {"ad", &SoundCtrller::adMute}};
  ctl->showMusic("sd_bg_game");
  // Endless looping keeps the effect sounding through all six pairs of flags, so a volume of 0 can
  // only come from muting.
  ctl->showFxNow("FX_A", 0);
  for (const Flag& held : flags) {
    for (const Flag& cleared : flags) {
      // Clearing the held flag itself would rightly end the silence, so that pair proves nothing.
      if (held.set == cleared.set) continue;
      SCOPED_TRACE(std::string(held.name) + " held, " + cleared.name + " cleared");
      (ctl.get()->*held.set)(true);
      (ctl.get()->*cleared.set)(true);
      (ctl.get()->*cleared.set)(false);
      EXPECT_EQ(heardMusic(), 0);
      EXPECT_EQ(heard("FX_A"), 0);
      (ctl.get()->*held.set)(false);
      EXPECT_DOUBLE_EQ(heardMusic(), kMusic);
      EXPECT_EQ(heard("FX_A"), 1);
    }
  }
}

TEST_F(SoundMute, OutputIsSilentEvenWithNothingPlaying) {
  // With no sound to turn down, this shows that the mute acts on the output itself and not just on
  // the volumes of live sounds.
  ctl->videoMute(true);
  EXPECT_TRUE(sound->isMuted());
  ctl->videoMute(false);
  EXPECT_FALSE(sound->isMuted());
}

TEST_F(SoundMute, ReturningFromTheBackgroundDuringAnAdStaysSilent) {
  ctl->showMusic("sd_bg_game");
  ctl->adMute(true);
  // The background flag is set and cleared while the ad flag stays set. Its return must not
  // restore the volume, which waits for the ad to end.
  ctl->autoMute(true);
  ctl->autoMute(false);
  EXPECT_EQ(heardMusic(), 0);
  ctl->adMute(false);
  EXPECT_DOUBLE_EQ(heardMusic(), kMusic);
}
