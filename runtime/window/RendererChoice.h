#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace rt {

// How a window's frames reach the screen: composed on the GPU (SdlCompositor), or drawn on the CPU with
// cairo and shown as one picture. Auto takes the GPU unless its OpenGL draws in software, where the CPU
// path is the faster one: cairo draws each raster once, and a software OpenGL would sample every texture
// again for every frame and still copy the result out.
enum class RendererChoice { Auto, Gpu, Cpu };

// "auto", "gpu" or "cpu" (as --renderer takes them); nothing for anything else.
std::optional<RendererChoice> parseRendererChoice(std::string_view text);

// Does this GL_RENDERER text name a rasteriser that runs on the CPU (Mesa's llvmpipe, softpipe and
// swrast, SwiftShader, Apple's and Microsoft's software renderers)? Case is ignored.
bool isSoftwareGl(std::string_view glRenderer);

// What a window does with the renderer it could make, and why, in words for the log.
struct RendererDecision {
  bool gpu = false;
  std::string why;
};

// `glRenderer` is the accelerated renderer's GL_RENDERER text, or nothing when none could be made
// (`unavailable` then says why); a forced choice of the GPU without one falls back to the CPU.
RendererDecision decideRenderer(RendererChoice asked, const std::optional<std::string>& glRenderer,
                                const std::string& unavailable = {});

}  // namespace rt
