/*
 * Reads picture files through librsvg or cairo and paints them scaled into the image's box. Both
 * picture() and paint() go through pictureFor, which loads a path on its first request and keeps
 * the result, failures included, in one map shared by all images. gPicturesMutex covers that map
 * and stays held during a load, while a picture's own mutex covers drawing from it. paint may take
 * gPicturesMutex while holding the picture's mutex, so code holding gPicturesMutex must not wait
 * for a picture's mutex.
 */
#include "runtime/display/Image.h"

#include <librsvg/rsvg.h>

#include <cctype>
#include <map>
#include <memory>
#include <mutex>

#include "runtime/log/Log.h"

namespace rt {

namespace {

// One picture file, read once: an SVG handle or PNG pixels; neither when the file could not be read.
struct Picture {
  RsvgHandle* svg = nullptr;
  cairo_surface_t* png = nullptr;
  std::mutex painting;  // neither an SVG handle nor a cairo source may be drawn from on two threads at once
  ~Picture() {
    if (svg) g_object_unref(svg);
    if (png) cairo_surface_destroy(png);
  }
  bool ok() const { return svg || png; }
};

// The suffix must be given in lower case, since only the characters of s are lowered: "A.PNG"
// matches ".png".
bool endsWith(const std::string& s, const char* suffix) {
  std::string x(suffix);
  if (s.size() < x.size()) return false;
  for (size_t i = 0; i < x.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(s[s.size() - x.size() + i])) != x[i]) return false;
  return true;
}

std::unique_ptr<Picture> load(const std::string& path) {
  auto pic = std::make_unique<Picture>();
  if (endsWith(path, ".png")) {
    // cairo hands back a surface object even on failure, so the status decides, and a failed
    // surface has to be destroyed too.
    cairo_surface_t* s = cairo_image_surface_create_from_png(path.c_str());
    if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS) {
      pic->png = s;
    } else {
      logWarning("Image", "cannot read PNG picture ", path, ": ", cairo_status_to_string(cairo_surface_status(s)));
      cairo_surface_destroy(s);
    }
    return pic;
  }
  GError* error = nullptr;
  pic->svg = rsvg_handle_new_from_file(path.c_str(), &error);
  if (!pic->svg) {
    logWarning("Image", "cannot read SVG picture ", path, ": ", (error ? error->message : "unknown error"));
    if (error) g_error_free(error);
  }
  return pic;
}

// Guards the cache of pictures and the record of those reported (images are painted on several threads).
std::mutex gPicturesMutex;

// The reference outlives the lock because entries are never erased and the map owns each Picture
// through a pointer. A failed load leaves a Picture holding neither kind, so the file is not tried
// or logged again.
Picture& pictureFor(const std::string& path) {
  static std::map<std::string, std::unique_ptr<Picture>> cache;
  std::lock_guard lock(gPicturesMutex);
  auto& slot = cache[path];
  if (!slot) slot = load(path);
  return *slot;
}

}  // namespace

Image::Image(std::string path, double width, double height, double anchorX, double anchorY)
    : path_(std::move(path)), w_(width), h_(height), ax_(anchorX), ay_(anchorY) {}

const void* Image::picture() const { return &pictureFor(path_); }

bool Image::paint(cairo_t* cr) const {
  Picture& pic = pictureFor(path_);
  // An empty box draws nothing but still reports whether the file was readable.
  if (!pic.ok() || w_ <= 0 || h_ <= 0) return pic.ok();
  std::lock_guard painting(pic.painting);
  cairo_save(cr);
  cairo_translate(cr, -ax_, -ay_);
  if (pic.svg) {
    RsvgRectangle viewport{0, 0, w_, h_};
    GError* error = nullptr;
    if (!rsvg_handle_render_document(pic.svg, cr, &viewport, &error)) {
      static std::map<std::string, bool> reported;
      std::lock_guard lock(gPicturesMutex);
      if (!reported[path_]) {
        logWarning("Image", "cannot draw SVG picture ", path_, ": ", (error ? error->message : "unknown error"));
        reported[path_] = true;
      }
      if (error) g_error_free(error);
    }
  } else {
    int pw = cairo_image_surface_get_width(pic.png), ph = cairo_image_surface_get_height(pic.png);
    if (pw > 0 && ph > 0) {
      cairo_rectangle(cr, 0, 0, w_, h_);
      // The rectangle is laid down before scaling, so it stays in box units; the source is set
      // after it, so its pixels stretch. A picture 200 pixels wide in a box 50 wide is scaled by
      // 0.25.
      cairo_scale(cr, w_ / pw, h_ / ph);
      cairo_set_source_surface(cr, pic.png, 0, 0);
      cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
      cairo_fill(cr);
    }
  }
  cairo_restore(cr);
  return true;
}

}  // namespace rt
