/*
 * Checks a page whose picture is saved to the photo album by a long press and which closes on a
 * press elsewhere. The album is pointed at a temporary folder, so saves are counted as files on
 * disk.
 */
#include "ui/WechatInfo.h"

#include <filesystem>
#include <fstream>

#include "log.h"
#include "runtime/system/PhotoAlbum.h"
#include "tests/src/ui/OnlineFixture.h"
#include "tests/support/TempDir.h"

namespace {

class WechatPage : public OnlineFixture {
 protected:
  // The package root is process-wide, so the old one is kept before it is changed and put back by
  // the destructor.
  WechatPage() : savedRoot(rt::PackageLoader::root()) {
    rt::PackageLoader::setRoot(QUILL_ASSETS);
    rt::PhotoAlbum::setFolder(album.path());
    page = make<WechatInfo>(WechatInfo::SYMBOL);
    page->show();
  }
  ~WechatPage() override {
    rt::PhotoAlbum::setFolder("");
    rt::PackageLoader::setRoot(savedRoot);
  }
  // Presses the code, holds it for `ms` of frames, releases.
  void hold(double ms) {
    auto at = rt::Harness::centreOf(*page->getChildByName("wechat"));
    h.press(at.x, at.y);
    h.wait(ms);
    h.release(at.x, at.y);
    h.frames(1);
  }
  int saved() const {
    int n = 0;
    for (auto& e : std::filesystem::directory_iterator(album.path())) n += e.path().extension() == ".png";
    return n;
  }

  std::filesystem::path savedRoot;
  rt::test::TempDir album;
  std::shared_ptr<WechatInfo> page;
};

}  // namespace

TEST_F(WechatPage, AHoldOfMoreThanOneAndAHalfSecondsSavesTheCodeOnce) {
  ASSERT_TRUE(page->hasPicture());
  // 1400 ms and 1600 ms lie on either side of the 1500 ms limit.
  hold(1400);
  EXPECT_EQ(saved(), 0);
  EXPECT_TRUE(page->visible());
  hold(1600);
  EXPECT_EQ(saved(), 1);
  // Long enough for two limits, yet it adds one file.
  hold(4000);  // each press saves at most once
  EXPECT_EQ(saved(), 2);
}

TEST_F(WechatPage, AFailedSaveIsLoggedAndAMissingPictureSavesNothing) {
  // An ordinary file in the folder's place makes the save fail.
  std::string blocker = album.file("not-a-folder");
  std::ofstream(blocker) << "x";
  rt::PhotoAlbum::setFolder(blocker);
  LogCapture logs;
  hold(1600);
  EXPECT_TRUE(logs.contains("the code was not saved"));
  rt::PhotoAlbum::setFolder(album.path());
  rt::PackageLoader::setRoot(album.path());  // no wechat.png there
  page->loadPicture();
  EXPECT_FALSE(page->hasPicture());
  hold(1600);
  EXPECT_EQ(saved(), 0);
}

TEST_F(WechatPage, APressBesideTheCodeClosesThePage) {
  h.tap(100, 100);
  EXPECT_FALSE(page->visible());
}
