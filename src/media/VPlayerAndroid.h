#pragma once
#include <memory>
#include <string>

#include "media/CtrlBar.h"
#include "media/VPlayer.h"
#include "runtime/display/Geometry.h"
#include "runtime/video/VideoStream.h"

// The catalogue's stream player, on every platform: plays an episode's address on the stage's video plane
// inside the player art's video rectangle (1280 x 720 at (44, 50) of the art), with the loading clip
// `loading`, the control bar `ctrlBar` (CtrlBar) and the background `vpBg`. Plain pointer events only.
//
// Play states: STATUS_NOT_SET (nothing, or loading), STATUS_PAUSED, STATUS_PLAYING, STATUS_STOPPED (at
// its end). A play asked for before the stream exists waits in `waitVideo` (the last one wins). A new
// address or destroy() closes the old stream, which reports no end (the stream's serial numbers drop it),
// so no COMPLETE follows. While a video plays, the bar fades out after 5000 ms without a press or pointer
// move; a press brings it back (and does not reach the buttons beneath while it is faded). The plane's
// viewport is set again at every play, so a plane another player used in between shows this video in place.
class VPlayerAndroid : public VPlayer {
 public:
  enum Status { STATUS_NOT_SET = 0, STATUS_PAUSED = 1, STATUS_PLAYING = 2, STATUS_STOPPED = 3 };
  enum UiStatus { UI_STATUS_NORMAL = 1, UI_STATUS_HIDE = 2 };
  static constexpr double VIDEO_X = 44, VIDEO_Y = 50, VIDEO_W = 1280, VIDEO_H = 720;
  static constexpr double BAR_FADE_AFTER_MS = 5000;
  static constexpr double BAR_FADE_MS = 500;
  static constexpr double BAR_HEIGHT = 157;
  static constexpr double DESIGN_W = 1920;

  explicit VPlayerAndroid(std::shared_ptr<rt::MovieClip> art);
  ~VPlayerAndroid() override;

  void playVideo(const std::string& address) override;
  void destroy() override;
  void layout(double scale) override;
  void onActive(bool active) override;
  void setFullScreen(bool full) override;

  void onCtrlBarPlay(bool flag);
  void onCtrlBarDragStart();
  void onCtrlBarDragStop(double fraction);

  Status status() const { return status_; }
  UiStatus uiStatus() const { return uiStatus_; }
  CtrlBar& ctrlBar() { return *ctrlBar_; }
  const std::shared_ptr<rt::VideoStream>& stream() const { return stream_; }
  const rt::Rect& videoRect() const { return videoRect_; }
  bool loadingShown() const;

 private:
  void onAdded();
  void initStream();
  void _playVideo(const std::string& address);
  void resetUI();
  void onNotice(const rt::VideoNotice& notice);
  void onMetaData(const rt::VideoMeta& meta);
  void startCheck();
  void stopCheck();
  void showBar();
  void doTick();
  void onDown();
  void onMove();
  void showLoading(bool on);
  void takePlane();

  std::shared_ptr<CtrlBar> ctrlBar_;
  std::shared_ptr<rt::MovieClip> barArt_;
  std::shared_ptr<rt::DisplayObject> loading_, vpBg_;
  std::shared_ptr<rt::VideoStream> stream_;
  bool connecting_ = false;
  bool isReady_ = false;
  std::string waitVideo_;
  double duration_ = 0;
  Status status_ = STATUS_NOT_SET;
  UiStatus uiStatus_ = UI_STATUS_NORMAL;
  uint32_t lastCheck_ = 0;
  bool checkTime_ = false;
  bool checkUI_ = false;
  bool ticking_ = false;
  rt::Rect videoRect_;
  bool videoRectKnown_ = false;
  double videoRatio_ = VIDEO_W / VIDEO_H;
  struct Layout {
    double x, y, scale, barX, barY, bgW, bgH;
    rt::Rect videoRect;
    double loadingX, loadingY, loadingScale;
  };
  std::optional<Layout> lastInfo_;
};
