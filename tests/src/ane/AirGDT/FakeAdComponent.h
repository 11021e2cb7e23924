#pragma once
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ane/AirGDT/AirGDT.h"
#include "runtime/ads/NativeExtension.h"

// A stand-in for the ad SDK's native component: records every call with its arguments, answers the two
// readiness queries from its flags, and sends the status reports a test asks for (through the main queue,
// as a real component does). install() registers it for the bridge's extension id; uninstall() removes it
// and drops the bridge's single instance.
class FakeAdComponent : public rt::NativeComponent {
 public:
  struct Call {
    std::string name;
    rt::NativeArgs args;
  };

  static std::shared_ptr<FakeAdComponent> install() {
    auto fake = std::make_shared<FakeAdComponent>();
    rt::NativeExtension::registerComponent(AirGDT::EXTENSION_ID, [fake] { return fake; });
    return fake;
  }
  static void uninstall() {
    AirGDT::dispose();
    rt::NativeExtension::registerComponent(AirGDT::EXTENSION_ID, nullptr);
  }

  rt::NativeValue call(const std::string& name, const rt::NativeArgs& args) override {
    calls.push_back({name, args});
    if (name == "isVideoReady") return videoReady;
    if (name == "isInterstitialReady") return interstitialReady;
    return std::monostate{};
  }

  // Sends an "ads" report (a JSON object) or any other status.
  void report(const nlohmann::json& level) const { postStatus(AirGDT::CODE_ADS, level.dump()); }
  void status(const std::string& code, const std::string& level) const { postStatus(code, level); }

  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (const auto& c : calls) out.push_back(c.name);
    return out;
  }
  int count(const std::string& name) const {
    int n = 0;
    for (const auto& c : calls) n += c.name == name;
    return n;
  }

  std::vector<Call> calls;
  bool videoReady = true;
  bool interstitialReady = false;
};
