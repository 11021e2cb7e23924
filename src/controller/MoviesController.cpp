/*
 * Runs a catalogue of cartoon episodes laid over a container. load() checks the settings and
 * records, then fetches the interface package; onLoaded() builds the three screens from it and
 * sets isReady_, without which show() does nothing. A notice asked for too early waits in
 * canShowNewVideoMessage_ until then. show() and hide() work as a pair around open_, the saved
 * visibility of the children and the sound mute, while loads_ tells a current package reply from
 * an outdated one.
 */
#include "controller/MoviesController.h"

#include <algorithm>

#include "LogApp.h"
#include "controller/sound/SoundCtrller.h"
#include "log.h"
#include "media/MovieList.h"
#include "media/MoviePlay.h"
#include "media/NewVideoHint.h"
#include "runtime/display/Stage.h"
#include "vo/GameData.h"

namespace {

bool isText(const nlohmann::json& j, const char* key) { return j.contains(key) && j[key].is_string(); }

bool isLanguageRecord(const nlohmann::json& r) { return r.is_object() && isText(r, "movie") && isText(r, "time"); }

bool isEpisode(const nlohmann::json& e) {
  return e.is_object() && e.contains("en") && e.contains("zh") && isLanguageRecord(e["en"]) && isLanguageRecord(e["zh"]);
}

// `newVideo` as text, whether the remote side wrote it as a text or a number.
std::string idText(const nlohmann::json& v) {
  // The text 12 and the number 12 give the same id, so a change of type at the remote side does
  // not look like a new episode.
  if (v.is_string()) return v.get<std::string>();
  if (v.is_number_integer()) return std::to_string(v.get<long long>());
  return "";
}

}  // namespace

MoviesController& MoviesController::getInstance() {
  // Held by a shared_ptr because load() calls weak_from_this(); the private constructor rules out
  // make_shared.
  static std::shared_ptr<MoviesController> instance(new MoviesController());
  return *instance;
}

void MoviesController::reset() {
  if (open_) SoundCtrller::getInstance().videoMute(false);  // the mute an open catalogue holds goes with it
  isReady_ = loading_ = open_ = false;
  container_.reset();
  movieConfig_ = nlohmann::json::array();
  movieSetting_ = nlohmann::json::object();
  newVideoId_.clear();
  lastVideoId_.clear();
  videoOn_ = false;
  visibleStatus_.clear();
  canShowNewVideoMessage_ = false;
  unbindVideoBtn();
  store_.reset();
  package_.reset();
  // A package reply still on its way carries the old number and is dropped when it arrives.
  ++loads_;
}

void MoviesController::load(const std::string& asset, std::shared_ptr<rt::DisplayContainer> container,
                            const nlohmann::json& movieConfig, const nlohmann::json& movieSetting) {
  // One load at a time, and none after a success until reset(). A failed load leaves both flags
  // false, so a later call gets through.
  if (loading_ || isReady_) {
    log(this, "load again ignored", asset);
    return;
  }
  lastVideoId_.clear();
  movieSetting_ = movieSetting.is_object() ? movieSetting : nlohmann::json::object();
  // The null default lets a status of another type be read without a type error; it then simply
  // differs from "on".
  videoOn_ = movieSetting_.value("status", nlohmann::json()) == "on";
  store_ = rt::Store::open(STORE_NAME);
  if (store_->has(VIDEO_KEY) && store_->get(VIDEO_KEY).is_string()) {
    lastVideoId_ = store_->get(VIDEO_KEY).get<std::string>();
  } else {
    store_->set(VIDEO_KEY, "");
    store_->flush();
  }
  newVideoId_ = idText(movieSetting_.value("newVideo", nlohmann::json()));
  container_ = container;
  if (!movieConfig.is_array()) log(this, "no episode list");
  movieConfig_ = checkedEpisodes(movieConfig);
  // With 5 records of which 2 are malformed this logs 2, and the ids of the kept ones run from 0
  // to 2.
  if (movieConfig.is_array() && movieConfig_.size() < movieConfig.size())
    log(this, "episode records of another shape dropped:", movieConfig.size() - movieConfig_.size());
  if (limit() < 1) {
    log(this, "limit missing or below 1: the catalogue stays closed");
    return;
  }
  loading_ = true;
  log(this, "load res", asset);
  const uint64_t load = ++loads_;
  // The slot runs later, so it first checks that the object still lives, then that no reset() came
  // in between.
  std::weak_ptr<rt::Object> self = weak_from_this();
  rt::PackageLoader::load(asset, rt::Slot::of([this, self, load](const rt::Slot::Payload& p) {
    auto r = std::any_cast<rt::PackageResult>(&p);
    if (!self.expired() && r && load == loads_) onLoaded(*r);
  }, this));
}

nlohmann::json MoviesController::checkedEpisodes(const nlohmann::json& records) {
  nlohmann::json kept = nlohmann::json::array();
  if (!records.is_array()) return kept;
  for (const auto& e : records)
    if (isEpisode(e)) kept.push_back(e);
  return kept;
}

int MoviesController::limitOf(const nlohmann::json& setting) {
  if (!setting.is_object()) return 0;
  auto l = setting.find("limit");
  if (l == setting.end() || !l->is_number_integer()) return 0;
  // Unsigned values take their own path: 18446744073709551615 read as long long would turn into -1
  // and clamp to 0, whereas here it gives 1000.
  if (l->is_number_unsigned()) return static_cast<int>(std::min<uint64_t>(l->get<uint64_t>(), MAX_LIMIT));
  return static_cast<int>(std::clamp<long long>(l->get<long long>(), 0, MAX_LIMIT));
}

nlohmann::json MoviesController::getMovieConfig(int index) const {
  if (index < 0 || index >= getMoviesCount()) return nullptr;
  return movieConfig_[static_cast<size_t>(index)];
}

void MoviesController::onLoaded(const rt::PackageResult& result) {
  loading_ = false;
  if (!result.ok() || !result.package->root()) {
    log(this, "cannot load the catalogue", result.error);
    return;
  }
  package_ = result.package;
  auto root = std::dynamic_pointer_cast<rt::DisplayContainer>(package_->root());
  log(this, "res loaded");
  auto container = container_.lock();
  if (!root || !container) return;
  double w = 1920, h = 1080;
  if (GameData::stage) w = GameData::stage->stageWidth(), h = GameData::stage->stageHeight();
  // A portrait stage of 1080 x 1920 is laid out as 1920 x 1080.
  if (w < h) std::swap(w, h);
  auto& list = *MovieList::getInstance();
  list.init(root->getChild<rt::MovieClip>("movieList"), container);
  list.layout(w, h);
  auto& play = *MoviePlay::getInstance();
  play.init(root->getChild<rt::MovieClip>("moviesView"), container);
  play.layout(w, h);
  auto& hint = *NewVideoHint::getInstance();
  hint.init(root->getChild<rt::MovieClip>("newMovieHint"), container);
  hint.layout(w, h);
  // Set only after all three screens are initialised, because show() and checkNewVideo() use them.
  isReady_ = true;
  if (canShowNewVideoMessage_) checkNewVideo();
  // A button bound before the settings were read was hidden by bindVideoBtn(); it gets its real
  // visibility here.
  if (auto button = videoBtn_.lock()) button->setVisible(videoOn_);
}

void MoviesController::show() {
  auto container = container_.lock();
  // The open_ test also protects visibleStatus_: a second pass would save the children as hidden,
  // and hide() could not bring them back.
  if (!isReady_ || !container || open_) return;
  open_ = true;
  markAnnounced();
  SoundCtrller::getInstance().videoMute(true);
  // The desktop stage has no orientation of its own: it is always the landscape the catalogue is laid out for.
  visibleStatus_.clear();
  for (auto& child : container->children()) {
    visibleStatus_.emplace_back(child, child->visible());
    child->setVisible(false);
  }
  MovieList::getInstance()->show();
}

void MoviesController::hide() {
  if (!open_) return;
  open_ = false;
  // Children freed meanwhile are skipped, and one that was hidden before show() stays hidden.
  for (auto& [child, wasVisible] : visibleStatus_)
    if (auto c = child.lock()) c->setVisible(wasVisible);
  visibleStatus_.clear();
  SoundCtrller::getInstance().videoMute(false);
}

void MoviesController::playVideo(int movieId) {
  MovieList::getInstance()->hide();
  MoviePlay::getInstance()->show(movieId);
}

void MoviesController::showNewVideoMessage() {
  canShowNewVideoMessage_ = true;
  if (isReady_) checkNewVideo();
}

void MoviesController::checkNewVideo() {
  log(this, "newvideo", newVideoId_, "last", lastVideoId_);
  if (newVideoId_ == lastVideoId_) return;
  markAnnounced();
  NewVideoHint::getInstance()->show();
}

void MoviesController::markAnnounced() {
  // Before load() there is no store, and an id that cannot be written must not count as announced.
  if (lastVideoId_ == newVideoId_ || !store_) return;
  lastVideoId_ = newVideoId_;
  store_->set(VIDEO_KEY, lastVideoId_);
  store_->flush();
}

void MoviesController::bindVideoBtn(std::shared_ptr<rt::DisplayObject> button) {
  // Unbinding first keeps an earlier button from still opening the catalogue.
  unbindVideoBtn();
  if (!button) return;
  videoBtn_ = button;
  button->setVisible(videoOn_);
  button->addEventListener(rt::PointerEvent::CLICK, rt::slot(&MoviesController::onVideoBtn, this));
}

void MoviesController::unbindVideoBtn() {
  if (auto button = videoBtn_.lock())
    button->removeEventListener(rt::PointerEvent::CLICK, rt::slot(&MoviesController::onVideoBtn, this));
  videoBtn_.reset();
}

void MoviesController::onVideoBtn() {
  // The click is logged even when show() then declines, for example while the package is loading.
  LogApp::getInstance().logEvent(ANALYTICS_BUTTON);
  show();
}
