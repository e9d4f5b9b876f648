// Which renderer the window asks for: OpenGL strings that name a CPU rasterizer, and the values
// of the variable that overrides the choice.
#include "backends/sdl/renderer_choice.h"

#include <gtest/gtest.h>

namespace lw::testing {
namespace {

TEST(RendererChoice, TellsACpuRasterizerFromAGpu) {
  const struct {
    const char* glRenderer;
    bool software;
  } cases[] = {
      {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
      {"softpipe", true},
      {"Mesa DRI swrast", true},
      {"Software Rasterizer", true},
      {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-18-amd64)", false},  // LLVM, but a GPU
      {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
      {"NVIDIA GeForce GTX 1060/PCIe/SSE2", false},
      {"", false},  // not an OpenGL renderer at all
  };
  for (const auto& c : cases) EXPECT_EQ(sdl::IsSoftwareRasterizer(c.glRenderer), c.software) << c.glRenderer;
}

TEST(RendererChoice, ReadsTheOverride) {
  const struct {
    const char* text;
    bool known;
    sdl::RendererChoice choice;
  } cases[] = {
      {nullptr, true, sdl::RendererChoice::Auto},        {"", true, sdl::RendererChoice::Auto},
      {"auto", true, sdl::RendererChoice::Auto},         {"software", true, sdl::RendererChoice::Software},
      {"Software", true, sdl::RendererChoice::Software}, {"gpu", true, sdl::RendererChoice::Gpu},
      {"opengl", false, sdl::RendererChoice::Gpu},  // unknown: left as it was
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text ? c.text : "(unset)");
    // Starts from a choice that no case expects after a failure, so that an untouched value shows.
    sdl::RendererChoice choice = sdl::RendererChoice::Gpu;
    EXPECT_EQ(sdl::ParseRendererChoice(c.text, choice), c.known);
    EXPECT_EQ(choice, c.choice);
  }
}

}  // namespace
}  // namespace lw::testing
