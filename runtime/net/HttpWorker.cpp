/*
 * Runs GET transfers on one thread around a libcurl multi handle. Callers only append to two
 * mutex-guarded queues and wake the loop, which takes the queues, starts jobs, drops cancelled
 * ones, advances the transfers, reports the finished ones and sleeps until there is activity. The
 * map of active transfers belongs to that thread alone and needs no lock. An easy handle must
 * leave the multi handle before its Transfer is destroyed; drop() and the end of run() keep that
 * order.
 */
#include "runtime/net/HttpWorker.h"

#include <curl/curl.h>

#include <map>
#include <memory>

namespace rt {

namespace {

constexpr int kPollMs = 1000;  // idle wait; submit, cancel and stop wake the worker at once
constexpr long kMaxRedirects = 10;
constexpr const char* kAllowedSchemes = "http,https";
constexpr const char* kUserAgent = "quillmere/1";

HttpError classify(CURLcode code, bool tooLarge) {
  switch (code) {
    case CURLE_OK:
      return HttpError::None;
    case CURLE_OPERATION_TIMEDOUT:
      return HttpError::Timeout;
    case CURLE_URL_MALFORMAT:
    case CURLE_UNSUPPORTED_PROTOCOL:
      return HttpError::BadUrl;
    case CURLE_FILESIZE_EXCEEDED:
      return HttpError::TooLarge;
    case CURLE_WRITE_ERROR:
      // libcurl gives this code when onData() returns a short count, so the flag tells the size
      // cap from other write failures.
      return tooLarge ? HttpError::TooLarge : HttpError::Network;
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ENGINE_NOTFOUND:
    case CURLE_SSL_ENGINE_SETFAILED:
    case CURLE_SSL_ENGINE_INITFAILED:
    case CURLE_SSL_SHUTDOWN_FAILED:
    case CURLE_SSL_CRL_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS:
    case CURLE_SSL_CLIENTCERT:
    case CURLE_USE_SSL_FAILED:
      return HttpError::Tls;
    case CURLE_ABORTED_BY_CALLBACK:
      return HttpError::Cancelled;
    default:
      return HttpError::Network;
  }
}

}  // namespace

// libcurl keeps raw pointers to this object and its error buffer, so it must stay at one address
// while the handle lives; run() holds it by unique_ptr.
struct HttpWorker::Transfer {
  HttpWorker* worker = nullptr;
  HttpJob job;
  CURL* easy = nullptr;
  std::string body;
  bool tooLarge = false;
  curl_off_t reported = 0;  // the byte count last reported as progress (nothing to tell before a byte)
  char error[CURL_ERROR_SIZE] = {};

  ~Transfer() {
    if (easy) curl_easy_cleanup(easy);
  }

  void reportProgress(curl_off_t bytes, curl_off_t total) {
    if (!job.wantProgress || bytes == reported) return;
    reported = bytes;
    worker->onProgress_(job.id, HttpProgress{static_cast<int64_t>(bytes), total > 0 ? total : -1});
  }

  static size_t onData(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    size_t bytes = size * count;
    // The cap itself is allowed: with maxBytes 65536 and 65000 bytes held, a chunk of 536 fits and
    // one of 537 aborts. Bytes are counted after decoding, so a small compressed answer can pass
    // the cap too.
    if (t->body.size() + bytes > t->job.maxBytes) {
      t->tooLarge = true;
      return 0;  // any short count aborts the transfer
    }
    t->body.append(data, bytes);
    return bytes;
  }

  static int onProgress(void* user, curl_off_t dlTotal, curl_off_t dlNow, curl_off_t, curl_off_t) {
    static_cast<Transfer*>(user)->reportProgress(dlNow, dlTotal);
    return 0;
  }

  // Configures the easy handle; false when libcurl refuses (the handle is then unusable).
  bool setUp() {
    easy = curl_easy_init();
    if (!easy) return false;
    bool ok = curl_easy_setopt(easy, CURLOPT_URL, job.url.c_str()) == CURLE_OK &&
              curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, kAllowedSchemes) == CURLE_OK &&
              curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, kAllowedSchemes) == CURLE_OK;
    curl_easy_setopt(easy, CURLOPT_PRIVATE, this);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, error);
    // Keeps libcurl from using signals for timeouts, which do not suit a program with several
    // threads.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, kMaxRedirects);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, job.timeoutMs);
    // Refuses early when the announced length is over the cap; onData() covers answers that
    // announce none or grow when decoded.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(job.maxBytes));
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");  // every encoding libcurl decodes
    curl_easy_setopt(easy, CURLOPT_USERAGENT, kUserAgent);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::onData);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
    if (job.wantProgress) {
      curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
      curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &Transfer::onProgress);
      curl_easy_setopt(easy, CURLOPT_XFERINFODATA, this);
    }
    return ok;
  }

  // Call it once per transfer, since it moves the body out. The status is kept on failure too,
  // which lets a caller see that a server answered before the cap was hit; the partial body is
  // not.
  HttpResult result(CURLcode code) {
    HttpResult r;
    r.url = job.url;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &r.status);
    if (code != CURLE_OK) {
      r.error = classify(code, tooLarge);
      r.message = tooLarge ? "answer passes the cap of " + std::to_string(job.maxBytes) + " bytes"
                           : (error[0] ? error : curl_easy_strerror(code));
      return r;
    }
    curl_off_t length = -1;
    curl_easy_getinfo(easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
    reportProgress(static_cast<curl_off_t>(body.size()), length);
    r.body = std::move(body);
    if (r.status >= 400) {
      r.error = HttpError::HttpStatus;
      r.message = "HTTP status " + std::to_string(r.status);
      return r;
    }
    r.ok = true;
    return r;
  }
};

HttpWorker::HttpWorker(DoneFn onDone, ProgressFn onProgress)
    : onDone_(std::move(onDone)), onProgress_(std::move(onProgress)) {
  multi_ = curl_multi_init();
  if (multi_) thread_ = std::thread(&HttpWorker::run, this);
}

// The flag is set before the wake so that the woken loop sees it, and the multi handle is freed
// only after the join, once run() has detached its transfers.
HttpWorker::~HttpWorker() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake();
  if (thread_.joinable()) thread_.join();
  if (multi_) curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

void HttpWorker::submit(HttpJob job) {
  if (!multi_) {
    // Without a multi handle there is no thread, so the failure is reported on the caller's
    // thread, inside submit().
    failToStart(job);
    return;
  }
  {
    std::lock_guard lock(mutex_);
    incoming_.push_back(std::move(job));
  }
  wake();
}

void HttpWorker::cancel(uint64_t id) {
  {
    std::lock_guard lock(mutex_);
    cancelled_.push_back(id);
  }
  wake();
}

void HttpWorker::failToStart(const HttpJob& job) {
  HttpResult r;
  r.url = job.url;
  r.error = HttpError::Network;
  r.message = "libcurl cannot start a transfer";
  onDone_(job.id, std::move(r));
}

void HttpWorker::wake() {
  // May be called from another thread; a wake that comes before the poll makes that poll return at
  // once, so it is not lost.
  if (multi_) curl_multi_wakeup(static_cast<CURLM*>(multi_));
}

void HttpWorker::run() {
  auto* multi = static_cast<CURLM*>(multi_);
  std::map<uint64_t, std::unique_ptr<Transfer>> active;
  auto drop = [&](uint64_t id) {
    auto it = active.find(id);
    if (it == active.end()) return;
    curl_multi_remove_handle(multi, it->second->easy);
    active.erase(it);
  };

  while (true) {
    std::vector<HttpJob> jobs;
    std::vector<uint64_t> cancels;
    {
      std::lock_guard lock(mutex_);
      if (stopping_) break;
      jobs.swap(incoming_);
      cancels.swap(cancelled_);
    }
    for (HttpJob& job : jobs) {
      auto t = std::make_unique<Transfer>();
      t->worker = this;
      t->job = std::move(job);
      if (!t->setUp() || curl_multi_add_handle(multi, t->easy) != CURLM_OK) {
        failToStart(t->job);
        continue;
      }
      uint64_t id = t->job.id;
      active.emplace(id, std::move(t));
    }
    // Cancels come after the new jobs, so a job submitted and cancelled in one pass is found and
    // dropped before it transfers anything. Ids already finished are ignored.
    for (uint64_t id : cancels) drop(id);

    int running = 0;
    curl_multi_perform(multi, &running);
    int queued = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi, &queued)) {
      if (msg->msg != CURLMSG_DONE) continue;
      Transfer* t = nullptr;
      curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &t);
      if (!t) continue;
      // The result is read first, since drop() frees the Transfer and its easy handle, and msg
      // does not outlive the removal.
      onDone_(t->job.id, t->result(msg->data.result));
      drop(t->job.id);
    }
    curl_multi_poll(multi, nullptr, 0, kPollMs, nullptr);
  }

  for (auto& [id, t] : active) curl_multi_remove_handle(multi, t->easy);
}

}  // namespace rt
