// The rules every video stream keeps (serials, errors, seeks, addresses), on the scripted backend.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "runtime/app/Clock.h"
#include "runtime/app/MainQueue.h"
#include "runtime/assets/PackageLoader.h"
#include "runtime/video/ScriptedVideoBackend.h"
#include "runtime/video/VideoAddress.h"
#include "tests/support/DrainUntil.h"
#include "tests/support/LoopbackServer.h"
#include "tests/support/TempDir.h"

namespace rt {
namespace {

using K = VideoNotice::Kind;

// Collects what a stream tells its listener.
class Recorder : public Object {
 public:
  // Keeps the kinds in order of arrival, so a test can compare the whole sequence and catch an
  // extra notice.
  void onNotice(const VideoNotice& n) { kinds.push_back(n.kind); }
  std::vector<K> kinds;
};

// One row of the address table. The name becomes part of the test's name, so it must be unique and
// hold only letters, digits and underscores.
struct AddressCase {
  const char* name;
  std::string address;
  bool ok;
};

class VideoAddresses : public testing::TestWithParam<AddressCase> {};

TEST_P(VideoAddresses, OnlyWebAndAssetFilesArePlayed) {
  test::TempDir dir;
  std::filesystem::create_directories(dir.file("swfs"));
  std::ofstream(dir.file("swfs/video.mp4")) << "x";
  // This file does exist, one level above the asset root, so "../outside.mp4" is refused for
  // leaving the root and not for being missing.
  std::ofstream(dir.file("outside.mp4")) << "x";
  std::filesystem::create_directories(dir.file("assets"));
  // The assets folder must exist before this copy. Without a recursive option, copy takes the
  // files directly inside swfs, which is enough for the one video.
  std::filesystem::copy(dir.file("swfs"), dir.file("assets/swfs"));
  std::string error;
  auto resolved = resolveVideoAddress(GetParam().address, dir.file("assets"), error);
  EXPECT_EQ(resolved.has_value(), GetParam().ok) << error;
  // A refusal has to come with a reason in error.
  if (!GetParam().ok) EXPECT_FALSE(error.empty());
}

// The accepted rows show that the scheme's case does not matter and that an asset may be named
// without its extension: swfs/video finds video.mp4. An address starting with // is refused,
// although it names a host.
INSTANTIATE_TEST_SUITE_P(
    VideoStream, VideoAddresses,
    testing::Values(AddressCase{"Http", "http://127.0.0.1:8/ep1.mp4", true},
                    AddressCase{"HttpsAnyCase", "HTTPS://example.org/a.mp4", true},
                    AddressCase{"AssetWithoutExtension", "swfs/video", true},
                    AddressCase{"AssetWithExtension", "swfs/video.mp4", true},
                    AddressCase{"MissingAsset", "swfs/nothing", false},
                    AddressCase{"LeavesTheAssets", "../outside.mp4", false},
                    AddressCase{"AbsolutePath", "/etc/passwd", false},
                    AddressCase{"FileScheme", "file:///etc/passwd", false},
                    AddressCase{"OtherScheme", "rtmp://example.org/live", false},
                    AddressCase{"SchemeRelative", "//example.org/a.mp4", false},
                    AddressCase{"Empty", "", false}),
    [](const auto& info) { return std::string(info.param.name); });

// Plays scripted media on a manual clock that moves only in frame(), so the tests count playback
// time in frames. One address lasts 5 seconds, one 8, and one can't be decoded.
class ScriptedStreamTest : public testing::Test {
 protected:
  void SetUp() override {
    Clock::install(&clock);
    backend.script("http://v/a", {.duration = 5});
    backend.script("http://v/b", {.duration = 8});
    backend.script("http://v/bad", {.fault = ScriptedMedia::Fault::Undecodable});
    stream = backend.createStream();
    stream->setListener(slot(&Recorder::onNotice, recorder.get()));
  }
  // The installed clock is a member of the fixture, so it is taken out before the fixture is
  // destroyed.
  void TearDown() override { Clock::install(nullptr); }
  // One frame: the backend's tick, then the main queue.
  void frame(double ms = 1000.0 / 60) {
    // The clock moves first so that the tick sees the new time, and the queue is drained last so
    // that notices queued by then reach the recorder within the same frame.
    clock.advance(ms);
    backend.tick();
    MainQueue::instance().drain();
  }
  ManualClock clock;
  ScriptedVideoBackend backend;
  std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>();
  std::shared_ptr<VideoStream> stream;
};

TEST_F(ScriptedStreamTest, ANewPlayDropsTheOldOnesNoticesAndCloseGivesNoEnd) {
  stream->play("http://v/a");
  // No frame runs between the two plays, so the first one's notices are still undelivered when the
  // second replaces it. A single MetaData and BufferFull pair arrives, with the second one's
  // length.
  stream->play("http://v/b");
  frame();
  EXPECT_EQ(recorder->kinds, (std::vector<K>{K::MetaData, K::BufferFull}));
  EXPECT_DOUBLE_EQ(stream->duration(), 8);
  // With the frame above, this comes to just over 7 of the 8 seconds. The 3 seconds after close()
  // pass the point where the end would have come.
  for (int i = 0; i < 7 * 60; ++i) frame();
  stream->close();
  for (int i = 0; i < 3 * 60; ++i) frame();
  EXPECT_EQ(std::count(recorder->kinds.begin(), recorder->kinds.end(), K::End), 0);
}

TEST_F(ScriptedStreamTest, PlaybackEndsOnceAndReplaysFromZero) {
  stream->play("http://v/a");
  // Six seconds run past the 5 second length: the end is told once and the time stays at 5.
  for (int i = 0; i < 6 * 60; ++i) frame();
  EXPECT_EQ(std::count(recorder->kinds.begin(), recorder->kinds.end(), K::End), 1);
  EXPECT_DOUBLE_EQ(stream->time(), 5);
  stream->play("http://v/a");
  frame();
  // One frame into the replay the time is near 0, where a stream that carried on would still read
  // 5.
  EXPECT_LT(stream->time(), 0.1);
}

TEST_F(ScriptedStreamTest, AnErrorIsNeverFollowedByAnEnd) {
  stream->play("http://v/bad");
  // A full second of frames gives an end the chance to follow the error.
  for (int i = 0; i < 60; ++i) frame();
  EXPECT_EQ(recorder->kinds, (std::vector<K>{K::Error}));
  EXPECT_FALSE(stream->active());
  stream->play("ftp://v/a");
  frame();
  EXPECT_EQ(recorder->kinds.back(), K::Error);
}

TEST_F(ScriptedStreamTest, SeeksWaitForTheLengthAndAreClampedToIt) {
  stream->play("http://v/a");
  stream->seek(2);  // the length is not known yet
  frame();
  auto scripted = backend.streams().front();
  // The early seek leaves no command behind, even after the frame that brings the length, so a
  // caller has to seek once the length is known.
  EXPECT_EQ(std::count(scripted->commands().begin(), scripted->commands().end(), "seek 2.000"), 0);
  stream->seek(99);
  stream->seek(-3);
  // 99 is cut to the 5 second length and -3 is raised to 0. Both stand after the one command
  // recorded before them.
  EXPECT_EQ(scripted->commands()[1], "seek 5.000");
  EXPECT_EQ(scripted->commands()[2], "seek 0.000");
}

TEST_F(ScriptedStreamTest, PauseAndResumeAreToldOnceEach) {
  stream->pause();  // nothing plays: ignored
  stream->play("http://v/a");
  frame();
  stream->pause();
  stream->pause();
  frame(1000);
  // Read after the pause, then compared once another second has passed: the clock moves on but the
  // playback time does not.
  const double at = stream->time();
  frame(1000);
  EXPECT_DOUBLE_EQ(stream->time(), at);
  stream->resume();
  frame();
  // The whole list is compared, so the ignored first pause and the repeated second one must add no
  // notice.
  EXPECT_EQ(recorder->kinds, (std::vector<K>{K::MetaData, K::BufferFull, K::Paused, K::Unpaused}));
}

TEST_F(ScriptedStreamTest, TheMasterVolumeScalesEveryStream) {
  stream->setVolume(0.5);
  Videos::setBackend(nullptr);
  auto scripted = backend.streams().front();
  EXPECT_EQ(scripted->commands().back(), "volume 0.50");
}

// An unscripted web address: the fake asks the server for the address's sidecar, plays what it describes,
// and fails on an error status; a newer play drops the answer of the older one.
TEST_F(ScriptedStreamTest, AWebAddressPlaysWhatItsServersSidecarSays) {
  test::LoopbackServer server;
  server.routes().Get("/ep1.mp4.json", [](const httplib::Request&, httplib::Response& res) {
    res.set_content(R"({"duration": 4, "width": 640, "height": 480})", "application/json");
  });
  server.start();
  // Counts afresh on each call, so it can serve as the condition of a wait.
  auto errors = [&] { return std::count(recorder->kinds.begin(), recorder->kinds.end(), K::Error); };
  stream->play(server.url("/missing.mp4"));
  stream->play(server.url("/ep1.mp4"));
  // The answer comes from a real loopback server, so the wait has its own limit of 5000 ms.
  // Nothing here calls frame(), and the manual clock stands still.
  ASSERT_TRUE(test::drainUntil([&] { return stream->duration() > 0; }, 5000));
  EXPECT_DOUBLE_EQ(stream->duration(), 4);
  EXPECT_EQ(errors(), 0) << "the older play's 404 is dropped";
  // The same address now plays with nothing newer to replace it, so this time its error status is
  // reported and the stream stops being active.
  stream->play(server.url("/missing.mp4"));
  ASSERT_TRUE(test::drainUntil([&] { return errors() == 1; }, 5000));
  EXPECT_FALSE(stream->active());
}

}  // namespace
}  // namespace rt
