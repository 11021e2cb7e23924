/*
 * Decides between the GPU and CPU paths from strings alone, without touching a window or a driver.
 * The parsed choice and the GL_RENDERER text meet in decideRenderer(), which asks isSoftwareGl()
 * only when the choice is left open.
 */
#include "runtime/window/RendererChoice.h"

#include <algorithm>
#include <cctype>

namespace rt {

namespace {

// Kept in lower case, since they are searched for in the lowered text: "Apple Software Renderer"
// matches through "software renderer".
constexpr std::string_view kSoftwareNames[] = {"llvmpipe", "softpipe", "swrast", "swiftshader",
                                               "software rasterizer", "software renderer", "microsoft basic render"};

std::string lower(std::string_view text) {
  std::string out(text);
  // The unsigned char matters: std::tolower is undefined for a negative char.
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
  return out;
}

}  // namespace

std::optional<RendererChoice> parseRendererChoice(std::string_view text) {
  if (text == "auto") return RendererChoice::Auto;
  if (text == "gpu") return RendererChoice::Gpu;
  if (text == "cpu") return RendererChoice::Cpu;
  return std::nullopt;
}

bool isSoftwareGl(std::string_view glRenderer) {
  std::string name = lower(glRenderer);
  return std::any_of(std::begin(kSoftwareNames), std::end(kSoftwareNames),
                     [&](std::string_view s) { return name.find(s) != std::string::npos; });
}

RendererDecision decideRenderer(RendererChoice asked, const std::optional<std::string>& glRenderer,
                                const std::string& unavailable) {
  // The order counts: the missing text is handled before it is dereferenced, and a forced GPU
  // comes before the software test, so it accepts even llvmpipe.
  if (asked == RendererChoice::Cpu) return {false, "--renderer cpu asks for it"};
  if (!glRenderer) return {false, "no accelerated renderer (" + unavailable + ")"};
  std::string gl = "OpenGL renderer \"" + *glRenderer + "\"";
  if (asked == RendererChoice::Gpu) return {true, "--renderer gpu asks for it (" + gl + ")"};
  if (isSoftwareGl(*glRenderer)) return {false, gl + " draws in software, where cairo's frame is faster"};
  return {true, gl + " is hardware"};
}

}  // namespace rt
