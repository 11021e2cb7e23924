/*
 * Gives each GET an id, files its callbacks under it and hands plain job data to a worker thread.
 * Results and progress return as closures posted to MainQueue, which look the id up again before
 * calling anything. Erasing an entry is therefore enough to silence a request, whatever the worker
 * still sends. Bad URLs take the same return path without reaching the worker.
 */
#include "runtime/net/Http.h"

#include <curl/curl.h>

#include <memory>
#include <mutex>
#include <unordered_map>

#include "runtime/net/HttpWorker.h"
#include "runtime/app/MainQueue.h"

namespace rt {

namespace {

// The callbacks of the requests in flight, on the main thread only; the worker sees ids and plain data.
// An answer or progress whose id is no longer here (cancelled, shut down) is dropped on arrival.
struct HttpState {
  struct Entry {
    Slot onDone;
    Slot progress;
  };
  std::unordered_map<uint64_t, Entry> entries;
  uint64_t nextId = 1;
  std::unique_ptr<HttpWorker> worker;

  // The main queue is made first so it outlives the worker, which may post until it is joined.
  HttpState() { MainQueue::instance(); }

  HttpWorker& ensureWorker();
};

HttpState& state() {
  static HttpState s;
  return s;
}

void deliverDone(uint64_t id, HttpResult result) {
  auto& entries = state().entries;
  auto it = entries.find(id);
  if (it == entries.end()) return;
  // The entry goes before the call, so the receiver sees pending() false and may call get() or
  // shutdown(), which change the map, without upsetting the iterator.
  Slot onDone = std::move(it->second.onDone);
  entries.erase(it);
  onDone(result);
}

void deliverProgress(uint64_t id, HttpProgress progress) {
  auto& entries = state().entries;
  auto it = entries.find(id);
  if (it == entries.end() || !it->second.progress) return;
  Slot progressSlot = it->second.progress;  // the call may cancel the request
  progressSlot(progress);
}

HttpWorker& HttpState::ensureWorker() {
  if (!worker) {
    static std::once_flag curlReady;
    // Runs once per process, even when a get() after shutdown() builds a second worker.
    std::call_once(curlReady, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    worker = std::make_unique<HttpWorker>(
        [](uint64_t id, HttpResult r) {
          MainQueue::instance().post([id, r = std::move(r)]() mutable { deliverDone(id, std::move(r)); });
        },
        [](uint64_t id, HttpProgress p) { MainQueue::instance().post([id, p] { deliverProgress(id, p); }); });
  }
  return *worker;
}

// Why `url` cannot be fetched, or "" when it is an http(s) URL with a host.
std::string urlProblem(const std::string& url) {
  std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> parsed(curl_url(), &curl_url_cleanup);
  if (!parsed) return "cannot parse URLs";
  if (curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK) {
    return "not a URL";
  }
  char* scheme = nullptr;
  char* host = nullptr;
  curl_url_get(parsed.get(), CURLUPART_SCHEME, &scheme, 0);
  curl_url_get(parsed.get(), CURLUPART_HOST, &host, 0);
  std::string problem;
  std::string s = scheme ? scheme : "";
  if (s != "http" && s != "https") {
    problem = "scheme '" + s + "' is not http or https";
  } else if (!host || !*host) {
    problem = "no host";
  }
  curl_free(scheme);
  curl_free(host);
  return problem;
}

}  // namespace

const char* toString(HttpError error) {
  switch (error) {
    case HttpError::None: return "None";
    case HttpError::BadUrl: return "BadUrl";
    case HttpError::Network: return "Network";
    case HttpError::Timeout: return "Timeout";
    case HttpError::HttpStatus: return "HttpStatus";
    case HttpError::Tls: return "Tls";
    case HttpError::TooLarge: return "TooLarge";
    case HttpError::Cancelled: return "Cancelled";
  }
  return "Unknown";
}

std::size_t Http::inFlight() { return state().entries.size(); }

std::size_t Http::awaited() {
  std::size_t n = 0;
  for (const auto& [id, entry] : state().entries) n += entry.onDone.alive() ? 1 : 0;
  return n;
}

HttpRequest Http::get(const std::string& url, const HttpOptions& options, Slot onDone) {
  HttpState& s = state();
  uint64_t id = s.nextId++;
  // Filed before the URL check, so a bad URL also counts as in flight, can be cancelled and is
  // answered through deliverDone().
  s.entries[id] = HttpState::Entry{std::move(onDone), options.progress};

  if (std::string problem = urlProblem(url); !problem.empty()) {
    HttpResult r;
    r.url = url;
    r.error = HttpError::BadUrl;
    r.message = "cannot fetch '" + url + "': " + problem;
    MainQueue::instance().post([id, r = std::move(r)]() mutable { deliverDone(id, std::move(r)); });
    return HttpRequest(id);
  }

  HttpJob job;
  job.id = id;
  job.url = url;
  job.timeoutMs = options.timeoutMs > 0 ? options.timeoutMs : HttpOptions::kDefaultTimeoutMs;
  job.maxBytes = options.maxBytes > 0 ? options.maxBytes : HttpOptions::kDefaultMaxBytes;
  job.wantProgress = static_cast<bool>(options.progress);
  s.ensureWorker().submit(std::move(job));
  return HttpRequest(id);
}

void Http::shutdown() {
  HttpState& s = state();
  // Joining the worker first means it posts nothing more; closures already queued find no entry.
  // As nextId is not reset, they cannot match a later request either.
  s.worker.reset();
  s.entries.clear();
}

void HttpRequest::cancel() {
  HttpState& s = state();
  // Ids start at 1, so a default handle with id 0 erases nothing. The worker is null when only bad
  // URLs were requested since the start or the last shutdown().
  if (s.entries.erase(id_) > 0 && s.worker) s.worker->cancel(id_);
}

bool HttpRequest::pending() const { return state().entries.count(id_) > 0; }

}  // namespace rt
