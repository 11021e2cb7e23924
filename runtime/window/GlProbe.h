#pragma once
#include <functional>
#include <optional>
#include <string>

namespace rt {

// What a look at the machine's OpenGL found: the accelerated renderer's GL_RENDERER text, or nothing
// (`why` then says why).
struct GlProbeResult {
  std::optional<std::string> glRenderer;
  std::string why;
};

constexpr int kGlProbeTimeoutMs = 5000;

// Runs `probe` in a child process and returns what it found there, so that the OpenGL driver it loads
// (Mesa's software rasteriser alone maps some 60 MB) never enters this process when the CPU path is taken.
// A child that cannot be started, crashes, exits without an answer or has not answered within `timeoutMs`
// (it is then killed) gives nothing, with the reason. Only while SDL video is not up in this process: the
// child would otherwise talk over this process's connection to the window system.
GlProbeResult probeInChild(const std::function<GlProbeResult()>& probe, int timeoutMs = kGlProbeTimeoutMs);

// Starts SDL video, opens a hidden, untitled OpenGL window of w x h with an accelerated SDL renderer and
// reads its GL_RENDERER, in this process; then closes what it opened.
GlProbeResult probeOpenGl(int width, int height, bool vsync);

}  // namespace rt
