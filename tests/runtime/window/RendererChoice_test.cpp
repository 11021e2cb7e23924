/*
 * Checks how the choice between GPU and CPU drawing is made: flag text is parsed into a choice, a
 * GL renderer name is judged software or hardware, and choice and name together give a decision
 * that carries its reason. The decisions are a table run through one parameterised test, so a new
 * case needs only a new row.
 */
#include "runtime/window/RendererChoice.h"

#include <gtest/gtest.h>

using namespace rt;

// Matching is case-sensitive: "gpu" parses while "GPU" gives no choice.
TEST(RendererChoice, ParsesTheFlagsValues) {
  EXPECT_EQ(parseRendererChoice("auto"), RendererChoice::Auto);
  EXPECT_EQ(parseRendererChoice("gpu"), RendererChoice::Gpu);
  EXPECT_EQ(parseRendererChoice("cpu"), RendererChoice::Cpu);
  EXPECT_EQ(parseRendererChoice("GPU"), std::nullopt);
  EXPECT_EQ(parseRendererChoice(""), std::nullopt);
}

TEST(RendererChoice, RecognisesSoftwareGlRenderers) {
  for (const char* software : {"llvmpipe (LLVM 15.0.6, 256 bits)", "softpipe", "Mesa X11 swrast",
                               "Google SwiftShader", "Apple Software Renderer", "Software Rasterizer",
                               "Microsoft Basic Render Driver", "LLVMPIPE"})
    EXPECT_TRUE(isSoftwareGl(software)) << software;
  // A name that matches no software renderer counts as hardware, even "unknown".
  for (const char* hardware : {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", "AMD Radeon RX 6600 (radeonsi, navi23)",
                               "NVIDIA GeForce GTX 1080/PCIe/SSE2", "Apple M1", "Mali-G78", "unknown", ""})
    EXPECT_FALSE(isSoftwareGl(hardware)) << hardware;
}

struct DecisionCase {
  const char* name;
  RendererChoice asked;
  std::optional<std::string> gl;
  bool gpu;
  const char* saying;  // what the reason must mention
};

class RendererDecides : public ::testing::TestWithParam<DecisionCase> {};

TEST_P(RendererDecides, ThePathAndSaysWhy) {
  const DecisionCase& c = GetParam();
  // The same fallback reason goes into each case; the rows without a renderer expect it back in
  // d.why.
  RendererDecision d = decideRenderer(c.asked, c.gl, "no GL driver");
  EXPECT_EQ(d.gpu, c.gpu);
  EXPECT_NE(d.why.find(c.saying), std::string::npos) << d.why;
}

// Forcing the GPU overrides the software check, so llvmpipe gives gpu true, but it cannot make up
// for a missing renderer.
const DecisionCase kDecisions[] = {
    {"AutoTakesHardwareGl", RendererChoice::Auto, "Mesa Intel(R) UHD Graphics 620", true, "UHD Graphics 620"},
    {"AutoLeavesSoftwareGlForTheCpu", RendererChoice::Auto, "llvmpipe (LLVM 15.0.6, 256 bits)", false,
     "llvmpipe"},
    {"AutoWithoutGlTakesTheCpu", RendererChoice::Auto, std::nullopt, false, "no GL driver"},
    {"GpuForcedOnSoftwareGl", RendererChoice::Gpu, "llvmpipe (LLVM 15.0.6, 256 bits)", true, "--renderer gpu"},
    {"GpuForcedWithoutGlFallsBackToTheCpu", RendererChoice::Gpu, std::nullopt, false, "no GL driver"},
    {"CpuForcedOnHardwareGl", RendererChoice::Cpu, "AMD Radeon RX 6600", false, "--renderer cpu"},
};

// GoogleTest needs these names unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Cases, RendererDecides, ::testing::ValuesIn(kDecisions),
                         [](const ::testing::TestParamInfo<DecisionCase>& info) { return std::string(info.param.name); });
