#include "GDTConfig.h"

#include <cctype>
#include <cstdio>
#include <memory>

#include "controller/TickerDt.h"
#include "core/Ticker.h"
#include "log.h"
#include "runtime/app/Random.h"
#include "runtime/app/RunOptions.h"

namespace {

constexpr const char* kSchemes[] = {"http://", "https://"};
constexpr int kRandomDigits = 16;

bool startsWithNoCase(const std::string& s, const std::string& prefix) {
  if (s.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
  }
  return true;
}

// RFC 3986 percent-encoding of everything but the unreserved characters.
std::string encode(const std::string& value) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : value) {
    if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

// The base URL without trailing slashes, or "" with the reason.
std::string checkedBase(std::string base, std::string& error) {
  if (base.empty()) {
    error = "no ad configuration URL is set";
    return "";
  }
  size_t schemeLength = 0;
  for (const char* scheme : kSchemes) {
    if (startsWithNoCase(base, scheme)) schemeLength = std::char_traits<char>::length(scheme);
  }
  if (schemeLength == 0) {
    error = "the ad configuration URL is not http(s): " + base;
    return "";
  }
  for (unsigned char c : base) {
    if (c == '?' || c == '#' || c <= ' ' || c >= 0x7f) {
      error = "the ad configuration URL may hold no query, fragment, space or control character: " + base;
      return "";
    }
  }
  while (base.size() > schemeLength && base.back() == '/') base.pop_back();
  if (base.size() == schemeLength || base[schemeLength] == '/') {
    error = "the ad configuration URL has no host: " + base;
    return "";
  }
  return base;
}

}  // namespace

GDTConfig& GDTConfig::getInstance() {
  static auto instance = std::make_shared<GDTConfig>();
  return *instance;
}

std::string GDTConfig::requestUrl(const std::string& base, const std::string& appId, double random, bool test,
                                  std::string* error) {
  std::string why;
  std::string root = checkedBase(base, why);
  if (root.empty()) {
    if (error) *error = why;
    return "";
  }
  char r[32];
  std::snprintf(r, sizeof r, "%.*f", kRandomDigits, random);
  std::string url = root + PATH + "?id=" + encode(appId) + "&_r=" + encode(r);
  if (test) url += "&test=true";
  return url;
}

void GDTConfig::init(rt::Slot callback, bool test) {
  request_.cancel();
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
  request_ = rt::Http::get(url, rt::slot(&GDTConfig::onAnswer, this));
}

void GDTConfig::onTick(nlohmann::json& payload) {
  if (state_ != State::Requesting) return;
  elapsed_ += tickerDt(payload);
  if (elapsed_ >= kTimeoutMs) {
    log(*this, "no answer within", kTimeoutMs, "ms of ticker time");
    finish(nullptr);
  }
}

void GDTConfig::onAnswer(const rt::HttpResult& result) {
  if (state_ != State::Requesting) return;
  if (!result.ok) {
    log(*this, "request failed", rt::toString(result.error), result.message);
    finish(nullptr);
    return;
  }
  nlohmann::json config = nlohmann::json::parse(result.body, nullptr, false);
  if (config.is_discarded()) {
    log(*this, "the answer is not JSON");
    config = nullptr;
  }
  finish(std::move(config));
}

void GDTConfig::finish(nlohmann::json outcome) {
  Ticker::getInstance().removeListener(rt::slot(&GDTConfig::onTick, this));
  request_.cancel();
  state_ = State::Answered;
  rt::Slot callback = std::move(callback_);
  callback_ = {};
  callback(outcome);
}
