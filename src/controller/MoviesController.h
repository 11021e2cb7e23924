#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "runtime/assets/PackageLoader.h"
#include "runtime/display/DisplayContainer.h"
#include "runtime/events/Event.h"
#include "runtime/store/Store.h"

// The cartoon catalogue: its episode records and settings, its interface package, and opening and closing
// it over the other layers of its container.
//
// load(asset, container, movies, movieSetting) keeps the records and settings, reads the store
// "quil_movie_hint" (writing `video` = "" when missing) and loads the interface package at `asset` with a
// loader of its own. The records are outside input and are checked for shape: a list of objects whose
// `en` and `zh` are objects with the texts `movie` and `time`; anything else is dropped (with a log line),
// so an episode's id is its place among the records kept. Settings that are no object, or whose `limit`
// is missing or below 1, keep the catalogue not ready: a list with pages of no episodes cannot work.
// When the package has arrived, the list, the player screen and the notice are set up on its root's
// children `movieList`, `moviesView` and `newMovieHint` and laid out for the stage's longer side as width;
// from then show() opens the list over `container` (every child of it hidden until hide() gives each its
// visibility back), with music and effects muted. A package that fails leaves it not ready for the run.
// The newest episode (`newVideo`) is announced at most once per id: the notice and opening the catalogue
// both record it in the store.
class MoviesController : public rt::Object {
 public:
  static constexpr const char* STORE_NAME = "quil_movie_hint";
  static constexpr const char* VIDEO_KEY = "video";
  static constexpr const char* PACKAGE = "swfs/movies";  // the interface package shipped with the app
  static constexpr const char* ANALYTICS_BUTTON = "点击动画片按钮";
  static constexpr long long MAX_LIMIT = 1000;  // more episodes a page than any list has

  static MoviesController& getInstance();

  void load(const std::string& asset, std::shared_ptr<rt::DisplayContainer> container,
            const nlohmann::json& movieConfig, const nlohmann::json& movieSetting);
  const nlohmann::json& getMovieSetting() const { return movieSetting_; }
  const nlohmann::json& getMoviesConfig() const { return movieConfig_; }
  int getMoviesCount() const { return static_cast<int>(movieConfig_.size()); }
  // The record at `index` (from 0); null outside the list.
  nlohmann::json getMovieConfig(int index) const;
  int limit() const { return limitOf(movieSetting_); }

  // The records kept of a remote list: the objects whose `en` and `zh` are objects with the texts `movie`
  // and `time`, in their order; an empty list for anything that is no list.
  static nlohmann::json checkedEpisodes(const nlohmann::json& records);
  // `limit` of the settings: a whole number clamped to 0..MAX_LIMIT; 0 when missing or of another type.
  static int limitOf(const nlohmann::json& setting);

  void playVideo(int movieId);
  void show();
  void hide();
  void showNewVideoMessage();
  void stopShowNewVideo() { canShowNewVideoMessage_ = false; }
  void bindVideoBtn(std::shared_ptr<rt::DisplayObject> button);
  void unbindVideoBtn();

  bool isReady() const { return isReady_; }
  bool isOpen() const { return open_; }
  const std::string& lastVideoId() const { return lastVideoId_; }
  // Forgets everything, lifting the mute an open catalogue holds (tests).
  void reset();

 private:
  MoviesController() = default;
  void onLoaded(const rt::PackageResult& result);
  void checkNewVideo();
  void markAnnounced();
  void onVideoBtn();

  bool isReady_ = false;
  bool loading_ = false;
  bool open_ = false;
  std::weak_ptr<rt::DisplayContainer> container_;
  nlohmann::json movieConfig_ = nlohmann::json::array();
  nlohmann::json movieSetting_ = nlohmann::json::object();
  std::string newVideoId_, lastVideoId_;
  bool videoOn_ = false;
  std::vector<std::pair<std::weak_ptr<rt::DisplayObject>, bool>> visibleStatus_;
  bool canShowNewVideoMessage_ = false;
  std::weak_ptr<rt::DisplayObject> videoBtn_;
  std::shared_ptr<rt::Store> store_;
  rt::PackagePtr package_;
  uint64_t loads_ = 0;
};
