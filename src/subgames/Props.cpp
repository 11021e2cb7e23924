/*
 * Reads an object's display state into a PosInfo and applies a JSON record of numbers to an
 * object, key by key, so a bad entry is logged and the others still take effect.
 */
#include "subgames/Props.h"

#include "log.h"

PosInfo posOf(const rt::DisplayObject& o) { return {o.x(), o.y(), o.scaleX(), o.scaleY(), o.rotation(), o.alpha()}; }

void setProps(rt::DisplayObject* object, const nlohmann::json& props, const std::string& owner) {
  if (object == nullptr || !props.is_object()) {
    log(owner, "setProps needs an object and a record of properties");
    return;
  }
  for (const auto& [key, value] : props.items()) {
    if (!value.is_number() && !value.is_boolean()) {
      log(owner, "setProps: not a number", key, value);
      continue;
    }
    double v = value.is_boolean() ? (value.get<bool>() ? 1.0 : 0.0) : value.get<double>();
    // A longer key starting with "d" is always relative: dx = -200 at x = 500 sets x to 300.
    bool relative = key.size() > 1 && key[0] == 'd';
    std::string prop = relative ? key.substr(1) : key;
    bool ok = false;
    if (relative) {
      auto now = object->getProperty(prop);
      ok = now && object->setProperty(prop, *now + v);
    } else {
      ok = object->setProperty(prop, v);
    }
    if (!ok) log(owner, "setProps: unknown property", key);
  }
}
