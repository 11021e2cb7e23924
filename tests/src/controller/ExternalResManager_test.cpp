/*
 * Tests how ExternalResManager fetches its app information and a picture package from a local HTTP
 * server, and what it gives out afterwards. The server answers on its own threads in real time,
 * while retries follow the harness clock, so the tests alternate between h.wait() for timers and
 * until() or drainFor() for answers. The manager is a singleton and is reset before and after each
 * fixture test. The last two tests call its static functions directly and need no server.
 */
#include "controller/ExternalResManager.h"

#include <gtest/gtest.h>

#include <mutex>

#include "runtime/assets/ClassRegistry.h"
#include "runtime/assets/PackageLoader.h"
#include "runtime/testing/Harness.h"
#include "log.h"
#include "tests/support/DeepJson.h"
#include "tests/support/DrainUntil.h"
#include "tests/support/LoopbackServer.h"
#include "ui/NetworkMonitor.h"

using nlohmann::json;

namespace {

constexpr int kAnswerWaitMs = 5000;  // generous: only a broken build waits this long

// A resource package of pictures: one vector symbol, and one clip that would build app code and send an
// event if it were trusted.
const char* kResource = R"({"format": 1, "root": "PicA", "symbols": {
  "PicA": {"shape": [{"rect": [0, 0, 40, 40], "fill": "#ff0000"}]},
  "Trap": {"class": "MainApp", "frames": 1, "actions": {"1": [["dispatch", "GoMap"]]}, "layers": []}}})";

// What the endpoint was asked, written by the server's threads.
struct Asked {
  std::mutex mutex;
  std::vector<std::string> targets;
  std::vector<std::string> caches;
  int resources = 0;
  // Returns a copy made under the lock, so a test can read it while the server threads go on
  // adding requests.
  std::vector<std::string> all() {
    std::lock_guard lock(mutex);
    return targets;
  }
};

class RemoteAppInfo : public ::testing::Test {
 protected:
  RemoteAppInfo() {
    auto main = rt::PackageLoader::loadSync(QUILL_ASSETS "/main");
    EXPECT_TRUE(main.ok()) << main.error;
    if (main.ok()) rt::ClassRegistry::instance().addPackage(main.package);
    manager().reset();
    // The routes are set before server.start(), so the handlers are in place when the first
    // request arrives.
    auto& r = server.routes();
    r.Get("/", [](const httplib::Request&, httplib::Response& res) { res.set_content("hello", "text/plain"); });
    r.Get("/appinfo/getinfo/", [this](const httplib::Request& req, httplib::Response& res) {
      int n;
      {
        std::lock_guard lock(asked.mutex);
        asked.targets.push_back(req.target);
        asked.caches.push_back(req.get_param_value("_cache"));
        // The number of this request is taken under the same lock that adds it, so two requests
        // cannot get the same one.
        n = static_cast<int>(asked.targets.size());
      }
      // The first `failures` requests are refused. With 2, requests 1 and 2 get a 503 and request
      // 3 gets the answer. Both `info` and `failures` have to be set before start(), which sends
      // the first request.
      res.status = n <= failures ? 503 : 200;
      res.set_content(info, "application/json");
    });
    r.Get("/res.json", [this](const httplib::Request&, httplib::Response& res) {
      std::lock_guard lock(asked.mutex);
      ++asked.resources;
      res.set_content(kResource, "application/json");
    });
    server.start();
    h.stage().addChild(shell);
  }
  ~RemoteAppInfo() override {
    // The handlers hold `this`, so the server must stop before the members they use are destroyed.
    server.stop();
    manager().reset();
  }
  static ExternalResManager& manager() { return ExternalResManager::getInstance(); }
  void start(const std::string& appId = "air.com.quillmere.english") {
    // The address comes from the running server, and configure() has to come before init(), which
    // starts the request.
    manager().configure({server.url(""), appId, "16:9"});
    manager().init(*shell);
  }
  // Answers delivered until `done` (real time only: the clock stands, so no retry comes meanwhile).
  bool until(const std::function<bool()>& done) { return rt::test::drainUntil(done, kAnswerWaitMs); }
  int infoRequests() { return static_cast<int>(asked.all().size()); }

  rt::Harness h;
  rt::test::LoopbackServer server;
  std::shared_ptr<rt::DisplayContainer> shell = std::make_shared<rt::DisplayContainer>();
  Asked asked;
  std::string info;
  int failures = 0;
};

}  // namespace

TEST_F(RemoteAppInfo, AsksWithItsQueryInOrderAndRetriesEveryTenSecondsWithAFreshCache) {
  failures = 2;
  info = R"({"movies": [{"id": 1}], "movieSetting": {"limit": 10}})";
  start();
  EXPECT_EQ(manager().curAppId(), "com.quillmere.english");
  ASSERT_TRUE(until([&] { return manager().retryPending(); }));
  auto first = asked.all()[0];
  // The _cache value changes from request to request, so the comparison stops in front of it. The
  // %3A is the encoded colon of 16:9.
  EXPECT_EQ(first.substr(0, first.find("&_cache=")),
            "/appinfo/getinfo/?version=2&orien=16%3A9&app_id=com.quillmere.english&platform=huawei");
  // Nothing more before ten seconds; then one retry each ten seconds until an answer comes.
  h.wait(9900);
  // The clock stands at 9.9 seconds here. The short real wait lets a request that was sent too
  // early reach the server and be counted.
  rt::test::drainFor(50);
  EXPECT_EQ(infoRequests(), 1);
  // Brings the clock to 10.1 seconds, just past the first retry.
  h.wait(200);
  // Waiting for the request alone is not enough: the refusal must also have come back and set the
  // next timer, or the wait below would pass before there is a timer to run out.
  ASSERT_TRUE(until([&] { return infoRequests() == 2 && manager().retryPending(); }));
  h.wait(10100);
  ASSERT_TRUE(until([&] { return !manager().getMoviesConfig().is_null(); }));
  EXPECT_EQ(infoRequests(), 3);
  {
    std::lock_guard lock(asked.mutex);
    EXPECT_NE(asked.caches[0], asked.caches[1]);
    EXPECT_NE(asked.caches[1], asked.caches[2]);
  }
  EXPECT_EQ(manager().getMoviesConfig(), json::parse(R"([{"id": 1}])"));
  EXPECT_EQ(manager().getMovieSetting()["limit"], 10);
  EXPECT_TRUE(manager().getCoversConfig().is_null());  // absent keys give nothing
}

TEST_F(RemoteAppInfo, AnIdWithoutAirPrefixIsUsedUnchanged) {
  start("com.example.app");
  EXPECT_EQ(manager().curAppId(), "com.example.app");
}

class UnusableAppInfo : public RemoteAppInfo, public ::testing::WithParamInterface<const char*> {};

// Text that is not JSON, a document nested too deep, and JSON that is no object: "parse error", no retry.
TEST_P(UnusableAppInfo, EndsTheLoadingForTheRun) {
  // The word "deep" is swapped for a document with 10000 levels, which is too long to write out as
  // a parameter.
  info = std::string(GetParam()) == "deep" ? rt::test::deepJson(10000) : GetParam();
  LogCapture logs;
  start();
  ASSERT_TRUE(until([&] { return manager().stopped(); }));
  EXPECT_TRUE(logs.contains("parse error"));
  // At ten seconds a retry, 25 seconds would have brought two more requests.
  h.wait(25000);
  rt::test::drainFor(50);
  EXPECT_EQ(infoRequests(), 1);
  EXPECT_TRUE(manager().getMoviesConfig().is_null());
}

INSTANTIATE_TEST_SUITE_P(Answers, UnusableAppInfo, ::testing::Values("<html>oops</html>", "deep", "[1, 2]"),
                         [](const auto& info) {
                           return std::string(info.index == 0 ? "NotJson" : info.index == 1 ? "TooDeep" : "NoObject");
                         });

TEST_F(RemoteAppInfo, TheResourceGivesThePromotionPicturesAndNothingOfItRuns) {
  // The first entry names a picture that the package has and the second one that it lacks. The
  // link is stored apart from the entries, under "info", and is joined to an entry by its id, so
  // "a" gets one and "b" does not.
  info = json{{"thumbs", {{{"id", "a"}, {"view", "PicA"}}, {{"id", "b"}, {"view", "Missing"}}, "junk"}},
              {"info", {{"a", {{"link", "https://example.com/a"}}}}},
              {"resURL", server.url("/res.json")}}
             .dump();
  start();
  ASSERT_TRUE(until([&] { return manager().isResReady(); }));
  EXPECT_NE(manager().promoView(0), nullptr);
  EXPECT_EQ(manager().promoView(1), nullptr);  // no such picture: that entry alone goes without
  auto promos = manager().getCrossPromoConfig(2);
  ASSERT_EQ(promos.size(), 2u);
  EXPECT_EQ(promos[0]["link"], "https://example.com/a");
  EXPECT_FALSE(promos[1].contains("link"));
  EXPECT_FALSE(NetworkMonitor::getInstance()->visible());
}

TEST_F(RemoteAppInfo, WithoutAnAddressNothingIsAsked) {
  manager().configure({"", "air.x", "16:9"});
  manager().init(*shell);
  // Half a minute would hold several retries, so a count of zero shows that no timer was set
  // either.
  h.wait(30000);
  rt::test::drainFor(50);
  EXPECT_EQ(infoRequests(), 0);
  EXPECT_FALSE(NetworkMonitor::getInstance()->avaliable());
}

TEST(AppInfoDecoding, AThumbKeepsOnlyATextLink) {
  // Entry "a" has a number as its link and no text to replace it, so the key goes. Entry "b" keeps
  // its own text. Entry "c" has a list, which gives way to the text under "info".
  auto info = ExternalResManager::decodeInformation(
      R"({"thumbs":[{"id":"a","link":1},{"id":"b","link":"https://example.com/b"},{"id":"c","link":[]}],)"
      R"("info":{"c":{"link":"https://example.com/c"}}})");
  ASSERT_TRUE(info);
  const auto& thumbs = (*info)["thumbs"];
  ASSERT_EQ(thumbs.size(), 3u);
  EXPECT_FALSE(thumbs[0].contains("link"));
  EXPECT_EQ(thumbs[1]["link"], "https://example.com/b");
  EXPECT_EQ(thumbs[2]["link"], "https://example.com/c");
}

TEST(CrossPromoRotation, TakesNEntriesFromWhereTheLastCallEndedWrappingAround) {
  json seven = json::array({1, 2, 3, 4, 5, 6, 7});
  EXPECT_EQ(ExternalResManager::promoWindow(seven, 0, 5), json::parse("[1, 2, 3, 4, 5]"));
  // The window starts at index 1 * 5 = 5, takes 6 and 7, and then goes on from the front with 1, 2
  // and 3.
  EXPECT_EQ(ExternalResManager::promoWindow(seven, 1, 5), json::parse("[6, 7, 1, 2, 3]"));
  EXPECT_EQ(ExternalResManager::promoWindow(json::array(), 3, 5), json::array());  // no division by zero
  EXPECT_EQ(ExternalResManager::promoWindow(nullptr, 0, 5), json::array());
}
