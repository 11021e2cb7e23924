#include "runtime/window/GlProbe.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <thread>

#include "runtime/window/RendererChoice.h"

using namespace rt;

// What the child found comes back to the parent, a renderer's name or the reason there is none.
TEST(GlProbeInChild, BringsBackWhatTheChildFound) {
  GlProbeResult found = probeInChild([] { return GlProbeResult{"llvmpipe (LLVM 15.0.6, 256 bits)", {}}; });
  EXPECT_EQ(found.glRenderer, "llvmpipe (LLVM 15.0.6, 256 bits)");
  GlProbeResult none = probeInChild([] { return GlProbeResult{std::nullopt, "no OpenGL or OpenGL ES renderer"}; });
  EXPECT_EQ(none.glRenderer, std::nullopt);
  EXPECT_EQ(none.why, "no OpenGL or OpenGL ES renderer");
}

struct FailingProbe {
  const char* name;
  std::function<GlProbeResult()> probe;
  int timeoutMs;
  const char* saying;  // what the reason must mention
};

class GlProbeFailing : public ::testing::TestWithParam<FailingProbe> {};

// A child that dies, exits without an answer or hangs gives no renderer, and the window takes the CPU path.
TEST_P(GlProbeFailing, GivesNoRendererAndTheCpuPathIsTaken) {
  const FailingProbe& c = GetParam();
  GlProbeResult r = probeInChild(c.probe, c.timeoutMs);
  EXPECT_EQ(r.glRenderer, std::nullopt);
  EXPECT_NE(r.why.find(c.saying), std::string::npos) << r.why;
  RendererDecision d = decideRenderer(RendererChoice::Auto, r.glRenderer, r.why);
  EXPECT_FALSE(d.gpu);
  EXPECT_NE(d.why.find(r.why), std::string::npos) << d.why;
}

INSTANTIATE_TEST_SUITE_P(
    Children, GlProbeFailing,
    ::testing::Values(FailingProbe{"Aborts", [] { std::abort(); return GlProbeResult{}; }, kGlProbeTimeoutMs, "died"},
                      FailingProbe{"ExitsSilently", [] { _exit(3); return GlProbeResult{}; }, kGlProbeTimeoutMs,
                                   "status 3"},
                      FailingProbe{"Hangs",
                                   [] {
                                     std::this_thread::sleep_for(std::chrono::seconds(60));
                                     return GlProbeResult{"never", {}};
                                   },
                                   200, "did not answer"}),
    [](const ::testing::TestParamInfo<FailingProbe>& info) { return std::string(info.param.name); });
