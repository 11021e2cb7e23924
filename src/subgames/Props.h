#pragma once
#include <string>

#include <nlohmann/json.hpp>

#include "runtime/display/DisplayObject.h"

// Display properties a game or a game's step saves by instance name and puts back.
struct PosInfo {
  double x = 0, y = 0, scaleX = 1, scaleY = 1, rotation = 0, alpha = 1;
};

// The object's x, y, scaleX, scaleY, rotation and alpha now.
PosInfo posOf(const rt::DisplayObject& object);

// For each key: "d" + name adds the value to the property `name` (dx -200 moves 200 px left); any other key
// sets the property of that name (alpha, visible, scaleX...). Booleans count as 0/1. An unknown property, a
// non-numeric value or a null object is logged under `owner` and skipped.
void setProps(rt::DisplayObject* object, const nlohmann::json& props, const std::string& owner);
