#pragma once
#include <nlohmann/json.hpp>

#include "runtime/events/Event.h"

// A rewarded-video report. VIDEO_COMPLETE: the video has closed, extraData {"complete": Boolean} (true only
// when it was watched to its end). VIDEO_Event: any other video notice, extraData {"message", "extra"}.
class VideoAdEvent : public rt::Event {
 public:
  static constexpr const char* VIDEO_COMPLETE = "video_complete";
  static constexpr const char* VIDEO_Event = "video_event";

  explicit VideoAdEvent(std::string type, nlohmann::json extraData = nlohmann::json::object(), bool bubbles = false,
                        bool cancelable = false)
      : rt::Event(std::move(type), bubbles, cancelable), extraData(std::move(extraData)) {}

  nlohmann::json extraData;

  // True when the report says the video was watched to its end.
  bool complete() const {
    auto it = extraData.find("complete");
    return it != extraData.end() && it->is_boolean() && it->get<bool>();
  }

  std::unique_ptr<rt::Event> clone() const override { return std::make_unique<VideoAdEvent>(*this); }
  std::optional<std::string> field(std::string_view key) const override {
    auto it = extraData.find(std::string(key));
    if (it == extraData.end()) return std::nullopt;
    return it->is_string() ? it->get<std::string>() : it->dump();
  }
};
