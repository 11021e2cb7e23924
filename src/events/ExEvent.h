#pragma once
#include <nlohmann/json.hpp>

#include "runtime/events/Event.h"

// A display-tree event carrying a data object (`_data`); copies keep it.
class ExEvent : public rt::Event {
 public:
  explicit ExEvent(std::string type, bool bubbles = false, bool cancelable = false)
      : rt::Event(std::move(type), bubbles, cancelable) {}

  nlohmann::json _data;

  std::unique_ptr<rt::Event> clone() const override { return std::make_unique<ExEvent>(*this); }
  std::string toString() const override;
  std::optional<std::string> field(std::string_view key) const override;
};
