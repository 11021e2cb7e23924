#pragma once
#include <memory>
#include <string>

#include "runtime/display/MovieClip.h"
#include "runtime/events/EventDispatcher.h"

// The catalogue's stream player base: an event dispatcher made on the player's art, with the operations a
// player overrides and the five plain events it sends (COMPLETE at the end of a video, "ContrlBarShow" /
// "ContrlBarHide" when its control bar comes and goes, "FullScreen" / "NormalScreen").
class VPlayer : public rt::EventDispatcher {
 public:
  static constexpr const char* COMPLETE = "complete";
  static constexpr const char* CTRL_BAR_SHOW = "ContrlBarShow";
  static constexpr const char* CTRL_BAR_HIDE = "ContrlBarHide";
  static constexpr const char* FULL_SCREEN = "FullScreen";
  static constexpr const char* NORMAL_SCREEN = "NormalScreen";

  explicit VPlayer(std::shared_ptr<rt::MovieClip> view) : view_(std::move(view)) {}

  virtual void onActive(bool) {}
  virtual void layout(double) {}
  virtual void destroy() {}
  virtual void playVideo(const std::string&) {}
  virtual void reShow() {}
  virtual void setFullScreen(bool full) { send(full ? FULL_SCREEN : NORMAL_SCREEN); }

  const std::shared_ptr<rt::MovieClip>& view() const { return view_; }

 protected:
  virtual void onPlayComplete() { send(COMPLETE); }
  virtual void onCtrlBarShow(bool shown) { send(shown ? CTRL_BAR_SHOW : CTRL_BAR_HIDE); }
  void send(const char* type) { dispatchEvent(rt::Event(type)); }

  std::shared_ptr<rt::MovieClip> view_;
};
