/*
 * Exercises the ad bridge in both directions against a fake native component. Statuses posted by
 * the fake pass through the main queue to the bridge, which parses the JSON and dispatches an ad
 * event that AdEventLog records. In the other direction, bridge methods become named native calls
 * whose arguments the fake keeps. The bridge is a shared single instance, so the fixture installs
 * the fake before asking for it and disposes of it afterwards. The closing tests do without the
 * fixture, since they cover missing native support and platform detection.
 */
#include "ane/AirGDT/AirGDT.h"

#include <gtest/gtest.h>

#include <map>

#include "ane/AirGDT/events/BannerAdEvent.h"
#include "ane/AirGDT/events/InterstitialAdEvent.h"
#include "ane/AirGDT/events/NativeAdEvent.h"
#include "ane/AirGDT/events/SplashAdEvent.h"
#include "ane/AirGDT/events/VideoAdEvent.h"
#include "tests/src/ane/AirGDT/FakeAdComponent.h"
#include "tests/support/DeepJson.h"
#include "log.h"
#include "runtime/app/MainQueue.h"

using nlohmann::json;

namespace {

// The log hears only these types. A case that expects nothing to be sent proves it just for them,
// so a new ad event has to be added here.
constexpr const char* kAdEvents[] = {SplashAdEvent::AD_COMPLETE, InterstitialAdEvent::AD_COMPLETE,
                                     VideoAdEvent::VIDEO_COMPLETE, VideoAdEvent::VIDEO_Event,
                                     NativeAdEvent::AD_COMPLETE,  BannerAdEvent::BANNER_RECEIVED};

// Keeps a copy of every ad event the bridge dispatches.
struct AdEventLog : rt::Object {
  // Owned copies, so the tests can examine the events after the dispatch has returned.
  std::vector<std::unique_ptr<rt::Event>> events;
  void onEvent(rt::Event& e) { events.push_back(e.clone()); }
  void listen(AirGDT& bridge) {
    for (const char* type : kAdEvents) bridge.addEventListener(type, rt::slot(&AdEventLog::onEvent, this));
  }
};

class AdBridge : public ::testing::Test {
 protected:
  void SetUp() override {
    // Statuses still queued from an earlier test would otherwise reach this test's bridge.
    rt::MainQueue::instance().drain();
    // Must come before getInstance, which without a registered component returns an object that
    // has no context and never reaches the fake.
    fake = FakeAdComponent::install();
    bridge = AirGDT::getInstance();
    log.listen(*bridge);
  }
  void TearDown() override {
    FakeAdComponent::uninstall();
    rt::MainQueue::instance().drain();
  }
  // Sends a status through the native side and lets it arrive, as between two frames.
  void deliver(const std::string& code, const std::string& level) {
    // This only queues the status; draining the queue below is what makes the bridge receive it
    // before deliver returns.
    fake->status(code, level);
    rt::MainQueue::instance().drain();
  }

  std::shared_ptr<FakeAdComponent> fake;
  std::shared_ptr<AirGDT> bridge;
  AdEventLog log;
};

struct ReportCase {
  const char* name;
  json report;
  const char* event;  // "" when nothing is sent
  // Expected event fields as text. Fields that are not listed here are not checked.
  std::map<std::string, std::string> fields;
};

// A report counts as watched or shown only when "complete" is the exact text "true"; the JSON
// boolean true and "TRUE" both give "false". Splash reports ignore their action, while a video
// action other than "complete", or none, becomes a VIDEO_Event with "extra" written back as JSON
// text, "null" if absent. Banner sizes are cut toward zero (1080.7 gives 1080, -3.9 gives -3) and
// limited to the 32-bit range (1e12 gives 2147483647); a missing size or one given as text gives
// 0.
const ReportCase kReportCases[] = {
    {"SplashWithoutAction", {{"type", "splash"}}, SplashAdEvent::AD_COMPLETE, {}},
    {"SplashWhateverItsAction", {{"type", "splash"}, {"action", "failed"}}, SplashAdEvent::AD_COMPLETE, {}},
    {"InterstitialShownSendsNothing", {{"type", "interstitial"}, {"action", "show"}}, "", {}},
    {"InterstitialClosedAfterShowing", {{"type", "interstitial"}, {"action", "closed"}, {"complete", "true"}},
     InterstitialAdEvent::AD_COMPLETE, {{"adShowed", "true"}}},
    {"InterstitialClosedWithFalse", {{"type", "interstitial"}, {"action", "closed"}, {"complete", "false"}},
     InterstitialAdEvent::AD_COMPLETE, {{"adShowed", "false"}}},
    {"InterstitialClosedWithBooleanTrue", {{"type", "interstitial"}, {"action", "closed"}, {"complete", true}},
     InterstitialAdEvent::AD_COMPLETE, {{"adShowed", "false"}}},
    {"VideoWatchedToItsEnd", {{"type", "video"}, {"action", "complete"}, {"complete", "true"}},
     VideoAdEvent::VIDEO_COMPLETE, {{"complete", "true"}}},
    {"VideoClosedEarly", {{"type", "video"}, {"action", "complete"}, {"complete", "false"}},
     VideoAdEvent::VIDEO_COMPLETE, {{"complete", "false"}}},
    {"VideoCompleteAsJsonBoolean", {{"type", "video"}, {"action", "complete"}, {"complete", true}},
     VideoAdEvent::VIDEO_COMPLETE, {{"complete", "false"}}},
    {"VideoCompleteInCapitals", {{"type", "video"}, {"action", "complete"}, {"complete", "TRUE"}},
     VideoAdEvent::VIDEO_COMPLETE, {{"complete", "false"}}},
    {"VideoCompleteMissing", {{"type", "video"}, {"action", "complete"}}, VideoAdEvent::VIDEO_COMPLETE,
     {{"complete", "false"}}},
    {"VideoNoticeCarriesItsEvent",
     {{"type", "video"}, {"action", "start"}, {"event", "onVideoStart"}, {"extra", {{"id", 7}}}},
     VideoAdEvent::VIDEO_Event, {{"message", "onVideoStart"}, {"extra", R"({"id":7})"}}},
    {"VideoWithoutAction", {{"type", "video"}, {"event", "loaded"}}, VideoAdEvent::VIDEO_Event,
     {{"message", "loaded"}, {"extra", "null"}}},
    {"NativeComplete", {{"type", "native"}, {"action", "complete"}}, NativeAdEvent::AD_COMPLETE, {}},
    {"NativeShownSendsNothing", {{"type", "native"}, {"action", "show"}}, "", {}},
    {"BannerSizesCutToWholeNumbers", {{"type", "banner"}, {"action", "show"}, {"width", 1080.7}, {"height", 150}},
     BannerAdEvent::BANNER_RECEIVED, {{"screenWidth", "1080"}, {"adHeight", "150"}}},
    {"BannerNegativeAndMissingSizes", {{"type", "banner"}, {"action", "show"}, {"width", -3.9}},
     BannerAdEvent::BANNER_RECEIVED, {{"screenWidth", "-3"}, {"adHeight", "0"}}},
    {"BannerSizeBeyond32Bits", {{"type", "banner"}, {"action", "show"}, {"width", 1e12}, {"height", "150"}},
     BannerAdEvent::BANNER_RECEIVED, {{"screenWidth", "2147483647"}, {"adHeight", "0"}}},
    {"BannerHiddenSendsNothing", {{"type", "banner"}, {"action", "hide"}}, "", {}},
    {"UnknownTypeSendsNothing", {{"type", "reward"}, {"action", "complete"}}, "", {}},
    {"TypeNotATextSendsNothing", {{"type", 3}, {"action", "complete"}}, "", {}},
    {"NoTypeSendsNothing", {{"action", "complete"}, {"complete", "true"}}, "", {}},
};

// WithParamInterface adds the parameter alone. TestWithParam would bring in a second
// ::testing::Test base next to the one from AdBridge.
class AdBridgeReports : public AdBridge, public ::testing::WithParamInterface<ReportCase> {};

}  // namespace

TEST_P(AdBridgeReports, MapToTheirAdEvent) {
  const ReportCase& c = GetParam();
  deliver(AirGDT::CODE_ADS, c.report.dump());
  if (std::string(c.event).empty()) {
    // The streamed part is evaluated only on failure, when the log is not empty, so front() has an
    // element to return.
    EXPECT_TRUE(log.events.empty()) << log.events.front()->type();
    return;
  }
  // Exactly one event per report; being fatal, it also guards the front() below.
  ASSERT_EQ(log.events.size(), 1u);
  const rt::Event& e = *log.events.front();
  EXPECT_EQ(e.type(), c.event);
  EXPECT_FALSE(e.bubbles());
  // The placeholder makes an absent field look different from one that is present but empty.
  for (const auto& [key, want] : c.fields) EXPECT_EQ(e.field(key).value_or("<missing>"), want) << key;
}

INSTANTIATE_TEST_SUITE_P(Table, AdBridgeReports, ::testing::ValuesIn(kReportCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdBridge, ReportsThatAreNotAdsOrNotJsonObjectsSendNothing) {
  deliver(AirGDT::CODE_ADS, "{not json");
  deliver(AirGDT::CODE_ADS, R"(["splash"])");
  deliver(AirGDT::CODE_ADS, "");
  // Has to be ignored like the malformed texts above and leave the bridge able to handle the last
  // report.
  deliver(AirGDT::CODE_ADS, rt::test::deepJson(100000));
  // The same text that produces an event at the end of the test, so here the status code alone
  // decides.
  deliver("log", R"({"type":"splash"})");
  deliver("other", R"({"type":"splash"})");
  EXPECT_TRUE(log.events.empty());
  deliver(AirGDT::CODE_ADS, R"({"type":"splash"})");  // the bridge still listens
  EXPECT_EQ(log.events.size(), 1u);
}

TEST_F(AdBridge, EveryStatusLevelIsLoggedWhileLoggingIsOn) {
  LogCapture capture;
  deliver("log", "sdk ready");
  deliver(AirGDT::CODE_ADS, R"({"type":"splash"})");
  bridge->logEnabled = false;
  deliver("log", "quiet now");
  // The level is logged unparsed behind the prefix and without its code. The third status is
  // missing because logging was off by then.
  EXPECT_EQ(capture.lines(), (std::vector<std::string>{"[AirGDT] sdk ready", R"([AirGDT] {"type":"splash"})"}));
  // Logging comes in addition to the dispatch: the splash report still produced its event.
  EXPECT_EQ(log.events.size(), 1u);
}

TEST_F(AdBridge, InitSendsTheConfigurationMergedOverTheDefaults) {
  // The 0 checks that a given value replaces the default of 2 even when it is zero, and "custom"
  // that unknown keys, nested ones included, are passed on.
  bridge->init({{"appId", "1105"}, {"bannerPosition", 0}, {"custom", {{"x", 1}, {"y", "two"}}}});
  ASSERT_EQ(fake->calls.size(), 1u);
  const auto& call = fake->calls.front();
  EXPECT_EQ(call.name, "init");
  ASSERT_EQ(call.args.size(), 1u);
  // Yields null if the argument is not a string, which the assertion below catches before it is
  // dereferenced.
  const auto* text = std::get_if<std::string>(&call.args.front());
  ASSERT_NE(text, nullptr);
  // Compared as parsed JSON, so key order and spacing in the sent text do not matter.
  json sent = json::parse(*text);
  json want = {{"appId", "1105"},     {"splashId", ""}, {"bannerId", ""}, {"bannerPosition", 0},
               {"interstitialId", ""}, {"videoId", ""},  {"nativeId", ""}, {"custom", {{"x", 1}, {"y", "two"}}}};
  EXPECT_EQ(sent, want);
}

TEST_F(AdBridge, InitWithoutAConfigurationObjectSendsTheDefaults) {
  bridge->init(json());
  bridge->init(json::array({1, 2}));
  ASSERT_EQ(fake->count("init"), 2);
  for (const auto& call : fake->calls) {
    json sent = json::parse(std::get<std::string>(call.args.front()));
    // The eight keys of the merged configuration above without "custom"; nothing from the array
    // has got in.
    EXPECT_EQ(sent.size(), 7u);
    EXPECT_EQ(sent["bannerPosition"], 2);
  }
}

TEST_F(AdBridge, CallsGoToTheNativeSideByNameWithTheirArguments) {
  bridge->showInterstitial();
  bridge->showVideo();
  bridge->makeToast("保存成功");
  bridge->setBannerPosition(1);
  bridge->hideBanner(true);
  // Both flags are set opposite to the fake's initial values, so the answers must come from the
  // component.
  fake->videoReady = false;
  fake->interstitialReady = true;
  EXPECT_FALSE(bridge->isVideoReady());
  EXPECT_TRUE(bridge->isInterstitialReady());
  // Fatal, because the checks below index the calls by this order.
  ASSERT_EQ(fake->names(), (std::vector<std::string>{"showInterstitial", "showVideo", "makeToast", "setBannerPosition",
                                                     "hideBanner", "isVideoReady", "isInterstitialReady"}));
  // Called without an argument, showInterstitial still sends false, just as makeToast adds a 1
  // after its text.
  EXPECT_EQ(fake->calls[0].args, (rt::NativeArgs{false}));
  EXPECT_TRUE(fake->calls[1].args.empty());
  // The integer type matters: native arguments are variants, equal only if they hold the same
  // alternative, and whole numbers travel as int64_t.
  EXPECT_EQ(fake->calls[2].args, (rt::NativeArgs{std::string("保存成功"), int64_t{1}}));
  EXPECT_EQ(fake->calls[3].args, (rt::NativeArgs{int64_t{1}}));
  EXPECT_EQ(fake->calls[4].args, (rt::NativeArgs{true}));
}

TEST(AdBridgeSupport, SupportedExactlyWhereTheExtensionHasANativeComponent) {
  // Clears any component or bridge instance an earlier test may have left, so the unsupported
  // state is certain.
  FakeAdComponent::uninstall();
  EXPECT_FALSE(AirGDT::isSupported());
  LogCapture capture;
  auto inert = AirGDT::getInstance();
  EXPECT_TRUE(capture.contains(std::string("[AirGDT] ") + AirGDT::NO_CONTEXT_ERROR));
  ASSERT_NE(inert, nullptr);
  EXPECT_FALSE(inert->isVideoReady());
  EXPECT_FALSE(inert->isInterstitialReady());
  inert->showVideo();  // goes nowhere, harmlessly
  // inert is still held here, so a new object cannot reuse its address and the comparison is
  // reliable.
  EXPECT_NE(AirGDT::getInstance(), inert) << "an object without a context is not kept";
  EXPECT_FALSE(AirGDT::isSupported());

  auto fake = FakeAdComponent::install();
  EXPECT_TRUE(AirGDT::isSupported());
  auto bridge = AirGDT::getInstance();
  EXPECT_EQ(AirGDT::getInstance(), bridge);
  EXPECT_TRUE(bridge->isVideoReady());
  // The component exists by now, but this object was created without a context and does not look
  // for one again, so the fake records no showVideo.
  inert->showVideo();
  EXPECT_EQ(fake->names(), (std::vector<std::string>{"isVideoReady"})) << "the inert object stays inert";
  FakeAdComponent::uninstall();
}

TEST(AdBridgeSupport, IosNeedsTheMakerTextAndNoSimulator) {
  // The first text is the maker and the second the system. "x86_64" or "i386" in the latter marks
  // a simulator and rules iOS out.
  EXPECT_TRUE(AirGDT::isIOS("Apple iOS", "iPhone OS 16"));
  EXPECT_FALSE(AirGDT::isIOS("Apple iOS", "iPhone OS x86_64"));
  EXPECT_FALSE(AirGDT::isIOS("Apple iOS", "i386"));
  EXPECT_FALSE(AirGDT::isIOS("Android", "Linux"));
}
