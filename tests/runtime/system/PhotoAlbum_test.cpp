/*
 * Saves small pictures into an album in a temporary folder, as a bitmap, a cairo surface or PNG
 * bytes, and checks the files that result. Each save goes through System, while the target folder
 * is set beforehand on PhotoAlbum, so a test that needs another folder sets it before saving. The
 * tests also cover the choice of file name, the failures that must be reported without a path, and
 * the folder used when none is set.
 */
#include "runtime/system/PhotoAlbum.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include "runtime/display/BitmapData.h"
#include "runtime/system/System.h"
#include "tests/support/TempDir.h"

using namespace rt;
namespace fs = std::filesystem;

namespace {

// The sides differ, so a picture saved with width and height swapped would be noticed.
constexpr int kW = 8, kH = 5;

std::vector<uint8_t> pngOf(cairo_surface_t* s) {
  std::vector<uint8_t> out;
  cairo_surface_write_to_png_stream(
      s,
      [](void* c, const unsigned char* d, unsigned n) {
        // Cairo delivers the PNG in pieces, so each piece is appended to the vector passed as the
        // closure.
        static_cast<std::vector<uint8_t>*>(c)->insert(static_cast<std::vector<uint8_t>*>(c)->end(), d, d + n);
        return CAIRO_STATUS_SUCCESS;
      },
      &out);
  return out;
}

// Sets an environment variable for the scope (unset when value is null), then restores it.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // The old value is copied, since the pointer from getenv may no longer be valid once the
    // variable is changed. An empty optional means it was not set, which is not the same as set to
    // nothing.
    if (const char* v = std::getenv(name)) old_ = v;
    value ? setenv(name, value, 1) : unsetenv(name);
  }
  ~ScopedEnv() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }

 private:
  // Only the pointer is kept, so the name must outlive the object, as a string literal does.
  const char* name_;
  std::optional<std::string> old_;
};

class PhotoAlbumTest : public ::testing::Test {
 protected:
  void SetUp() override {
    System::reset();
    album = dir.path() + "/Album";
    // The folder is named but not made here: the first save has to create it.
    PhotoAlbum::setFolder(album);
    surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kW, kH);
  }
  void TearDown() override {
    cairo_surface_destroy(surface);
    System::reset();
  }
  static std::vector<std::string> filesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (auto& e : fs::directory_iterator(folder)) names.push_back(e.path().filename().string());
    // A directory is listed in no fixed order, so the names are sorted before they are compared.
    std::sort(names.begin(), names.end());
    return names;
  }

  test::TempDir dir;
  std::string album;
  cairo_surface_t* surface = nullptr;
};

}  // namespace

TEST_F(PhotoAlbumTest, SavesAReadablePictureIntoAFolderItMakes) {
  BitmapData bitmap(kW, kH, true, 0xffff0000);
  SaveResult r = System::saveToPhotoAlbum(bitmap, "my card");
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.path, album + "/my card.png");
  cairo_surface_t* back = cairo_image_surface_create_from_png(r.path.c_str());
  ASSERT_EQ(cairo_surface_status(back), CAIRO_STATUS_SUCCESS);
  EXPECT_EQ(cairo_image_surface_get_width(back), kW);
  EXPECT_EQ(cairo_image_surface_get_height(back), kH);
  auto* px = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(back));
  // The colour is opaque red. With full alpha, cairo's premultiplied pixels equal the plain ones,
  // so the value can be compared directly.
  EXPECT_EQ(px[0], 0xffff0000u);
  cairo_surface_destroy(back);
}

TEST_F(PhotoAlbumTest, NeverOverwritesAPictureOfTheSameName) {
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(System::saveToPhotoAlbum(surface, "card.png").ok);
  // A space sorts before a dot, which is why the unnumbered first picture comes last. The given
  // ".png" is not doubled either.
  EXPECT_EQ(filesIn(album), (std::vector<std::string>{"card (2).png", "card (3).png", "card.png"}));
}

TEST_F(PhotoAlbumTest, FileNamesStayInsideTheAlbum) {
  struct Case {
    const char* name;
    const char* file;
  };
  // "../../etc/passwd" gets four leading underscores, matching its two ".." and the two slashes
  // after them. An empty name falls back to "picture", and letters outside ASCII are kept.
  const Case cases[] = {
      {"word", "word.png"},          {"Word.PNG", "Word.png"},      {"../../etc/passwd", "____etc_passwd.png"},
      {"a/b\\c", "a_b_c.png"},       {"..", "_.png"},               {"", "picture.png"},
      {".hidden", "hidden.png"},     {"tab\there", "tab_here.png"}, {"苹果", "苹果.png"},
      {"what?<>*|:\"", "what_______.png"},
  };
  for (const Case& c : cases) EXPECT_EQ(PhotoAlbum::safeFileName(c.name), c.file) << c.name;
  SaveResult r = System::saveToPhotoAlbum(surface, "../../escape");
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(fs::path(r.path).parent_path(), fs::path(album));
}

TEST_F(PhotoAlbumTest, ReportsFailureTruthfully) {
  // A plain file in the way stops the folder from being made even when the tests run as root.
  std::ofstream(dir.file("blocker")) << "a file where the album should be";
  struct Case {
    const char* what;
    std::string folder;
    std::vector<uint8_t> bytes;
  };
  const Case cases[] = {
      {"album folder cannot be made", dir.file("blocker") + "/Album", pngOf(surface)},
      {"album path is a file", dir.file("blocker"), pngOf(surface)},
      {"bytes are not a PNG", album, {'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0}},
      {"no bytes", album, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PhotoAlbum::setFolder(c.folder);
    SaveResult r = System::saveToPhotoAlbum(c.bytes, "card");
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.error.empty());
    EXPECT_TRUE(r.path.empty());
  }
  EXPECT_FALSE(fs::exists(album + "/card.png"));

  // A negative size gives a surface in an error state, not a null pointer, so a null check alone
  // would let it through.
  cairo_surface_t* broken = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, -1, -1);
  EXPECT_FALSE(System::saveToPhotoAlbum(broken, "card").ok);
  cairo_surface_destroy(broken);
  EXPECT_FALSE(System::saveToPhotoAlbum(static_cast<cairo_surface_t*>(nullptr), "card").ok);
  BitmapData gone(kW, kH);
  gone.dispose();
  EXPECT_FALSE(System::saveToPhotoAlbum(gone, "card").ok);
}

TEST_F(PhotoAlbumTest, UserPicturesFolderComesFromTheXdgSettingElseHomePictures) {
  // The three variables get their old values back when the test ends, even if an ASSERT leaves it
  // early.
  ScopedEnv home("HOME", dir.path().c_str());
  ScopedEnv config("XDG_CONFIG_HOME", dir.file("config").c_str());
  ScopedEnv direct("XDG_PICTURES_DIR", nullptr);
  PhotoAlbum::setFolder("");
  // The config folder does not exist yet, so the fallback under HOME applies.
  EXPECT_EQ(PhotoAlbum::folder(), dir.file("Pictures"));

  fs::create_directories(dir.file("config"));
  std::ofstream(dir.file("config/user-dirs.dirs")) << "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n";
  // setFolder was not called again, so the setting is looked up when folder() is called and not
  // remembered from the first answer.
  EXPECT_EQ(PhotoAlbum::folder(), dir.file("Bilder"));
  ASSERT_TRUE(System::saveToPhotoAlbum(surface, "x").ok);
  EXPECT_TRUE(fs::exists(dir.file("Bilder/x.png")));
}
