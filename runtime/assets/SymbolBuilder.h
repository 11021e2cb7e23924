#pragma once
#include "runtime/assets/Symbols.h"
#include "runtime/display/DisplayObject.h"

namespace rt {

// Display objects for the non-clip symbol kinds (clips are built by MovieClip from their Timeline).
DisplayObjectPtr buildImage(const ImageSymbol& s);
DisplayObjectPtr buildShape(const ShapeSymbol& s);
DisplayObjectPtr buildText(const TextSymbol& s);

}  // namespace rt
