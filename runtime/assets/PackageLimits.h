#pragma once
#include <cstddef>

namespace rt::limits {

// Caps on what a package may declare. Packages can come from the network, so every count and size a
// document gives is bounded before anything is built from it.
inline constexpr std::size_t kMaxDocumentBytes = 32u << 20;
inline constexpr std::size_t kMaxSymbols = 20000;
inline constexpr int kMaxFrames = 10000;
inline constexpr std::size_t kMaxLayers = 500;
inline constexpr std::size_t kMaxKeysPerLayer = 10000;
inline constexpr std::size_t kMaxLabels = 10000;
inline constexpr std::size_t kMaxActionFrames = 10000;
inline constexpr std::size_t kMaxActionsPerFrame = 32;
inline constexpr std::size_t kMaxShapeItems = 2000;
inline constexpr std::size_t kMaxPathPoints = 20000;
inline constexpr std::size_t kMaxSounds = 20000;
inline constexpr std::size_t kMaxNameLength = 256;
inline constexpr std::size_t kMaxPathLength = 1024;
inline constexpr std::size_t kMaxTextLength = 65536;
// Nesting of clip symbols inside each other, and objects one frame of a symbol may need alive at once.
inline constexpr int kMaxNesting = 32;
inline constexpr long kMaxInstancesPerFrame = 50000;

inline constexpr double kMaxCoordinate = 1e6;
inline constexpr double kMaxScale = 1000;
inline constexpr double kMaxRotation = 36000;
inline constexpr double kMaxImageSide = 16384;
inline constexpr double kMinFontSize = 1;
inline constexpr double kMaxFontSize = 2000;
inline constexpr double kMaxStrokeWidth = 1000;

}  // namespace rt::limits
