#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "runtime/events/Event.h"
#include "runtime/events/EventDispatcher.h"

namespace rt {

// The answer of a call that failed (unknown call, bad arguments); never passed as an argument.
struct NativeError {
  std::string message;
  bool operator==(const NativeError&) const = default;
};

// Arguments and answers of native calls: none, Boolean, integer, text, or (answers only) an error.
using NativeValue = std::variant<std::monostate, bool, int64_t, std::string, NativeError>;
using NativeArgs = std::vector<NativeValue>;

// A status notice of a native component, dispatched on its context (type "status").
class StatusEvent : public Event {
 public:
  static constexpr const char* STATUS = "status";
  StatusEvent(std::string code, std::string level) : Event(STATUS), code(std::move(code)), level(std::move(level)) {}
  std::unique_ptr<Event> clone() const override { return std::make_unique<StatusEvent>(*this); }
  std::string toString() const override { return "[StatusEvent code=" + code + " level=" + level + "]"; }

  std::string code;
  std::string level;
};

class NativeExtension;

// What a registered component implements. A component belongs to one context and talks back through
// postStatus, which never dispatches synchronously.
class NativeComponent : public Object {
 public:
  ~NativeComponent() override = default;
  virtual NativeValue call(const std::string& name, const NativeArgs& args) = 0;

 protected:
  // Posts a StatusEvent to the main queue; it is dispatched on the context at the next drain, and dropped
  // when the context is gone by then.
  void postStatus(const std::string& code, const std::string& level) const;

 private:
  friend class NativeExtension;
  std::weak_ptr<NativeExtension> context_;
};

// A context of a native extension: create(id) builds the component registered for the id and returns the
// context, or null when no component is registered (as on a platform without that SDK). call() answers
// synchronously; status events follow through the main queue. The context owns its component.
class NativeExtension : public EventDispatcher {
 public:
  using Factory = std::function<std::shared_ptr<NativeComponent>()>;

  static std::shared_ptr<NativeExtension> create(const std::string& extensionId);
  // Registers (or replaces) the component for an id; a null factory removes it.
  static void registerComponent(const std::string& extensionId, Factory factory);
  static bool hasComponent(const std::string& extensionId);
  static void unregisterAll();

  const std::string& extensionId() const { return id_; }
  // The component's answer; a NativeError after dispose().
  NativeValue call(const std::string& name, const NativeArgs& args = {});
  // Drops the component; later calls answer an error and pending status events are dropped.
  void dispose();
  bool disposed() const { return !component_; }

  explicit NativeExtension(std::string id) : id_(std::move(id)) {}

 private:
  std::string id_;
  std::shared_ptr<NativeComponent> component_;
};

// Text for logs: "none", "true", "42", "\"text\"", "error: ...".
std::string toString(const NativeValue& value);

}  // namespace rt
