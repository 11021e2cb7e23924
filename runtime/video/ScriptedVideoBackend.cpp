/*
 * Simulates playback from metadata instead of decoding. A play looks its address up among the
 * scripts and asset sidecars, or first fetches a sidecar over HTTP; either way run() then posts
 * the fault or the opening notices. From there each backend tick advances the position by the
 * clock and paints a still picture into the target. Notices are posted with the serial current at
 * that moment, and each stream reads its backend by reference, so the backend must outlive its
 * streams.
 */
#include "runtime/video/ScriptedVideoBackend.h"

#include <cairo.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "runtime/app/Clock.h"

namespace rt {

namespace {

constexpr double kMsPerSecond = 1000;

constexpr std::size_t kMaxSidecarBytes = 64u << 10;

bool isWebAddress(const std::string& address) {
  return address.rfind("http://", 0) == 0 || address.rfind("https://", 0) == 0;
}

// A sidecar document; anything but an object with a positive length and size is an undecodable video.
ScriptedMedia fromSidecar(const nlohmann::json& doc) {
  ScriptedMedia m;
  // A document that failed to parse also lands here, since a discarded json value is not an
  // object.
  if (!doc.is_object()) return {.fault = ScriptedMedia::Fault::Undecodable};
  auto number = [&doc](const char* key) {
    // A missing or non-numeric key counts as 0, which the check below turns into Undecodable.
    auto it = doc.find(key);
    return it != doc.end() && it->is_number() ? it->get<double>() : 0.0;
  };
  m.duration = number("duration");
  m.width = static_cast<int>(number("width"));
  m.height = static_cast<int>(number("height"));
  if (m.duration <= 0 || m.width <= 0 || m.height <= 0) m.fault = ScriptedMedia::Fault::Undecodable;
  return m;
}

// The sidecar of a video file of the assets: "<file>.json", or "<file without extension>.json".
std::optional<ScriptedMedia> sidecar(const std::string& file) {
  namespace fs = std::filesystem;
  fs::path path(file);
  // For "a/intro.flv" this tries "a/intro.flv.json", then "a/intro.json". The first one that opens
  // decides, even if its content turns out to be unusable.
  for (fs::path json : {fs::path(file + ".json"), fs::path(path).replace_extension(".json")}) {
    std::ifstream in(json);
    if (!in) continue;
    // The false turns exceptions off: bad JSON gives a discarded value instead of throwing.
    auto doc = nlohmann::json::parse(in, nullptr, false);
    ScriptedMedia m = fromSidecar(doc);
    std::string poster = doc.is_object() ? doc.value("poster", "") : "";
    // The poster path is relative to the sidecar's folder, not to the working directory.
    if (!poster.empty()) m.poster = (json.parent_path() / poster).string();
    return m;
  }
  return std::nullopt;
}

}  // namespace

// A script wins over a file on disk. An unscripted web address falls through to NotFound here, so
// startPlay() asks fetches() first.
ScriptedMedia ScriptedVideoBackend::mediaFor(const std::string& address) const {
  if (auto it = scripts_.find(address); it != scripts_.end()) return it->second;
  if (std::filesystem::is_regular_file(address)) {
    if (auto m = sidecar(address)) return *m;
    return {.fault = ScriptedMedia::Fault::Undecodable};
  }
  return {.fault = ScriptedMedia::Fault::NotFound};
}

bool ScriptedVideoBackend::fetches(const std::string& address) const {
  return isWebAddress(address) && !scripts_.contains(address);
}

std::shared_ptr<VideoStream> ScriptedVideoBackend::createStream() {
  auto s = std::make_shared<ScriptedVideoStream>(*this);
  std::erase_if(streams_, [](const auto& w) { return w.expired(); });
  streams_.push_back(s);
  track(s);
  return s;
}

void ScriptedVideoBackend::tick() {
  // streams() returns owning pointers, so no stream can be destroyed while the loop is using it.
  for (auto& s : streams()) s->tick();
}

std::vector<std::shared_ptr<ScriptedVideoStream>> ScriptedVideoBackend::streams() const {
  std::vector<std::shared_ptr<ScriptedVideoStream>> live;
  for (auto& w : streams_)
    if (auto s = w.lock()) live.push_back(s);
  return live;
}

ScriptedVideoStream::ScriptedVideoStream(const ScriptedVideoBackend& backend)
    : backend_(backend), lastClock_(Clock::current().exact()) {}

void ScriptedVideoStream::startPlay(const std::string& address) {
  using K = VideoNotice::Kind;
  commands_.push_back("play " + address);
  address_ = address;
  // Drops the answer still awaited by an earlier play, which would otherwise be taken for this
  // address.
  sidecarRequest_.cancel();
  position_ = 0;
  atEnd_ = false;
  running_ = false;
  // Forgets the last painted target, so the new media is painted even if target and size stay the
  // same.
  painted_.reset();
  lastClock_ = Clock::current().exact();
  if (backend_.fetches(address)) {
    HttpOptions options;
    options.timeoutMs = ScriptedVideoBackend::URL_TIMEOUT_MS;
    options.maxBytes = kMaxSidecarBytes;
    sidecarRequest_ = Http::get(address + ".json", options, slot(&ScriptedVideoStream::onSidecar, this));
    // running_ stays false until the sidecar arrives, so ticks neither advance nor paint
    // meanwhile.
    return;
  }
  media_ = backend_.mediaFor(address);
  run();
}

// The sidecar of a web address arrived (or did not): the play it was asked for starts or fails. A newer
// play or a close cancelled the request, so this is always the current play.
void ScriptedVideoStream::onSidecar(const HttpResult& result) {
  using K = VideoNotice::Kind;
  if (!result.ok) {
    // Only an error status counts as "not found"; a timeout or other failure reads "no data".
    const bool notFound = result.error == HttpError::HttpStatus;
    post(serial(), {K::Error, {}, std::string(notFound ? "not found: " : "no data: ") + address_ + " (" +
                                      toString(result.error) + " " + std::to_string(result.status) + ")"});
    return;
  }
  media_ = fromSidecar(nlohmann::json::parse(result.body, nullptr, false));
  // Restarts the clock, so that time spent waiting for the sidecar is not played.
  lastClock_ = Clock::current().exact();
  run();
}

void ScriptedVideoStream::run() {
  using K = VideoNotice::Kind;
  switch (media_.fault) {
    case ScriptedMedia::Fault::NotFound:
      post(serial(), {K::Error, {}, "not found: " + address_});
      return;
    case ScriptedMedia::Fault::Undecodable:
      post(serial(), {K::Error, {}, "cannot decode: " + address_});
      return;
    case ScriptedMedia::Fault::Stall:
      // Posts nothing and leaves running_ false, so the position stays at 0.
      return;
    case ScriptedMedia::Fault::None:
      break;
  }
  running_ = true;
  post(serial(), {K::MetaData, {media_.duration, media_.width, media_.height}, {}});
  post(serial(), {K::BufferFull, {}, {}});
}

void ScriptedVideoStream::setPausedState(bool paused) { commands_.push_back(paused ? "pause" : "resume"); }

void ScriptedVideoStream::startSeek(double seconds) {
  using K = VideoNotice::Kind;
  char text[32];
  std::snprintf(text, sizeof text, "seek %.3f", seconds);
  commands_.push_back(text);
  // The position is not clamped. With a length of 10, a seek to 20 is pulled back to 10 by the
  // next advancing tick, which posts End.
  position_ = seconds;
  // Cleared so that a stream that had reached its end advances again and can post a second End.
  atEnd_ = false;
  post(serial(), {K::SeekStart, {}, {}});
  post(serial(), {K::SeekDone, {}, {}});
  post(serial(), {K::BufferFull, {}, {}});
}

void ScriptedVideoStream::stopPlay() {
  commands_.push_back("stop");
  sidecarRequest_.cancel();
  running_ = false;
  position_ = 0;
}

void ScriptedVideoStream::applyVolume(double volume) {
  char text[32];
  std::snprintf(text, sizeof text, "volume %.2f", volume);
  commands_.push_back(text);
}

void ScriptedVideoStream::tick() {
  double now = Clock::current().exact();
  double dt = now - lastClock_;
  // Updated even while paused or stopped, so that idle time is not added in one jump on resuming.
  lastClock_ = now;
  if (active() && running_ && !paused() && !atEnd_ && dt > 0) {
    position_ += dt / kMsPerSecond;
    // At 9.8 of 10 seconds, a tick of 500 ms gives 10.3, which is cut to 10. atEnd_ then keeps End
    // from being posted again on later ticks.
    if (position_ >= media_.duration) {
      position_ = media_.duration;
      atEnd_ = true;
      post(serial(), {VideoNotice::Kind::End, {}, {}});
    }
  }
  // Also runs while paused or at the end, so a target attached then still gets its picture.
  if (active() && running_) paint();
}

void ScriptedVideoStream::paint() {
  auto target = this->target();
  if (!target) return;
  auto frame = target->frameBuffer();
  if (!frame || !frame->surface()) return;
  // The picture is a still, so it is repainted only for another target, a new size or a new play.
  if (painted_.lock() == target && paintedW_ == frame->width() && paintedH_ == frame->height()) return;
  painted_ = target;
  paintedW_ = frame->width(), paintedH_ = frame->height();
  cairo_surface_flush(frame->surface());
  cairo_t* cr = cairo_create(frame->surface());
  cairo_surface_t* poster = media_.poster.empty() ? nullptr : cairo_image_surface_create_from_png(media_.poster.c_str());
  // Cairo reports an unreadable file through the surface's status, not a null pointer.
  if (poster && cairo_surface_status(poster) == CAIRO_STATUS_SUCCESS) {
    // Each axis has its own factor, so the poster fills the frame without keeping its proportions:
    // 640x360 into 1280x1080 scales by 2 and 3.
    cairo_scale(cr, double(frame->width()) / cairo_image_surface_get_width(poster),
                double(frame->height()) / cairo_image_surface_get_height(poster));
    cairo_set_source_surface(cr, poster, 0, 0);
  } else {
    uint32_t c = media_.color;
    // The top byte, alpha, is ignored; 0xff2d6cdf gives red 0x2d, that is 45/255.
    cairo_set_source_rgb(cr, ((c >> 16) & 255) / 255.0, ((c >> 8) & 255) / 255.0, (c & 255) / 255.0);
  }
  cairo_paint(cr);
  cairo_destroy(cr);
  if (poster) cairo_surface_destroy(poster);
  frame->pixelsWritten();
}

}  // namespace rt
