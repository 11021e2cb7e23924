#include <gtest/gtest.h>

#include "runtime/events/Slot.h"

// In the tests a payload that fits no handler fails the running test, instead of being logged and skipped
// as in the shipped app.
namespace {

class StrictSlots : public ::testing::Environment {
 public:
  void SetUp() override {
    rt::setSlotMismatchHandler([](const std::string& message) { ADD_FAILURE() << "[Slot] " << message; });
  }
  void TearDown() override { rt::setSlotMismatchHandler({}); }
};

const auto* const kStrictSlots = ::testing::AddGlobalTestEnvironment(new StrictSlots);

}  // namespace
