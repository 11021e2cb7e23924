/*
 * Runs HTTP requests against a loopback server and checks what each one delivers and when.
 * Http::get returns at once with a handle; answers and progress wait in the MainQueue and reach a
 * Receiver only when the test's own thread drains it. The fixture's routes produce one situation
 * each, such as a held answer, an error status, a large body or a redirect. Tests that expect
 * silence first release the server, then call settle() and drain a little longer, so that a stray
 * callback would have had its chance to show.
 */
#include "runtime/net/Http.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

#include "runtime/app/MainQueue.h"
#include "tests/support/DrainUntil.h"
#include "tests/support/LoopbackServer.h"

using namespace rt;

namespace rt {
// Names the error kind in assertion messages.
void PrintTo(HttpError error, std::ostream* os) { *os << toString(error); }
}  // namespace rt

namespace {

constexpr int kAnswerWaitMs = 5000;   // generous: only a broken build waits this long
constexpr int kHoldMs = 5000;         // a parked handler answers at the latest after this
constexpr size_t kBigBytes = 64 * 1024;
constexpr size_t kChunkBytes = 4096;
// Less than one chunk of 4096 bytes, so the first chunk of the streamed body is already over the
// cap.
constexpr size_t kSmallCap = 1000;
// Far below kHoldMs, so the client gives up at 200 ms while the handler is still parked.
constexpr long kShortTimeoutMs = 200;

// Collects what a request delivers, in order.
struct Receiver : Object {
  std::vector<HttpResult> results;
  std::vector<HttpProgress> progress;
  // How many progress reports had come when the answer arrived; a later report makes
  // progress.size() larger than this.
  size_t progressAtDone = 0;
  void onDone(const HttpResult& r) {
    progressAtDone = progress.size();
    results.push_back(r);
  }
  void onProgress(const HttpProgress& p) { progress.push_back(p); }
};

// Fetches `url` and waits for its one answer.
HttpResult fetch(const std::string& url, const HttpOptions& options = {}) {
  // Lives on this stack frame. If the wait runs out, it is destroyed with the request still open,
  // which relies on a slot not calling a receiver that is gone.
  Receiver rx;
  Http::get(url, options, slot(&Receiver::onDone, &rx));
  EXPECT_TRUE(test::drainUntil([&] { return !rx.results.empty(); }, kAnswerWaitMs)) << url << " never answered";
  // An ASSERT cannot be used in a function that returns a value, so the empty case is left by
  // hand; front() on an empty vector is undefined.
  if (rx.results.empty()) return {};
  return rx.results.front();
}

class HttpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto& r = server.routes();
    r.Get("/hello", [](const httplib::Request&, httplib::Response& res) { res.set_content("hello world", "text/plain"); });
    r.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
      server.holdUntilReleased(kHoldMs);
      res.set_content("late", "text/plain");
    });
    r.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
      res.status = 404;
      res.set_content("no such page", "text/plain");
    });
    r.Get("/broken", [](const httplib::Request&, httplib::Response& res) {
      res.status = 500;
      res.set_content("oops", "text/plain");
    });
    r.Get("/big", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(std::string(kBigBytes, 'b'), "application/octet-stream");
    });
    // No length announced: only counting the bytes as they come can enforce the cap.
    r.Get("/chunked-big", [](const httplib::Request&, httplib::Response& res) {
      res.set_chunked_content_provider("application/octet-stream", [](size_t offset, httplib::DataSink& sink) {
        // The offset counts the bytes sent so far: 0, 4096, up to 61440 each write a chunk, and at
        // 65536 the body ends after 16 chunks.
        if (offset >= kBigBytes) {
          sink.done();
          return true;
        }
        std::string chunk(kChunkBytes, 'c');
        return sink.write(chunk.data(), chunk.size());
      });
    });
    r.Get("/redirect-http", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/hello"); });
    r.Get("/redirect-ftp", [this](const httplib::Request&, httplib::Response& res) {
      // The port is read when the request comes in, which is after start(), not while the route is
      // registered.
      res.set_redirect("ftp://127.0.0.1:" + std::to_string(server.port()) + "/hello");
    });
    // Started last, so that no request can arrive before its route exists.
    server.start();
  }

  // Waits until a fresh request has been answered: everything the worker had before it is settled.
  void settle() {
    HttpResult r = fetch(server.url("/hello"));
    // A failed ASSERT leaves only this helper; the calling test carries on with its next line.
    ASSERT_TRUE(r.ok) << r.message;
  }

  test::LoopbackServer server;
};

struct AnswerCase {
  const char* label;
  std::string url;  // a path on the server, or a whole URL
  // Copied into the options as it is, like timeoutMs. A 0 does not cap the body at nothing: the
  // "ok" row uses it and still gets its 11 bytes.
  size_t maxBytes;
  long timeoutMs;
  HttpError error;
  // 0 where no HTTP answer was received. A failure after the headers keeps their status, as 200
  // for a body over the cap and 302 for the refused redirect.
  long status;
  std::string body;
};

}  // namespace

TEST_F(HttpTest, AnswersAndFailuresAreToldApart) {
  const std::string plain = "127.0.0.1:" + std::to_string(server.port());
  // The cap is inclusive: /big is 65536 bytes and passes with a cap of 65536, while a cap of 1000
  // gives TooLarge and an empty body. An error status is different, because there the body is
  // kept.
  const std::vector<AnswerCase> cases = {
      {"ok", "/hello", 0, 0, HttpError::None, 200, "hello world"},
      {"not found keeps the body", "/missing", 0, 0, HttpError::HttpStatus, 404, "no such page"},
      {"server error keeps the body", "/broken", 0, 0, HttpError::HttpStatus, 500, "oops"},
      {"slow answer", "/slow", 0, kShortTimeoutMs, HttpError::Timeout, 0, ""},
      {"refused", "http://127.0.0.1:" + std::to_string(test::unusedLoopbackPort()) + "/", 0, 0, HttpError::Network, 0, ""},
      {"announced length over the cap", "/big", kSmallCap, 0, HttpError::TooLarge, 200, ""},
      {"streamed body over the cap", "/chunked-big", kSmallCap, 0, HttpError::TooLarge, 200, ""},
      {"body exactly at the cap", "/big", kBigBytes, 0, HttpError::None, 200, std::string(kBigBytes, 'b')},
      {"redirect to http is followed", "/redirect-http", 0, 0, HttpError::None, 200, "hello world"},
      {"redirect to ftp is refused", "/redirect-ftp", 0, 0, HttpError::BadUrl, 302, ""},
      {"TLS with a plain server", "https://" + plain + "/hello", 0, 0, HttpError::Tls, 0, ""},
  };
  for (const AnswerCase& c : cases) {
    SCOPED_TRACE(c.label);
    HttpOptions options;
    options.maxBytes = c.maxBytes;
    options.timeoutMs = c.timeoutMs;
    std::string url = c.url.front() == '/' ? server.url(c.url) : c.url;
    HttpResult r = fetch(url, options);
    EXPECT_EQ(r.error, c.error) << toString(r.error) << ": " << r.message;
    EXPECT_EQ(r.ok, c.error == HttpError::None);
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.body, c.body);
    // The result names the URL that was asked for, even after a redirect: /redirect-http is
    // reported, not /hello.
    EXPECT_EQ(r.url, url);
    if (!r.ok) EXPECT_FALSE(r.message.empty());
  }
}

TEST_F(HttpTest, OnlyHttpUrlsAreFetchedAndRejectionsArriveOnTheNextDrain) {
  const std::vector<std::string> urls = {
      "ftp://127.0.0.1/hello", "file:///etc/passwd", "gopher://127.0.0.1/", "data:text/plain,hi",
      "not a url",             "",                   "http://",             "javascript:alert(1)",
  };
  for (const std::string& url : urls) {
    SCOPED_TRACE(url);
    Receiver rx;
    HttpRequest req = Http::get(url, slot(&Receiver::onDone, &rx));
    // The callback must not run inside get(), where the caller does not hold the request handle
    // yet.
    EXPECT_TRUE(rx.results.empty()) << "answered inside get()";
    EXPECT_TRUE(req.pending());
    // One drain without any waiting has to deliver the rejection, so it must be in the queue by
    // the time get() returns.
    MainQueue::instance().drain();
    ASSERT_EQ(rx.results.size(), 1u);
    EXPECT_EQ(rx.results[0].error, HttpError::BadUrl);
    EXPECT_FALSE(rx.results[0].ok);
    EXPECT_FALSE(req.pending());
  }
}

TEST_F(HttpTest, CancelledRequestNeverCallsBack) {
  Receiver waiting, queued, rejected;
  HttpOptions withProgress;
  withProgress.progress = slot(&Receiver::onProgress, &waiting);

  // Cancelled while the server still holds the answer.
  HttpRequest slow = Http::get(server.url("/slow"), withProgress, slot(&Receiver::onDone, &waiting));
  // Cancelled after the worker posted the answer, before the main thread drained it.
  HttpRequest fast = Http::get(server.url("/hello"), slot(&Receiver::onDone, &queued));
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kAnswerWaitMs);
  // Only looks at the queue. Draining here would deliver the /hello answer and lose the state this
  // test needs: posted but not yet delivered. /slow is still held, so it is not what fills the
  // queue.
  while (MainQueue::instance().empty() && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_FALSE(MainQueue::instance().empty()) << "the answer never reached the queue";
  fast.cancel();
  // Cancelled before its rejection is drained.
  HttpRequest bad = Http::get("ftp://x/", slot(&Receiver::onDone, &rejected));
  bad.cancel();
  slow.cancel();
  slow.cancel();  // twice is harmless
  EXPECT_FALSE(slow.pending());
  EXPECT_FALSE(fast.pending());
  // Lets the parked handler send its answer now, so a cancel that did not hold would show up in
  // the drains below.
  server.release();
  settle();
  test::drainFor(50);

  EXPECT_TRUE(waiting.results.empty());
  EXPECT_TRUE(waiting.progress.empty());
  EXPECT_TRUE(queued.results.empty());
  EXPECT_TRUE(rejected.results.empty());
}

TEST_F(HttpTest, ReceiverThatIsGoneIsNotCalled) {
  auto rx = std::make_unique<Receiver>();
  // The lambda has no receiver of its own; the slot is tied to this object's lifetime instead.
  auto owner = std::make_unique<Object>();
  int lambdaCalls = 0;
  HttpOptions options;
  options.progress = slot(&Receiver::onProgress, rx.get());
  Http::get(server.url("/big"), options, slot(&Receiver::onDone, rx.get()));
  Http::get(server.url("/hello"), Slot::of([&](const Slot::Payload&) { ++lambdaCalls; }, owner.get()));
  // Both go before anything is drained, so the answers find their receivers gone however fast the
  // server was.
  rx.reset();
  owner.reset();
  settle();
  test::drainFor(50);
  EXPECT_EQ(lambdaCalls, 0);
}

TEST_F(HttpTest, ProgressIsReportedUpToTheWholeBodyBeforeTheAnswer) {
  Receiver rx;
  HttpOptions options;
  options.progress = slot(&Receiver::onProgress, &rx);
  Http::get(server.url("/big"), options, slot(&Receiver::onDone, &rx));
  ASSERT_TRUE(test::drainUntil([&] { return !rx.results.empty(); }, kAnswerWaitMs));
  ASSERT_TRUE(rx.results[0].ok) << rx.results[0].message;
  ASSERT_FALSE(rx.progress.empty());
  EXPECT_EQ(rx.progressAtDone, rx.progress.size()) << "progress after the answer";
  // Equal neighbours are allowed: a report may repeat a byte count but not go back.
  for (size_t i = 1; i < rx.progress.size(); ++i) EXPECT_GE(rx.progress[i].bytes, rx.progress[i - 1].bytes);
  EXPECT_EQ(rx.progress.back().bytes, static_cast<int64_t>(kBigBytes));
  // set_content announces the length, so the total is known and equals the 65536 bytes received.
  EXPECT_EQ(rx.progress.back().total, static_cast<int64_t>(kBigBytes));
}

TEST_F(HttpTest, SlowAnswerDoesNotHoldBackOthers) {
  Receiver slow;
  Http::get(server.url("/slow"), slot(&Receiver::onDone, &slow));
  constexpr int kCount = 8;
  Receiver fast;
  for (int i = 0; i < kCount; ++i) Http::get(server.url("/hello"), slot(&Receiver::onDone, &fast));
  ASSERT_TRUE(test::drainUntil([&] { return fast.results.size() == kCount; }, kAnswerWaitMs));
  // All eight quick answers came while this one was still held, so it did not block them.
  EXPECT_TRUE(slow.results.empty());
  // Without this the handler would stay parked for up to 5000 ms, which is also the limit of the
  // next wait.
  server.release();
  ASSERT_TRUE(test::drainUntil([&] { return !slow.results.empty(); }, kAnswerWaitMs));
  EXPECT_EQ(slow.results[0].body, "late");
}

TEST_F(HttpTest, ShutdownDropsRequestsInFlightAndLaterRequestsStillWork) {
  Receiver rx;
  HttpRequest req = Http::get(server.url("/slow"), slot(&Receiver::onDone, &rx));
  Http::shutdown();
  // Already false without a drain: shutdown itself ends the request.
  EXPECT_FALSE(req.pending());
  server.release();
  // Besides flushing, this fetch shows that a request made after shutdown() is answered.
  settle();
  test::drainFor(50);
  EXPECT_TRUE(rx.results.empty());
}

// Builds its own server because the fixture's speaks plain HTTP.
TEST(HttpTls, CertificateThatNoAuthoritySignedIsRefused) {
  test::LoopbackServer server(test::LoopbackServer::Scheme::Https);
  server.routes().Get("/hello", [](const httplib::Request&, httplib::Response& res) { res.set_content("hi", "text/plain"); });
  server.start();
  HttpResult r = fetch(server.url("/hello"));
  EXPECT_EQ(r.error, HttpError::Tls) << toString(r.error) << ": " << r.message;
  // The route would answer "hi", so an empty body shows that the content was not handed over.
  EXPECT_TRUE(r.body.empty());
}
