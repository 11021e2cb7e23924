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
  void reset() {}

  const std::shared_ptr<rt::VideoStream>& stream() const { return stream_; }

 private:
  void onAdded();
  void onRemoved();
  void onConnected();
  void onNotice(const rt::VideoNotice& notice);

  std::shared_ptr<rt::Video> video_;
  std::shared_ptr<rt::Shape> maskShape_;
  std::shared_ptr<rt::VideoStream> stream_;
};
