/*
 * Keeps one process-wide table from extension ids to factories and joins each component a factory
 * makes to its context. The context holds the component strongly and the component points back
 * weakly, so the pair forms no ownership cycle. Calls go straight through and answer at once,
 * while statuses travel back through the main queue.
 */
#include "runtime/ads/NativeExtension.h"

#include <map>

#include "runtime/app/MainQueue.h"
#include "runtime/log/Log.h"

namespace rt {

namespace {

// A function-local static is built on first use, so a registration made during static
// initialisation elsewhere still finds a constructed map.
std::map<std::string, NativeExtension::Factory>& registry() {
  static std::map<std::string, NativeExtension::Factory> factories;
  return factories;
}

}  // namespace

void NativeComponent::postStatus(const std::string& code, const std::string& level) const {
  // Captures copies of the weak pointer and both texts, not the component, which may be destroyed
  // before the drain.
  MainQueue::instance().post([context = context_, code, level] {
    auto ctx = context.lock();
    if (!ctx || ctx->disposed()) return;
    StatusEvent e(code, level);
    ctx->dispatchEvent(e);
  });
}

std::shared_ptr<NativeExtension> NativeExtension::create(const std::string& extensionId) {
  auto it = registry().find(extensionId);
  if (it == registry().end()) return nullptr;
  auto component = it->second();
  if (!component) {
    logWarning("NativeExtension", "the component for '", extensionId, "' could not be made");
    return nullptr;
  }
  auto context = std::make_shared<NativeExtension>(extensionId);
  // Set only after the factory returns: a status posted from a component's constructor has no
  // context to lock and is dropped.
  component->context_ = context;
  context->component_ = std::move(component);
  return context;
}

void NativeExtension::registerComponent(const std::string& extensionId, Factory factory) {
  if (factory) {
    registry()[extensionId] = std::move(factory);
  } else {
    registry().erase(extensionId);
  }
}

bool NativeExtension::hasComponent(const std::string& extensionId) { return registry().count(extensionId) > 0; }

void NativeExtension::unregisterAll() { registry().clear(); }

NativeValue NativeExtension::call(const std::string& name, const NativeArgs& args) {
  if (!component_) return NativeError{"extension '" + id_ + "' is disposed; call '" + name + "' ignored"};
  auto keep = component_;  // the call may dispose this context
  return keep->call(name, args);
}

void NativeExtension::dispose() {
  // Cut the back link first, because a running call may keep the component alive beyond this
  // point.
  if (component_) component_->context_.reset();
  component_.reset();
}

std::string toString(const NativeValue& value) {
  struct Visitor {
    std::string operator()(std::monostate) const { return "none"; }
    std::string operator()(bool b) const { return b ? "true" : "false"; }
    std::string operator()(int64_t i) const { return std::to_string(i); }
    std::string operator()(const std::string& s) const { return "\"" + s + "\""; }
    std::string operator()(const NativeError& e) const { return "error: " + e.message; }
  };
  return std::visit(Visitor{}, value);
}

}  // namespace rt
