/*
 * Turns a surface, a bitmap or PNG bytes into a new file in the pictures folder. The three ways in
 * form a chain: saveBitmap() hands its surface to saveSurface(), which encodes it in memory and
 * calls savePng(), the one place that picks the folder and name and writes. The folder setting is
 * shared by all callers and read at each save. Failures go through failure(), which logs the same
 * text it returns.
 */
#include "runtime/system/PhotoAlbum.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "runtime/display/BitmapData.h"
#include "runtime/log/Log.h"

namespace rt {

namespace {

namespace fs = std::filesystem;

constexpr unsigned char kPngSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr const char* kPngExtension = ".png";
constexpr const char* kDefaultName = "picture";
constexpr const char* kUnsafeChars = "/\\:*?\"<>|";
constexpr int kMaxCopies = 10000;
constexpr size_t kMaxStem = 120;

std::string& folderSetting() {
  static std::string folder;
  return folder;
}

SaveResult failure(std::string why) {
  logWarning("PhotoAlbum", why);
  return {false, {}, std::move(why)};
}

// The Pictures folder of the desktop's user-dirs settings: XDG_PICTURES_DIR from the environment, else from
// $XDG_CONFIG_HOME/user-dirs.dirs (~/.config by default), where it reads XDG_PICTURES_DIR="$HOME/Pictures" or
// an absolute path. "" when neither names one.
std::string xdgPicturesDir(const std::string& home) {
  auto expand = [&home](std::string v) -> std::string {
    if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
    // With home "/home/a", "$HOME/Pictures" loses its first five characters and becomes
    // "/home/a/Pictures". A relative path is turned into "" on the next line.
    if (v.rfind("$HOME", 0) == 0) v = home + v.substr(5);
    return !v.empty() && v.front() == '/' ? v : std::string();
  };
  // A non-empty environment value ends the search even when expand() rejects it; the settings file
  // is not consulted then.
  if (const char* direct = std::getenv("XDG_PICTURES_DIR"); direct && *direct) return expand(direct);
  const char* config = std::getenv("XDG_CONFIG_HOME");
  fs::path dirs = (config && *config ? fs::path(config) : fs::path(home) / ".config") / "user-dirs.dirs";
  std::ifstream in(dirs);
  constexpr const char* kKey = "XDG_PICTURES_DIR=";
  for (std::string line; std::getline(in, line);) {
    // The first line that starts with the key decides; commented or indented lines do not match.
    if (line.rfind(kKey, 0) == 0) return expand(line.substr(std::strlen(kKey)));
  }
  return {};
}

bool endsWithPng(const std::string& s) {
  if (s.size() < std::strlen(kPngExtension)) return false;
  std::string tail = s.substr(s.size() - std::strlen(kPngExtension));
  for (char& c : tail) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return tail == kPngExtension;
}

// Creates the file only when no file of that name exists; -1 with errno EEXIST when one does.
int createNew(const fs::path& path) { return ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644); }

bool writeAll(int fd, const std::vector<uint8_t>& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    // A signal arriving before anything was written is no failure, so the same bytes are tried
    // again. A short write just moves the start forward.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

// Cairo calls this with one piece of the PNG at a time, so the pieces are appended in order.
cairo_status_t appendToVector(void* closure, const unsigned char* data, unsigned int length) {
  auto* out = static_cast<std::vector<uint8_t>*>(closure);
  out->insert(out->end(), data, data + length);
  return CAIRO_STATUS_SUCCESS;
}

}  // namespace

void PhotoAlbum::setFolder(std::string folder) { folderSetting() = std::move(folder); }

std::string PhotoAlbum::folder() { return folderSetting().empty() ? userPicturesFolder() : folderSetting(); }

std::string PhotoAlbum::userPicturesFolder() {
  const char* home = std::getenv("HOME");
  if (!home || !*home) return {};
  std::string xdg = xdgPicturesDir(home);
  // Desktops point this entry at the home folder to say there is no such folder, so that value
  // falls through to "Pictures".
  if (!xdg.empty() && xdg.front() == '/' && fs::path(xdg).lexically_normal() != fs::path(home).lexically_normal()) {
    return xdg;
  }
  return (fs::path(home) / "Pictures").string();
}

std::string PhotoAlbum::safeFileName(const std::string& name) {
  std::string out;
  // Bytes from 0x80 up are kept, so names in UTF-8 stay readable. Traced: "../a.png" becomes
  // ".._a.png", then "__a.png"; the extension is taken off and put back at the end.
  for (unsigned char c : name) {
    bool unsafe = c < ' ' || c == 0x7f || std::strchr(kUnsafeChars, c) != nullptr;
    out += unsafe ? '_' : static_cast<char>(c);
  }
  // ".." becomes "_" (one dot dropped, the other replaced; a string replace here trips GCC 12's -Wrestrict).
  for (size_t at; (at = out.find("..")) != std::string::npos;) out.erase(at, 1)[at] = '_';
  while (!out.empty() && (out.front() == '.' || out.front() == ' ')) out.erase(0, 1);
  while (!out.empty() && out.back() == ' ') out.pop_back();
  // Removed before the cut below, so a long name loses part of its stem and never its extension:
  // the result is at most 120 + 4 bytes.
  if (endsWithPng(out)) out.erase(out.size() - std::strlen(kPngExtension));
  if (out.size() > kMaxStem) out.resize(kMaxStem);
  if (out.empty()) out = kDefaultName;
  return out + kPngExtension;
}

SaveResult PhotoAlbum::savePng(const std::vector<uint8_t>& png, const std::string& name) {
  // At least one byte must follow the signature; the rest of the picture is not examined.
  if (png.size() <= sizeof kPngSignature || std::memcmp(png.data(), kPngSignature, sizeof kPngSignature) != 0) {
    return failure("cannot save \"" + name + "\": the data is not a PNG picture");
  }
  std::string dir = folder();
  if (dir.empty()) return failure("cannot save \"" + name + "\": no Pictures folder (HOME is not set)");
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec || !fs::is_directory(dir)) {
    return failure("cannot save \"" + name + "\": cannot make the folder " + dir + ": " +
                   (ec ? ec.message() : "not a folder"));
  }

  std::string file = safeFileName(name);
  std::string stem = file.substr(0, file.size() - std::strlen(kPngExtension));
  // Creating the file is itself the test for a free name, so another program cannot take the name
  // between a check and the write. The first try uses the plain name, the second "name (2).png".
  for (int copy = 1; copy <= kMaxCopies; ++copy) {
    fs::path path = fs::path(dir) / (copy == 1 ? file : stem + " (" + std::to_string(copy) + ")" + kPngExtension);
    int fd = createNew(path);
    if (fd < 0 && errno == EEXIST) continue;
    if (fd < 0) return failure("cannot save " + path.string() + ": " + std::strerror(errno));
    bool written = writeAll(fd, png);
    // Saved at once because close() may change errno.
    int writeErrno = errno;
    // Closing counts as part of the write, since some file systems report a failed write only
    // then.
    bool closed = ::close(fd) == 0;
    if (!written || !closed) {
      std::remove(path.c_str());
      return failure("cannot save " + path.string() + ": " + std::strerror(written ? errno : writeErrno));
    }
    return {true, path.string(), {}};
  }
  return failure("cannot save \"" + name + "\": too many pictures of that name in " + dir);
}

SaveResult PhotoAlbum::saveSurface(cairo_surface_t* surface, const std::string& name) {
  // Cairo reports errors through a surface's status rather than a null pointer, so both are
  // tested.
  if (!surface || cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    return failure("cannot save \"" + name + "\": no picture to save");
  }
  std::vector<uint8_t> png;
  cairo_status_t status = cairo_surface_write_to_png_stream(surface, appendToVector, &png);
  if (status != CAIRO_STATUS_SUCCESS) {
    return failure("cannot save \"" + name + "\": " + cairo_status_to_string(status));
  }
  return savePng(png, name);
}

SaveResult PhotoAlbum::saveBitmap(const BitmapData& bitmap, const std::string& name) {
  if (bitmap.disposed()) return failure("cannot save \"" + name + "\": the picture is disposed");
  return saveSurface(bitmap.surface(), name);
}

}  // namespace rt
