#pragma once
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "runtime/net/Http.h"

namespace rt {

// One transfer for the worker: plain data only, so nothing of the main thread crosses over.
struct HttpJob {
  uint64_t id = 0;
  std::string url;
  long timeoutMs = HttpOptions::kDefaultTimeoutMs;
  std::size_t maxBytes = HttpOptions::kDefaultMaxBytes;
  bool wantProgress = false;
};

// The libcurl thread behind rt::Http: a multi handle driving every transfer at once. It reports each
// transfer's progress and its one result through the functions given at construction, called on the
// worker thread (rt::Http posts them to the main queue). A cancelled transfer is dropped and reports
// nothing more. Should libcurl fail to set up, every job fails with a Network result. The destructor stops
// the thread and drops every transfer without reporting.
class HttpWorker {
 public:
  using DoneFn = std::function<void(uint64_t id, HttpResult result)>;
  using ProgressFn = std::function<void(uint64_t id, HttpProgress progress)>;

  HttpWorker(DoneFn onDone, ProgressFn onProgress);
  ~HttpWorker();
  HttpWorker(const HttpWorker&) = delete;
  HttpWorker& operator=(const HttpWorker&) = delete;

  void submit(HttpJob job);
  void cancel(uint64_t id);

 private:
  struct Transfer;
  void run();
  void wake();
  void failToStart(const HttpJob& job);

  DoneFn onDone_;
  ProgressFn onProgress_;
  void* multi_ = nullptr;  // CURLM*, kept out of this header

  std::mutex mutex_;
  std::vector<HttpJob> incoming_;
  std::vector<uint64_t> cancelled_;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace rt
