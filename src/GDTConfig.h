#pragma once
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "runtime/events/Object.h"
#include "runtime/events/Slot.h"
#include "runtime/net/Http.h"

// The remote ad configuration, fetched once at start-up: GET <adConfigUrl>/getConfig.php?id=<app id>&_r=<random>
// (and &test=true in test mode), where adConfigUrl is the run's setting (scheme included).
//
// The callback receives exactly one outcome, an nlohmann::json: the decoded answer, or null for an error,
// an answer that is not JSON, or 10000 ms of frame-ticker time ("Ticker" dt summed, not wall time) without
// an answer. Only the first outcome counts: the request is then abandoned and anything later is ignored.
// Without a usable base URL the request fails at once: the callback runs with null before init returns.
class GDTConfig : public rt::Object {
 public:
  static constexpr const char* PATH = "/getConfig.php";
  static constexpr double kTimeoutMs = 10000;
  // The request's own wall-clock limit, a backstop for a ticker that stops (a stalled or suspended app);
  // above kTimeoutMs, so on a running app the ticker-time limit is the one that counts.
  static constexpr long kWallTimeoutMs = 20000;

  enum class State { Idle, Requesting, Answered };

  static GDTConfig& getInstance();

  // Starts the request (a request still running is abandoned, its callback never called).
  void init(rt::Slot callback, bool test = false);

  State state() const { return state_; }
  // Ticker time since the request started, in ms.
  double elapsed() const { return elapsed_; }

  // The request URL, every appended value percent-encoded so that no value can change the URL's meaning;
  // "" when `base` is not an http(s) base URL with a host and without query or fragment (the reason goes
  // into `error`). Trailing slashes of the base are dropped.
  // The configuration an answer's body holds: its JSON value, or null (the reason logged) for a body that
  // is not usable JSON (see rt::readJson).
  static nlohmann::json decodeAnswer(const std::string& body);

  static std::string requestUrl(const std::string& base, const std::string& appId, double random, bool test,
                                std::string* error = nullptr);

 private:
  void onTick(nlohmann::json& payload);
  void onAnswer(const rt::HttpResult& result);
  void finish(nlohmann::json outcome);

  rt::Slot callback_;
  double elapsed_ = 0;
  rt::HttpRequest request_;
  State state_ = State::Idle;
};
