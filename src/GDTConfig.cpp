/*
 * Fetches the ad configuration and turns an answer, a failure or a timeout into one callback call.
 * init builds the URL, then runs a ticker listener and an HTTP request side by side; onTick and
 * onAnswer compete, and the first to settle the matter calls finish. Both act only while state_ is
 * Requesting, which finish ends, so the loser does nothing.
 */
#include "GDTConfig.h"

#include <cstdio>
#include <memory>

#include "controller/TickerDt.h"
#include "core/Ticker.h"
#include "log.h"
#include "runtime/app/Random.h"
#include "runtime/app/RunOptions.h"
#include "runtime/json/JsonReader.h"
#include "runtime/net/UrlText.h"

namespace {

constexpr int kRandomDigits = 16;
constexpr const char* kSetting = "ad configuration URL";

}  // namespace

GDTConfig& GDTConfig::getInstance() {
  static auto instance = std::make_shared<GDTConfig>();
  return *instance;
}

// With app id a&b, random 0.5 and test set, the base is followed by
// /getConfig.php?id=a%26b&_r=0.5000000000000000&test=true.
std::string GDTConfig::requestUrl(const std::string& base, const std::string& appId, double random, bool test,
                                  std::string* error) {
  std::string why;
  std::string root = rt::checkedBaseUrl(base, kSetting, why);
  if (root.empty()) {
    if (error) *error = why;
    return "";
  }
  char r[32];
  std::snprintf(r, sizeof r, "%.*f", kRandomDigits, random);
  std::string url = root + PATH + "?id=" + rt::percentEncode(appId) + "&_r=" + rt::percentEncode(r);
  if (test) url += "&test=true";
  return url;
}

void GDTConfig::init(rt::Slot callback, bool test) {
  request_.cancel();
  // A restart drops the old listener and zeroes the count, so earlier ticks do not shorten the new
  // limit.
  Ticker::getInstance().removeListener(rt::slot(&GDTConfig::onTick, this));
  callback_ = std::move(callback);
  elapsed_ = 0;
  state_ = State::Requesting;

  const auto& options = rt::RunOptions::current();
  std::string error;
  std::string url = requestUrl(options.adConfigUrl, options.appId, rt::Random::instance().next01(), test, &error);
  if (url.empty()) {
    log(*this, error);
    finish(nullptr);
    return;
  }
  log(*this, "GET", url);
  Ticker::getInstance().addListener(rt::slot(&GDTConfig::onTick, this));
  rt::HttpOptions httpOptions;
  httpOptions.timeoutMs = kWallTimeoutMs;
  request_ = rt::Http::get(url, httpOptions, rt::slot(&GDTConfig::onAnswer, this));
}

void GDTConfig::onTick(nlohmann::json& payload) {
  if (state_ != State::Requesting) return;
  elapsed_ += tickerDt(payload);
  // At a steady 16 ms a tick, the 624th leaves 9984 and waits on; the 625th reaches 10000 and
  // gives up.
  if (elapsed_ >= kTimeoutMs) {
    logWarning(*this, "no answer within", kTimeoutMs, "ms of ticker time");
    finish(nullptr);
  }
}

void GDTConfig::onAnswer(const rt::HttpResult& result) {
  if (state_ != State::Requesting) return;
  if (!result.ok) {
    logWarning(*this, "request failed", rt::toString(result.error), result.message);
    finish(nullptr);
    return;
  }
  // Valid JSON of another type, such as a list or a number, passes too; the callback has to check
  // for what it needs.
  finish(decodeAnswer(result.body));
}

nlohmann::json GDTConfig::decodeAnswer(const std::string& body) {
  std::string why;
  std::optional<nlohmann::json> config = rt::readJson(body, &why);
  if (config) return std::move(*config);
  logWarning(getInstance(), "the answer is not usable JSON:", why);
  return nullptr;
}

void GDTConfig::finish(nlohmann::json outcome) {
  Ticker::getInstance().removeListener(rt::slot(&GDTConfig::onTick, this));
  request_.cancel();
  state_ = State::Answered;
  // The callback is moved out and the state settled before the call, so a callback that calls init
  // again does not have its new request wiped afterwards.
  rt::Slot callback = std::move(callback_);
  callback_ = {};
  callback(outcome);
}
