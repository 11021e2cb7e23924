#pragma once
#include <cairo.h>

#include <cstdint>
#include <string>
#include <vector>

namespace rt {

class BitmapData;

// What a save did: the file written, or why nothing was.
struct SaveResult {
  bool ok = false;
  std::string path;   // the file written, when ok
  std::string error;  // why not, when not ok
};

// The photo album: PNG pictures saved into the user's Pictures folder (on desktop the XDG pictures
// folder, else $HOME/Pictures), or into a folder a setting names. The folder is made when missing.
//
// The name is made safe: path separators, "..", control characters and the characters a file manager
// chokes on become "_", an empty name becomes "picture", and ".png" is added when missing. An existing
// file is never overwritten: "name (2).png", "name (3).png", ... A save reports failure truthfully: no
// folder, a folder that cannot be made or written, bytes that are not a PNG picture, an empty or broken
// surface, a short write; a failed write leaves no partial file behind.
class PhotoAlbum {
 public:
  // "" (the default) means the user's Pictures folder.
  static void setFolder(std::string folder);
  // The folder pictures go to now.
  static std::string folder();
  // The user's Pictures folder: the desktop's XDG_PICTURES_DIR (environment or user-dirs.dirs) when it names
  // a folder other than the home folder, else $HOME/Pictures; "" without a home folder.
  static std::string userPicturesFolder();

  static std::string safeFileName(const std::string& name);

  static SaveResult savePng(const std::vector<uint8_t>& png, const std::string& name);
  static SaveResult saveSurface(cairo_surface_t* surface, const std::string& name);
  static SaveResult saveBitmap(const BitmapData& bitmap, const std::string& name);
};

}  // namespace rt
