#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "runtime/events/Slot.h"

namespace rt {

// Why a request failed. HttpStatus: the server answered with a status >= 400 (status and body are kept).
// Network: refused, unresolved, reset or cut connections, too many redirects. BadUrl: not an http(s) URL,
// or a redirect towards another scheme. Cancelled is never delivered (a cancelled request is silent); it
// exists so logs and callers can name the state.
enum class HttpError { None, BadUrl, Network, Timeout, HttpStatus, Tls, TooLarge, Cancelled };
const char* toString(HttpError error);

// The answer to a request, delivered on the main thread. ok is true exactly when error is None.
struct HttpResult {
  bool ok = false;
  long status = 0;  // the HTTP status, 0 when no answer came
  std::string body;
  HttpError error = HttpError::None;
  std::string message;  // a readable reason when !ok
  std::string url;      // the URL as requested
};

// Download progress, delivered on the main thread: bytes received so far and the announced total
// (-1 while unknown).
struct HttpProgress {
  int64_t bytes = 0;
  int64_t total = -1;
};

struct HttpOptions {
  static constexpr long kDefaultTimeoutMs = 30000;
  static constexpr std::size_t kDefaultMaxBytes = 16u << 20;

  // The whole transfer (connect included) must end within this; <= 0 means kDefaultTimeoutMs.
  long timeoutMs = kDefaultTimeoutMs;
  // An answer whose body would pass this many bytes fails with TooLarge; 0 means kDefaultMaxBytes.
  std::size_t maxBytes = kDefaultMaxBytes;
  // Called with an HttpProgress as bytes arrive (optional).
  Slot progress;
};

// A handle on a request in flight. Copies name the same request; dropping every handle does not cancel.
class HttpRequest {
 public:
  HttpRequest() = default;
  // After cancel() returns, neither the answer nor any progress is delivered. Harmless when the request
  // is already answered or cancelled.
  void cancel();
  // True until the answer is delivered or the request is cancelled.
  bool pending() const;
  uint64_t id() const { return id_; }

 private:
  friend class Http;
  explicit HttpRequest(uint64_t id) : id_(id) {}
  uint64_t id_ = 0;
};

// Asynchronous HTTP GET. Transfers run on one worker thread (libcurl); answers and progress come back
// through MainQueue and are delivered on the main thread when it drains, never from inside get().
// Only http:// and https:// URLs are fetched, redirects are followed only to http(s), and TLS peer and
// host verification are always on. Slots hold their receivers weakly: a receiver that is gone is simply
// not called. Call from the main thread only.
class Http {
 public:
  // Starts a GET of `url`; `onDone` receives the HttpResult once, unless the request is cancelled.
  // A URL that is not http(s) fails with BadUrl on the next drain.
  static HttpRequest get(const std::string& url, const HttpOptions& options, Slot onDone);
  static HttpRequest get(const std::string& url, Slot onDone) { return get(url, HttpOptions{}, std::move(onDone)); }
  // Stops the worker thread, dropping every request in flight without calling back. A later get()
  // starts a new worker.
  static void shutdown();
  // Requests whose answer has not been delivered yet.
  static std::size_t inFlight();
  // Requests in flight whose receiver is still there to take the answer.
  static std::size_t awaited();
};

}  // namespace rt
