#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "runtime/app/Timers.h"
#include "runtime/assets/Package.h"
#include "runtime/display/DisplayContainer.h"
#include "runtime/events/Event.h"
#include "runtime/net/Http.h"

// The remote application information, fetched in the background once per run: a JSON document from the
// maker's app-information endpoint (the cross-promotion list `thumbs` with `info`, the cartoon catalogue
// `movies` and `movieSetting`, and `resURL`, a graphics resource), then the graphics resource.
//
// init(container) adds a layer of its own, holding the NetworkMonitor, to `container` and waits for the
// monitor's "NetworkOK" (once). Then step 1 asks for the information (a fresh `_cache` each try); step 2
// loads the resource it names. An input-output error of a step (no answer, a non-2xx status, a timeout)
// retries that step after RETRY_MS, without limit; an answer that is not usable JSON (not JSON, deeper than
// the JSON depth limit, or not an object) writes "parse error" and ends the loading for the run; so does a
// resource that is not a package. With no app-information URL set, the monitor never reports the network
// and nothing is requested.
//
// The remote information is outside input: each getter gives the value only when it has the expected type
// (a list or an object), else null; `thumbs` entries that are not objects are dropped. The resource is a
// package document (vector and text symbols) read as pictures only: its class links and its frame events are
// dropped, so nothing in it runs as part of the app.
class ExternalResManager : public rt::Object {
 public:
  static constexpr double RETRY_MS = 10000;
  static constexpr const char* INFO_PATH = "/appinfo/getinfo/";
  static constexpr const char* PLATFORM = "huawei";
  static constexpr int VERSION = 2;
  static constexpr std::size_t kMaxInfoBytes = 1u << 20;
  static constexpr std::size_t kMaxResourceBytes = 4u << 20;
  static constexpr long kRequestTimeoutMs = 20000;

  static ExternalResManager& getInstance();

  // The maker's endpoints and the application descriptor's values; init reads them from the run options
  // unless a test set them first.
  struct Settings {
    std::string baseUrl;  // scheme and host of the app-information endpoint ("" for none)
    std::string appId;    // the descriptor's id; a leading "air." is dropped
    std::string aspectRatio;
  };
  void configure(Settings settings);

  void init(rt::DisplayContainer& container);

  nlohmann::json getMoviesConfig() const { return field("movies", nlohmann::json::value_t::array); }
  nlohmann::json getMovieSetting() const { return field("movieSetting", nlohmann::json::value_t::object); }
  nlohmann::json getRateURL() const { return field("rate", nlohmann::json::value_t::string); }
  nlohmann::json getCoversConfig() const { return field("covers", nlohmann::json::value_t::array); }
  nlohmann::json getAppsConfig() const { return field("apps", nlohmann::json::value_t::array); }
  nlohmann::json getParentMessageConfig() const { return field("parentMessage", nlohmann::json::value_t::object); }
  // The information as the app keeps it: JSON within the depth limit that is an object, its `thumbs` a list
  // of objects only (absent or of another type: empty), each entry's `link` taken from the text `link` of
  // the object of `info` at its text `id` (a `link` of its own that is not text is dropped). nullopt, with the reason in `why`, for anything else.
  static std::optional<nlohmann::json> decodeInformation(const std::string& body, std::string* why = nullptr);
  // n promotion entries from (calls so far x n) modulo their number, wrapping; empty when there are none.
  nlohmann::json getCrossPromoConfig(int n = 5);
  // The window of call number `call` (from 0): n entries from (call x n) modulo their number.
  static nlohmann::json promoWindow(const nlohmann::json& entries, int call, int n);
  // A promotion entry's picture: the resource's child named by its `view`, once the resource has loaded.
  rt::DisplayObjectPtr promoView(std::size_t entry) const;

  void showParentCenter() { setWaitAction("parentCenter"); }
  void showMoreApps() { setWaitAction("gameCenter"); }
  void clearWait() { waitAction_.clear(); }

  // The request's address without `_cache` ("" until init, or without a usable base URL).
  const std::string& address() const { return address_; }
  // The more-apps page of the maker, for the heads-up layer ("" without a usable base URL).
  std::string moreAppsUrl() const;
  const std::string& curAppId() const { return curAppId_; }
  bool isResReady() const { return isResReady_; }
  int step() const { return step_; }
  bool stopped() const { return stopped_; }
  // A failed step waits for its retry.
  bool retryPending() const { return retryTimer_ != 0; }
  const std::string& waitAction() const { return waitAction_; }

  // Forgets everything (tests).
  void reset();

 private:
  nlohmann::json field(const char* key, nlohmann::json::value_t type) const;
  void setWaitAction(const std::string& action);
  void onNetworkOk(rt::Event& e);
  void requestInfo();
  void onInfo(const rt::HttpResult& result);
  void requestResource();
  void onResource(const rt::HttpResult& result);
  void onProgress(const rt::HttpProgress& progress);
  void retry();
  void onRetryDue();
  // Ends the loading for the run, with a log line.
  void fail(const std::string& line);
  void stopRetry();

  Settings settings_;
  bool configured_ = false;
  std::shared_ptr<rt::DisplayContainer> layer_;
  std::weak_ptr<rt::DisplayContainer> catalogueContainer_;  // the shell, over which the catalogue opens
  std::string address_, curAppId_, resUrl_;
  nlohmann::json information_;
  rt::PackagePtr resource_;
  std::vector<rt::DisplayObjectPtr> promoViews_;
  std::filesystem::path resourceFolder_;
  int step_ = 1;
  int promotionCount_ = 0;
  bool isResReady_ = false, stopped_ = false, listening_ = false;
  std::string waitAction_;
  rt::HttpRequest request_;
  rt::Timers::Id retryTimer_ = 0;
};
