#pragma once
#include <memory>

#include "runtime/display/MovieClip.h"
#include "runtime/display/Shape.h"
#include "runtime/display/Video.h"
#include "runtime/video/VideoStream.h"

// The cartoon card's preview (class "MovieCard", placed in the food carousel's cartoon card): the silent
// video PREVIEW in a 1192 x 674 video object with rounded corners, played over and over.
//
// Each time the card arrives on the stage without children it sets itself up: the video object, a new
// local connection, and the rounded mask; when the connection is ready it makes its stream (volume 0),
// attaches it and plays from the beginning. Leaving the stage pauses, detaches and closes the stream,
// forgets it and removes every child. The newest card made is the one getInstance() returns; without any,
// a detached card that never reaches the stage, so playMovie and pauseMovie on it do nothing.
//
// While a game covers the carousel the card rests: rest() closes and frees its stream (a player holds some
// 30 MB of decoder, frames and read-ahead) and keeps the position and whether it played; the video object
// keeps showing its last frame. wake() (the carousel shows again) makes a new stream when the preview
// played; a paused one stays resting until playMovie(). A new stream plays from the kept position and is
// attached only once its seek there is done, so the card never shows the preview's first frame in
// between. pauseMovie() while resting only remembers the pause.
class MovieCard : public rt::MovieClip {
 public:
  static constexpr const char* CLASS = "MovieCard";
  static constexpr const char* PREVIEW = "swfs/preview";
  static constexpr int WIDTH = 1192, HEIGHT = 674;
  static constexpr double CORNER = 40;  // the corners are quarters of a CORNER x CORNER ellipse

  static std::shared_ptr<MovieCard> getInstance();
  static void registerClass();
  MovieCard();
  ~MovieCard() override;

  // Resume and pause the preview; nothing before the stream exists.
  void playMovie();
  void pauseMovie();
  void rest();
  void wake();
  bool resting() const { return resting_; }
  void reset() {}

  const std::shared_ptr<rt::VideoStream>& stream() const { return stream_; }

 private:
  void onAdded();
  void onRemoved();
  void onConnected();
  void onNotice(const rt::VideoNotice& notice);
  // A new stream for the preview, attached at once when it starts from the beginning.
  void openStream(double from);
  void closeStream();

  std::shared_ptr<rt::Video> video_;
  std::shared_ptr<rt::Shape> maskShape_;
  std::shared_ptr<rt::VideoStream> stream_;
  bool resting_ = false;
  bool restPaused_ = false;  // the preview was paused when the card went to rest (or since)
  double restAt_ = 0;        // its position then, seconds
  double seekTo_ = 0;        // a new stream's start position, until its seek is done (0: none pending)
};
