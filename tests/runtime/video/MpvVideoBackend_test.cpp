// The real libmpv backend on the built food cartoon: its metadata, its end, a replay from 0 and a frame
// that is not blank. Kept short: a seek close to the end stands in for watching it.
#include <gtest/gtest.h>

#include <set>

#include "runtime/app/MainQueue.h"
#include "runtime/assets/PackageLoader.h"
#include "runtime/display/Video.h"
#include "runtime/video/MpvVideoBackend.h"
#include "tests/support/DrainUntil.h"

namespace rt {
namespace {

using K = VideoNotice::Kind;

class Recorder : public Object {
 public:
  void onNotice(const VideoNotice& n) {
    kinds.push_back(n.kind);
    if (n.kind == K::MetaData) meta = n.meta;
  }
  int count(K k) const { return static_cast<int>(std::count(kinds.begin(), kinds.end(), k)); }
  std::vector<K> kinds;
  VideoMeta meta;
};

class MpvTest : public testing::Test {
 protected:
  void SetUp() override {
    PackageLoader::setRoot(QUILL_ASSETS);
    stream = backend.createStream();
    stream->setListener(slot(&Recorder::onNotice, recorder.get()));
    stream->attach(video);
  }
  void TearDown() override { PackageLoader::setRoot("build/assets"); }
  bool pumpUntil(const std::function<bool()>& done, int ms = 8000) {
    return test::drainUntil([&] {
      backend.tick();
      return done();
    }, ms);
  }
  MpvVideoBackend backend;
  std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>();
  std::shared_ptr<Video> video = std::make_shared<Video>(64, 40);
  std::shared_ptr<VideoStream> stream;
};

TEST_F(MpvTest, FoodCartoonGivesMetadataFramesEndAndReplaysFromZero) {
  stream->play("swfs/video");
  ASSERT_TRUE(pumpUntil([&] { return recorder->count(K::BufferFull) > 0; })) << "no first frame";
  EXPECT_EQ(recorder->meta.width, 2350);
  EXPECT_EQ(recorder->meta.height, 1440);
  EXPECT_GT(recorder->meta.duration, 10);
  ASSERT_TRUE(pumpUntil([&] { return video->bitmapData()->version() > 2; })) << "no frame rendered";
  std::set<uint32_t> colours;
  for (int x = 0; x < 64; x += 4)
    for (int y = 0; y < 40; y += 4) colours.insert(video->bitmapData()->getPixel32(x, y));
  EXPECT_GT(colours.size(), 2u) << "the frame is blank";

  stream->seek(recorder->meta.duration - 0.3);
  ASSERT_TRUE(pumpUntil([&] { return recorder->count(K::End) == 1; })) << "no end";
  EXPECT_EQ(recorder->count(K::Error), 0);
  const int before = recorder->count(K::BufferFull);  // the seek's restart counted too
  stream->play("swfs/video");
  ASSERT_TRUE(pumpUntil([&] { return recorder->count(K::BufferFull) > before; }));
  EXPECT_LT(stream->time(), 1.0);
  EXPECT_EQ(recorder->count(K::End), 1);
}

// At its end mpv (keep-open) holds the last frame paused; a seek back, as the catalogue's play button does
// after an end, plays the video again, since the stream was never paused by its listener.
TEST_F(MpvTest, ASeekAfterTheEndPlaysAgain) {
  stream->play("swfs/preview");
  ASSERT_TRUE(pumpUntil([&] { return recorder->count(K::BufferFull) > 0; }));
  stream->seek(recorder->meta.duration - 0.3);
  ASSERT_TRUE(pumpUntil([&] { return recorder->count(K::End) == 1; })) << "no end";
  stream->seek(0);
  EXPECT_TRUE(pumpUntil([&] { return stream->time() > 0.5; }, 4000)) << "still at " << stream->time();
}

TEST_F(MpvTest, AFileThatIsNoVideoGivesAnErrorAndNoEnd) {
  stream->play("sound/package.json");
  ASSERT_TRUE(pumpUntil([&] { return recorder->count(K::Error) + recorder->count(K::End) > 0; }));
  EXPECT_EQ(recorder->count(K::Error), 1);
  test::drainFor(300);
  EXPECT_EQ(recorder->count(K::End), 0);
}

}  // namespace
}  // namespace rt
