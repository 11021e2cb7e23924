/*
 * Tests GDTConfig over real HTTP on the loopback address, and its URL builder on its own. The
 * fixture points the current run options at the server, init sends the request, the server's
 * thread records the query in Asked, and the decoded answer or null reaches Outcomes through the
 * slot. Two clocks are involved: h.wait and h.advance move the ticker time that the ten-second
 * limit is measured in, while drainUntil and drainFor let the server's answer come in. Settings
 * such as the body, status and hold must be in place before start, because the handler reads them
 * when the request arrives.
 */
#include "GDTConfig.h"

#include <gtest/gtest.h>

#include <mutex>

#include "core/Ticker.h"
#include "runtime/app/RunOptions.h"
#include "runtime/testing/Harness.h"
#include "tests/support/DeepJson.h"
#include "tests/support/DrainUntil.h"
#include "tests/support/LoopbackServer.h"

using nlohmann::json;

namespace {

constexpr int kAnswerWaitMs = 5000;  // generous: only a broken build waits this long
constexpr int kHoldMs = 20000;       // a parked handler answers at the latest after this
constexpr const char* kAppId = "air.com.quillmere.english";

// Every outcome the configuration reports.
struct Outcomes : rt::Object {
  std::vector<json> got;
  void onConfig(const json& config) { got.push_back(config); }
};

// What the endpoint was asked, written by the server's thread.
struct Asked {
  // Held by the handler while it writes and by a test while it reads, since the two run on
  // different threads.
  std::mutex mutex;
  std::string id, r, test;
  bool hasTest = false;
  int requests = 0;
};

class RemoteAdConfig : public ::testing::Test {
 protected:
  // The options are copied first, so the destructor can put back what was there before setBase
  // changed them. The route is registered before the server starts, and the base URL is asked for
  // after that.
  RemoteAdConfig() : saved(rt::RunOptions::current()) {
    Ticker::getInstance().init(h.stage());
    auto& r = server.routes();
    r.Get("/ads/getConfig.php", [this](const httplib::Request& req, httplib::Response& res) {
      {
        std::lock_guard lock(asked.mutex);
        asked.id = req.get_param_value("id");
        asked.r = req.get_param_value("_r");
        asked.hasTest = req.has_param("test");
        asked.test = req.get_param_value("test");
        ++asked.requests;
      }
      // Parked outside the locked block: a test can still read what was asked while the answer is
      // held back.
      if (hold) server.holdUntilReleased(kHoldMs);
      res.status = status;
      res.set_content(body, "application/json");
    });
    server.start();
    setBase(server.url("/ads"));
  }
  ~RemoteAdConfig() override {
    // A parked handler is let go first, so that it need not sit out kHoldMs while the server is
    // being stopped.
    server.release();
    server.stop();  // before the members its handler reads go
    rt::RunOptions::setCurrent(saved);
  }
  // Starts from the saved options each time, so a second call replaces the server's address and
  // leaves nothing of the first.
  void setBase(const std::string& base) {
    rt::RunOptions options = saved;
    options.adConfigUrl = base;
    options.appId = kAppId;
    rt::RunOptions::setCurrent(options);
  }
  void start(bool test = false) { config->init(rt::slot(&Outcomes::onConfig, &outcomes), test); }
  // True as soon as anything is in the list, so a test that starts more than once must clear the
  // old outcomes first.
  bool waitForOutcome() {
    return rt::test::drainUntil([this] { return !outcomes.got.empty(); }, kAnswerWaitMs);
  }

  rt::RunOptions saved;
  rt::Harness h;
  rt::test::LoopbackServer server;
  Asked asked;
  std::string body = R"({"appId":"1105","splashId":"s1","videoId":"v1","extra":[1,2]})";
  int status = 200;
  bool hold = false;
  std::shared_ptr<GDTConfig> config = std::make_shared<GDTConfig>();
  Outcomes outcomes;
};

}  // namespace

TEST_F(RemoteAdConfig, AnAnswerIsDecodedAndPassedWhole) {
  start();
  ASSERT_TRUE(waitForOutcome());
  ASSERT_EQ(outcomes.got.size(), 1u);
  EXPECT_EQ(outcomes.got[0], json::parse(body));
  std::lock_guard lock(asked.mutex);
  EXPECT_EQ(asked.id, kAppId) << "the id goes unchanged, its leading air. included";
  // The value differs per request, so only its range is checked; stod throws on text that is no
  // number, which fails the test too.
  double r = std::stod(asked.r);
  EXPECT_GE(r, 0.0);
  EXPECT_LT(r, 1.0);
  EXPECT_FALSE(asked.hasTest);
}

TEST_F(RemoteAdConfig, TestModeAsksForTheTestConfiguration) {
  start(true);
  ASSERT_TRUE(waitForOutcome());
  std::lock_guard lock(asked.mutex);
  EXPECT_TRUE(asked.hasTest);
  EXPECT_EQ(asked.test, "true");
}

TEST_F(RemoteAdConfig, TenSecondsOfTickerTimeGiveNullAndALaterAnswerChangesNothing) {
  hold = true;
  start();
  // 9950 + 50 ms make exactly the ten seconds: still requesting before the second wait, null after
  // it.
  h.wait(9950);
  EXPECT_TRUE(outcomes.got.empty());
  EXPECT_EQ(config->state(), GDTConfig::State::Requesting);
  h.wait(50);
  ASSERT_EQ(outcomes.got.size(), 1u);
  EXPECT_TRUE(outcomes.got[0].is_null());
  h.wait(2000);  // twelve seconds of ticker time: the endpoint answers now
  server.release();
  // Gives the released answer time to arrive; the frames after it would deliver a second outcome
  // if one were pending.
  rt::test::drainFor(300);
  h.frames(5);
  EXPECT_EQ(outcomes.got.size(), 1u);
  EXPECT_EQ(config->state(), GDTConfig::State::Answered);
}

TEST_F(RemoteAdConfig, OnlyTickerTimeCountsTowardsTheLimit) {
  hold = true;
  start();
  h.advance(0);
  // 0 + 9999 ms leave the limit 1 ms short, and the next advance of 1 ms reaches it.
  h.advance(9999);  // one long frame, as after a stall
  EXPECT_TRUE(outcomes.got.empty());
  h.advance(1);
  ASSERT_EQ(outcomes.got.size(), 1u);
  EXPECT_TRUE(outcomes.got[0].is_null());
}

TEST_F(RemoteAdConfig, AnAnswerBeforeTheLimitIsTheOnlyOutcome) {
  start();
  ASSERT_TRUE(waitForOutcome());
  // Runs well past the ten seconds: the limit must not add a null after a real answer.
  h.wait(15000);
  EXPECT_EQ(outcomes.got.size(), 1u);
  EXPECT_TRUE(outcomes.got[0].is_object());
}

TEST_F(RemoteAdConfig, ErrorsAndAnswersThatAreNotJsonGiveNull) {
  struct Case {
    const char* name;
    int status;
    std::string body;
  };
  // The first case has a valid JSON body, so its status alone makes it null; the others answer 200
  // and fail by their body.
  for (const Case& c : {Case{"server error", 500, "{}"}, Case{"not JSON", 200, "<html>busy</html>"},
                        Case{"empty answer", 200, ""},
                        Case{"nested 10000 deep", 200, rt::test::deepJson(10000)},
                        Case{"nested 200000 deep", 200, rt::test::deepJson(200000, false)}}) {
    SCOPED_TRACE(c.name);
    status = c.status;
    body = c.body;
    outcomes.got.clear();
    start();
    ASSERT_TRUE(waitForOutcome());
    ASSERT_EQ(outcomes.got.size(), 1u);
    EXPECT_TRUE(outcomes.got[0].is_null());
  }
}

TEST_F(RemoteAdConfig, ARefusedConnectionGivesNull) {
  setBase("http://127.0.0.1:" + std::to_string(rt::test::unusedLoopbackPort()));
  start();
  ASSERT_TRUE(waitForOutcome());
  EXPECT_TRUE(outcomes.got[0].is_null());
}

TEST_F(RemoteAdConfig, WithoutABaseUrlTheRequestFailsAtOnce) {
  setBase("");
  start();
  // No drain or frame comes between start and this check, so the outcome must be delivered inside
  // init.
  ASSERT_EQ(outcomes.got.size(), 1u) << "reported before init returns";
  EXPECT_TRUE(outcomes.got[0].is_null());
  h.wait(11000);
  EXPECT_EQ(outcomes.got.size(), 1u);
  std::lock_guard lock(asked.mutex);
  EXPECT_EQ(asked.requests, 0);
}

TEST(RemoteAdConfigUrl, AppendedValuesAreEncodedAndBadBasesRefused) {
  struct Case {
    std::string base, appId;
    bool test;
    std::string want;  // "" = refused
  };
  // Slashes at the end of a base collapse into one, and the scheme's case is kept. An & or # in
  // the id is escaped, so it cannot add a parameter or cut the query short. A base with its own
  // query or fragment is refused, as the path is appended behind it.
  const Case cases[] = {
      {"https://cfg.example.com", "air.com.x", false, "https://cfg.example.com/getConfig.php?id=air.com.x&_r=0.2500000000000000"},
      {"http://127.0.0.1:8080/ads/", "a", true, "http://127.0.0.1:8080/ads/getConfig.php?id=a&_r=0.2500000000000000&test=true"},
      {"HTTPS://Cfg.example.com//", "a", false, "HTTPS://Cfg.example.com/getConfig.php?id=a&_r=0.2500000000000000"},
      {"https://h", "x&test=true#frag", false, "https://h/getConfig.php?id=x%26test%3Dtrue%23frag&_r=0.2500000000000000"},
      {"https://h", "包 /?", false, "https://h/getConfig.php?id=%E5%8C%85%20%2F%3F&_r=0.2500000000000000"},
      {"", "a", false, ""},
      {"ftp://h", "a", false, ""},
      {"javascript:alert(1)", "a", false, ""},
      {"https://", "a", false, ""},
      {"https:///path", "a", false, ""},
      {"https://h/x?y=1", "a", false, ""},
      {"https://h/#top", "a", false, ""},
      {"https://h /x", "a", false, ""},
      {"https://h\n.evil", "a", false, ""},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_EQ(GDTConfig::requestUrl(c.base, c.appId, 0.25, c.test, &error), c.want) << c.base;
    // Exactly one of the two is filled: a URL with no error, or an error with an empty URL.
    EXPECT_EQ(error.empty(), !c.want.empty()) << c.base << ": " << error;
  }
}
