#include "runtime/video/MpvVideoStream.h"

#include <mpv/client.h>
#include <mpv/render.h>

#include <string>
#include <vector>

#include "runtime/app/MainQueue.h"
#include "runtime/log/Log.h"

namespace rt {

namespace {

constexpr uint64_t kEofReached = 1;     // reply ids of the observed properties
constexpr uint64_t kPausedForCache = 2;
constexpr uint32_t kOpaque = 0xff000000;
constexpr double kPercent = 100;
// Decoder threads of a player. By default mpv takes one per core, each with its own frames in flight and
// its own malloc arena: some 50 MB for a small looping preview on a 15-core machine. The app's videos are
// at most 2350x1440, which one thread decodes at several times their speed.
constexpr const char* kDecoderThreads = "1";
// What the demuxer reads ahead and keeps behind (mpv's defaults, 150 and 50 MiB, are for network
// streams): a few seconds of the app's videos.
constexpr const char* kReadAhead = "4MiB";
constexpr const char* kKeptBehind = "1MiB";

void wakeup(void* ctx) {
  auto target = *static_cast<std::shared_ptr<std::weak_ptr<Object>>*>(ctx);
  MainQueue::instance().post([target] {
    if (auto s = std::static_pointer_cast<MpvVideoStream>(target->lock())) s->pump();
  });
}

void frameUpdate(void* ctx) { static_cast<std::atomic<bool>*>(ctx)->store(true); }

double doubleProperty(mpv_handle* mpv, const char* name, double fallback = 0) {
  double v = fallback;
  if (mpv_get_property(mpv, name, MPV_FORMAT_DOUBLE, &v) < 0) return fallback;
  return v;
}

int64_t intProperty(mpv_handle* mpv, const char* name) {
  int64_t v = 0;
  if (mpv_get_property(mpv, name, MPV_FORMAT_INT64, &v) < 0) return 0;
  return v;
}

}  // namespace

std::shared_ptr<MpvVideoStream> MpvVideoStream::create(const Options& options, std::string& error) {
  std::shared_ptr<MpvVideoStream> s(new MpvVideoStream());
  if (!s->start(options, error)) return nullptr;
  return s;
}

bool MpvVideoStream::start(const Options& options, std::string& error) {
  mpv_ = mpv_create();
  if (!mpv_) {
    error = "mpv_create failed";
    return false;
  }
  const std::string timeout = std::to_string(options.networkTimeoutS);
  const std::vector<std::pair<const char*, std::string>> settings = {
      {"vo", "libmpv"},          {"ytdl", "no"},          {"load-scripts", "no"}, {"config", "no"},
      {"keep-open", "yes"},      {"idle", "yes"},         {"terminal", "no"},     {"input-default-bindings", "no"},
      {"osc", "no"},             {"hwdec", "no"},         {"audio-display", "no"},
      {"network-timeout", timeout},
      {"vd-lavc-threads", kDecoderThreads},
      {"demuxer-max-bytes", kReadAhead},
      {"demuxer-max-back-bytes", kKeptBehind},
      {"video-timing-offset", "0"}};  // a frame is handed over when due (pump does not wait for it)
  for (auto& [key, value] : settings) mpv_set_option_string(mpv_, key, value.c_str());
  if (!options.audioOutput.empty()) mpv_set_option_string(mpv_, "ao", options.audioOutput.c_str());
  if (int rc = mpv_initialize(mpv_); rc < 0) {
    error = std::string("mpv_initialize: ") + mpv_error_string(rc);
    return false;
  }
  mpv_render_param params[] = {{MPV_RENDER_PARAM_API_TYPE, const_cast<char*>(MPV_RENDER_API_TYPE_SW)},
                               {MPV_RENDER_PARAM_INVALID, nullptr}};
  if (int rc = mpv_render_context_create(&render_, mpv_, params); rc < 0) {
    render_ = nullptr;
    error = std::string("mpv_render_context_create: ") + mpv_error_string(rc);
    return false;
  }
  mpv_render_context_set_update_callback(render_, frameUpdate, &frameReady_);
  mpv_observe_property(mpv_, kEofReached, "eof-reached", MPV_FORMAT_FLAG);
  mpv_observe_property(mpv_, kPausedForCache, "paused-for-cache", MPV_FORMAT_FLAG);
  wakeTarget_ = std::make_shared<std::weak_ptr<Object>>(weak_from_this());
  mpv_set_wakeup_callback(mpv_, wakeup, &wakeTarget_);
  return true;
}

MpvVideoStream::~MpvVideoStream() {
  // The wakeup goes first: freeing the render context waits for mpv's core, which could otherwise call it
  // (and post for this stream) while the stream is being destroyed.
  if (mpv_) mpv_set_wakeup_callback(mpv_, nullptr, nullptr);
  if (render_) mpv_render_context_free(render_);
  if (mpv_) mpv_terminate_destroy(mpv_);
}

void MpvVideoStream::command(std::initializer_list<const char*> args) {
  std::vector<const char*> argv(args);
  argv.push_back(nullptr);
  if (int rc = mpv_command(mpv_, argv.data()); rc < 0)
    logWarning("Video", "mpv ", argv[0], ": ", mpv_error_string(rc));
}

void MpvVideoStream::startPlay(const std::string& address) {
  loads_.push_back(serial());
  atEnd_ = false;
  seeking_ = false;
  mpv_set_property_string(mpv_, "pause", "no");
  command({"loadfile", address.c_str(), "replace"});
}

void MpvVideoStream::setPausedState(bool paused) { mpv_set_property_string(mpv_, "pause", paused ? "yes" : "no"); }

void MpvVideoStream::startSeek(double seconds) {
  const std::string at = std::to_string(seconds);
  const bool fromEnd = atEnd_;
  atEnd_ = false;
  command({"seek", at.c_str(), "absolute"});
  // keep-open paused mpv at the end on its own; a stream its listener did not pause plays on after a seek
  // (unpaused once the seek is queued: before it, mpv would pause again at the end it still stands on).
  if (fromEnd && !paused()) mpv_set_property_string(mpv_, "pause", "no");
}

void MpvVideoStream::stopPlay() { command({"stop"}); }

void MpvVideoStream::applyVolume(double volume) {
  double percent = volume * kPercent;
  mpv_set_property(mpv_, "volume", MPV_FORMAT_DOUBLE, &percent);
}

double MpvVideoStream::time() const { return active() ? doubleProperty(mpv_, "time-pos") : 0; }

void MpvVideoStream::drainEvents() {
  while (mpv_) {
    mpv_event* e = mpv_wait_event(mpv_, 0);
    if (!e || e->event_id == MPV_EVENT_NONE) break;
    onEvent(*e);
  }
}

void MpvVideoStream::onEvent(const mpv_event& e) {
  using K = VideoNotice::Kind;
  switch (e.event_id) {
    case MPV_EVENT_START_FILE:
      fileSerial_ = loads_.empty() ? 0 : loads_.front();
      if (!loads_.empty()) loads_.pop_front();
      break;
    case MPV_EVENT_FILE_LOADED: {
      VideoMeta meta{doubleProperty(mpv_, "duration"), static_cast<int>(intProperty(mpv_, "width")),
                     static_cast<int>(intProperty(mpv_, "height"))};
      deliver(fileSerial_, {K::MetaData, meta, {}});
      break;
    }
    case MPV_EVENT_SEEK:
      if (!seeking_) deliver(fileSerial_, {K::SeekStart, {}, {}});
      seeking_ = true;
      break;
    case MPV_EVENT_PLAYBACK_RESTART:
      if (seeking_) deliver(fileSerial_, {K::SeekDone, {}, {}});
      seeking_ = false;
      deliver(fileSerial_, {K::BufferFull, {}, {}});
      break;
    case MPV_EVENT_END_FILE: {
      auto* end = static_cast<mpv_event_end_file*>(e.data);
      if (end->reason == MPV_END_FILE_REASON_ERROR) {
        std::string why = mpv_error_string(end->error);
        logWarning("Video", "cannot play: ", why);
        deliver(fileSerial_, {K::Error, {}, why});
      } else if (end->reason == MPV_END_FILE_REASON_EOF && !atEnd_) {
        atEnd_ = true;
        deliver(fileSerial_, {K::End, {}, {}});
      }
      break;
    }
    case MPV_EVENT_PROPERTY_CHANGE: {
      auto* p = static_cast<mpv_event_property*>(e.data);
      if (p->format != MPV_FORMAT_FLAG) break;
      bool on = *static_cast<int*>(p->data) != 0;
      if (e.reply_userdata == kEofReached && on && !atEnd_) {
        atEnd_ = true;
        deliver(fileSerial_, {K::End, {}, {}});
      } else if (e.reply_userdata == kPausedForCache && on) {
        logInfo("Video", "waiting for data");
      }
      break;
    }
    default:
      break;
  }
}

bool MpvVideoStream::pump() {
  drainEvents();
  if (!render_ || !frameReady_.exchange(false)) return false;
  if (!(mpv_render_context_update(render_) & MPV_RENDER_UPDATE_FRAME)) return false;
  auto target = this->target();
  auto frame = target ? target->frameBuffer() : nullptr;
  if (!frame || !frame->surface()) return false;
  cairo_surface_t* surface = frame->surface();
  cairo_surface_flush(surface);
  int size[2] = {frame->width(), frame->height()};
  size_t stride = static_cast<size_t>(cairo_image_surface_get_stride(surface));
  unsigned char* pixels = cairo_image_surface_get_data(surface);
  int block = 0;  // the frame is due: waiting for its exact time would stall the app's frame
  mpv_render_param params[] = {{MPV_RENDER_PARAM_SW_SIZE, size},
                               {MPV_RENDER_PARAM_SW_FORMAT, const_cast<char*>("bgr0")},
                               {MPV_RENDER_PARAM_SW_STRIDE, &stride},
                               {MPV_RENDER_PARAM_SW_POINTER, pixels},
                               {MPV_RENDER_PARAM_BLOCK_FOR_TARGET_TIME, &block},
                               {MPV_RENDER_PARAM_INVALID, nullptr}};
  if (mpv_render_context_render(render_, params) < 0) return false;
  // "bgr0" leaves the fourth byte undefined; cairo's ARGB32 reads it as alpha.
  for (int y = 0; y < size[1]; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(pixels + y * stride);
    for (int x = 0; x < size[0]; ++x) row[x] |= kOpaque;
  }
  frame->pixelsWritten();
  return true;
}

}  // namespace rt
