/*
 * Loads the remote information and then the picture package it names, and hands out checked parts
 * of both. Control runs through callbacks: init waits for the monitor's network event, onNetworkOk
 * leads to requestInfo, onInfo decodes the answer and leads to requestResource, and onResource
 * builds the package and the promotion views. step_ tells a retry which of the two requests to
 * repeat, while stopped_ keeps the retry timer and the network event from starting another. The
 * getters read information_, which stays null until an answer has been decoded.
 */
#include "controller/ExternalResManager.h"

#include "controller/MoviesController.h"

#include <cstdio>
#include <fstream>
#include <system_error>
#include <unistd.h>

#include "log.h"
#include "runtime/app/Random.h"
#include "runtime/app/RunOptions.h"
#include "runtime/assets/PackageReader.h"
#include "runtime/json/JsonReader.h"
#include "runtime/net/UrlText.h"
#include "ui/NetworkMonitor.h"

namespace {

constexpr const char* kAirPrefix = "air.";
constexpr const char* kSetting = "app information URL";
constexpr const char* kMoreAppsPath = "/appresource/pages/moreapps.html#id=";
constexpr const char* kResourceName = "remote resource";
// Digits after the decimal point. A value from 0 to 1 prints as 18 characters, which with the
// terminator fits the 32-byte buffer in requestInfo.
constexpr int kCacheDigits = 16;

// Searching backwards from position 0 can match only at the very start: "air.com.x" becomes
// "com.x", while "com.air.x" stays whole. One prefix is removed, not a series of them.
std::string withoutAirPrefix(const std::string& id) {
  return id.rfind(kAirPrefix, 0) == 0 ? id.substr(std::char_traits<char>::length(kAirPrefix)) : id;
}

// A remote package read as pictures: no class links (nothing of the app is built from it) and no frame
// events (nothing it sends reaches the app); stop, play and goto stay.
void makeInert(rt::PackageContents& contents) {
  // Edits the contents in place, so it has to run before onResource moves them into the package.
  for (auto& [name, def] : contents.symbols) {
    auto* timeline = std::get_if<rt::Timeline>(&def);
    if (!timeline) continue;
    timeline->className.clear();
    for (auto& [frame, actions] : timeline->actions) {
      std::erase_if(actions, [](const rt::FrameAction& a) { return a.kind == rt::FrameAction::Kind::Dispatch; });
    }
  }
}

}  // namespace

ExternalResManager& ExternalResManager::getInstance() {
  static auto instance = std::make_shared<ExternalResManager>();
  return *instance;
}

// The request address is built from these settings once, in init, so a call after init does not
// change it; moreAppsUrl reads the base URL afresh each time.
void ExternalResManager::configure(Settings settings) {
  settings_ = std::move(settings);
  configured_ = true;
}

// The timer, request, layer and listener are released first because the final assignment wipes the
// members that identify them. That assignment refills the same object, so references from
// getInstance stay valid.
void ExternalResManager::reset() {
  stopRetry();
  request_.cancel();
  if (layer_ && layer_->parent()) layer_->parent()->removeChild(layer_);
  if (listening_) NetworkMonitor::getInstance()->removeEventListener(NetworkMonitor::NETWORK_OK,
                                                                    rt::slot(&ExternalResManager::onNetworkOk, this));
  NetworkMonitor::getInstance()->reset();
  std::error_code ignored;
  if (!resourceFolder_.empty()) std::filesystem::remove_all(resourceFolder_, ignored);
  *this = ExternalResManager();
}

void ExternalResManager::init(rt::DisplayContainer& container) {
  // A repeated init reuses the layer, and listening_ keeps it from adding a second network
  // listener.
  if (!layer_) layer_ = std::make_shared<rt::DisplayContainer>();
  container.addChild(layer_);
  catalogueContainer_ = std::static_pointer_cast<rt::DisplayContainer>(container.shared_from_this());
  step_ = 1;
  if (!configured_) {
    const auto& options = rt::RunOptions::current();
    configure({options.appInfoUrl, options.appId, options.aspectRatio});
  }
  curAppId_ = withoutAirPrefix(settings_.appId);
  std::string error;
  std::string base = rt::checkedBaseUrl(settings_.baseUrl, kSetting, error);
  auto monitor = NetworkMonitor::getInstance();
  if (base.empty()) {
    log(*this, error);
  } else {
    // The query already has its "?", so requestInfo can append "&_cache=" directly. The two values
    // that come from the settings are percent-encoded, so a character such as "&" in them cannot
    // start a new parameter.
    address_ = base + INFO_PATH + "?version=" + std::to_string(VERSION) +
               "&orien=" + rt::percentEncode(settings_.aspectRatio) + "&app_id=" + rt::percentEncode(curAppId_) +
               "&platform=" + PLATFORM;
    log(*this, "config", address_);
  }
  // Without an address the monitor watches nothing and never reports the network.
  monitor->setAddress(base.empty() ? "" : base + "/");
  if (!listening_) {
    monitor->addEventListener(NetworkMonitor::NETWORK_OK, rt::slot(&ExternalResManager::onNetworkOk, this));
    listening_ = true;
  }
  layer_->addChild(monitor);
}

std::string ExternalResManager::moreAppsUrl() const {
  std::string error;
  std::string base = rt::checkedBaseUrl(settings_.baseUrl, kSetting, error);
  return base.empty() ? "" : base + kMoreAppsPath + rt::percentEncode(curAppId_);
}

// Removing the listener before anything else makes this a one-time start; later tries come from
// the retry timer.
void ExternalResManager::onNetworkOk(rt::Event&) {
  NetworkMonitor::getInstance()->removeEventListener(NetworkMonitor::NETWORK_OK,
                                                    rt::slot(&ExternalResManager::onNetworkOk, this));
  listening_ = false;
  if (address_.empty() || stopped_ || request_.pending()) return;
  requestInfo();
}

void ExternalResManager::requestInfo() {
  char cache[32];
  std::snprintf(cache, sizeof cache, "%.*f", kCacheDigits, rt::Random::instance().next01());
  rt::HttpOptions options;
  options.timeoutMs = kRequestTimeoutMs;
  options.maxBytes = kMaxInfoBytes;
  options.progress = rt::slot(&ExternalResManager::onProgress, this);
  request_ = rt::Http::get(address_ + "&_cache=" + cache, options, rt::slot(&ExternalResManager::onInfo, this));
}

void ExternalResManager::onProgress(const rt::HttpProgress& progress) {
  NetworkMonitor::getInstance()->setProgress(static_cast<double>(progress.bytes), static_cast<double>(progress.total));
}

// A failed request leaves step_ at 1, so the retry asks for the information again. From the next
// assignment on, a retry means the resource.
void ExternalResManager::onInfo(const rt::HttpResult& result) {
  if (!result.ok) {
    log(*this, "information not loaded", rt::toString(result.error), result.message);
    retry();
    return;
  }
  step_ = 2;
  std::string why;
  std::optional<nlohmann::json> info = decodeInformation(result.body, &why);
  if (!info) {
    fail("parse error, " + why);
    return;
  }
  // Must be stored before the catalogue is loaded, since getMoviesConfig and getMovieSetting read
  // it from here.
  information_ = std::move(*info);
  // The cartoon catalogue opens over the shell once it has its records and its interface package.
  if (auto shell = catalogueContainer_.lock())
    MoviesController::getInstance().load(MoviesController::PACKAGE, shell, getMoviesConfig(), getMovieSetting());
  // Checked after the catalogue call, so an answer without a resource address still supplies the
  // cartoon records.
  auto res = information_.find("resURL");
  if (res == information_.end() || !res->is_string()) {
    fail("no resURL: the loading ends");
    return;
  }
  // Kept in a member because a retry of step 2 calls requestResource without the information
  // answer at hand.
  resUrl_ = res->get<std::string>();
  requestResource();
}

std::optional<nlohmann::json> ExternalResManager::decodeInformation(const std::string& body, std::string* why) {
  std::optional<nlohmann::json> info = rt::readJson(body, why);
  if (!info) return std::nullopt;
  if (!info->is_object()) {
    if (why) *why = "not a JSON object";
    return std::nullopt;
  }
  // The index operator inserts null when the key is absent, so an absent list and one of the wrong
  // type both end as the empty array below.
  auto& thumbs = (*info)["thumbs"];
  nlohmann::json kept = nlohmann::json::array();
  if (thumbs.is_array()) {
    for (auto& t : thumbs) {
      if (t.is_object()) kept.push_back(std::move(t));
    }
  }
  thumbs = std::move(kept);
  auto infoIt = info->find("info");
  const nlohmann::json links = infoIt != info->end() && infoIt->is_object() ? *infoIt : nlohmann::json::object();
  // With the entry {"id": "a", "link": "x"} and an `info` of {"a": {"link": "y"}}, the entry ends
  // with "y". If `info` has no object at "a", or its link is not text, "x" stays.
  for (auto& entry : thumbs) {
    // A link is only ever text: one of another type would reach the promotion's opener as garbage.
    if (auto own = entry.find("link"); own != entry.end() && !own->is_string()) entry.erase(own);
    auto id = entry.find("id");
    if (id == entry.end() || !id->is_string()) continue;
    auto found = links.find(id->get<std::string>());
    if (found == links.end() || !found->is_object()) continue;
    auto link = found->find("link");
    if (link != found->end() && link->is_string()) entry["link"] = *link;
  }
  return info;
}

void ExternalResManager::requestResource() {
  rt::HttpOptions options;
  options.timeoutMs = kRequestTimeoutMs;
  options.maxBytes = kMaxResourceBytes;
  options.progress = rt::slot(&ExternalResManager::onProgress, this);
  request_ = rt::Http::get(resUrl_, options, rt::slot(&ExternalResManager::onResource, this));
}

void ExternalResManager::onResource(const rt::HttpResult& result) {
  if (!result.ok) {
    log(*this, "resource not loaded", rt::toString(result.error), result.message);
    // A malformed address would be the same on the next try, so it ends the loading; other errors
    // are retried.
    if (result.error == rt::HttpError::BadUrl) fail("resURL is not an http(s) address: " + resUrl_);
    else retry();
    return;
  }
  // The package reader takes a folder: the document goes into a private folder of this run.
  if (resourceFolder_.empty()) {
    // mkdtemp replaces the six X characters in this string with a unique name and creates the
    // folder. The path is kept for reset to delete.
    std::string pattern = (std::filesystem::temp_directory_path() / "quillmere-resource-XXXXXX").string();
    if (mkdtemp(pattern.data())) resourceFolder_ = pattern;
  }
  std::ofstream out(resourceFolder_ / "package.json", std::ios::binary | std::ios::trunc);
  out << result.body;
  // Closing flushes the buffer, so a late write error shows in the stream state tested next, and
  // the reader finds the complete document.
  out.close();
  if (resourceFolder_.empty() || !out) {
    fail("cannot keep the resource in a temporary folder");
    return;
  }
  auto read = rt::readPackage(resourceFolder_, kResourceName);
  if (!read.contents) {
    fail("the resource is not a package: " + read.error);
    return;
  }
  makeInert(*read.contents);
  resource_ = rt::Package::make(std::move(*read.contents));
  promoViews_.clear();
  // Adds exactly one element per entry, null when there is no picture, so that an index into
  // `thumbs` is also the index for promoView.
  for (auto& entry : information_["thumbs"]) {
    bool named = entry.contains("view") && entry["view"].is_string();
    std::string name = named ? entry["view"].get<std::string>() : "";
    promoViews_.push_back(named && resource_->has(name) ? resource_->create(name) : nullptr);
    if (named && !promoViews_.back()) log(*this, "no picture", name, "in the resource");
  }
  isResReady_ = true;
  NetworkMonitor::getInstance()->hide();
  log(*this, "resource ready", promoViews_.size(), "promotion entries");
}

// Cancels a waiting timer first, so at most one retry is pending.
void ExternalResManager::retry() {
  stopRetry();
  retryTimer_ = rt::Timers::instance().after(RETRY_MS, rt::slot(&ExternalResManager::onRetryDue, this));
}

void ExternalResManager::onRetryDue() {
  // The timer has fired, so its id is cleared before a new request starts; otherwise retryPending
  // would still report a wait.
  retryTimer_ = 0;
  if (stopped_) return;
  if (step_ == 1) requestInfo();
  else requestResource();
}

void ExternalResManager::stopRetry() {
  rt::Timers::instance().cancel(retryTimer_);
  retryTimer_ = 0;
}

void ExternalResManager::fail(const std::string& line) {
  stopped_ = true;
  log(*this, line);
}

// Returns a copy, and null before the information has arrived, when the key is missing or when the
// type differs.
nlohmann::json ExternalResManager::field(const char* key, nlohmann::json::value_t type) const {
  if (!information_.is_object()) return nullptr;
  auto found = information_.find(key);
  return found != information_.end() && found->type() == type ? *found : nlohmann::json(nullptr);
}

// The count rises even when the list is still empty, so early calls also move the window on.
nlohmann::json ExternalResManager::getCrossPromoConfig(int n) {
  auto window = promoWindow(field("thumbs", nlohmann::json::value_t::array), promotionCount_, n);
  ++promotionCount_;
  return window;
}

nlohmann::json ExternalResManager::promoWindow(const nlohmann::json& entries, int call, int n) {
  nlohmann::json out = nlohmann::json::array();
  if (!entries.is_array() || entries.empty() || n <= 0 || call < 0) return out;
  const std::size_t count = entries.size();
  // With 7 entries and n = 5, call 0 gives entries 0 to 4, and call 1 starts at 5 and gives 5, 6,
  // 0, 1, 2. With fewer entries than n, the window repeats them. The product is formed in size_t,
  // which avoids overflowing int.
  std::size_t start = (static_cast<std::size_t>(call) * static_cast<std::size_t>(n)) % count;
  for (int i = 0; i < n; ++i) out.push_back(entries[(start + static_cast<std::size_t>(i)) % count]);
  return out;
}

rt::DisplayObjectPtr ExternalResManager::promoView(std::size_t entry) const {
  return entry < promoViews_.size() ? promoViews_[entry] : nullptr;
}

// Once the resource is ready the action is only recorded and the monitor stays hidden.
void ExternalResManager::setWaitAction(const std::string& action) {
  waitAction_ = action;
  if (!isResReady_) NetworkMonitor::getInstance()->show();
}
