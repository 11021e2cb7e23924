#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace rt {

// Which addresses a video stream may open: http: and https: URLs as they are, and paths of files inside
// the assets folder (relative to it; "swfs/video" also finds "swfs/video.mp4"). Anything else (another
// scheme, a path leaving the folder, a missing file) gives nullopt with the reason in `error`.
std::optional<std::string> resolveVideoAddress(const std::string& address, const std::filesystem::path& assetsRoot,
                                               std::string& error);

}  // namespace rt
