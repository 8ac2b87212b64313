#include <gtest/gtest.h>

#include "InputKit/Adapters/Graphics/InterfaceFonts.h"

namespace {

// umockdev's preload library, which these tests run under, is not safe for files opened on
// several threads at once: while the studio's graphics load the interface fonts through
// fontconfig on their own threads, just after the studio opens, a device listing on the test's
// thread now and then misses a device of the testbed (the plugged devices' tests failed in 2
// runs of 100 beside a loaded machine's other tests). The fonts are loaded once a program, so
// loading them before any test leaves the listings alone.
class InterfaceFontsFirst : public testing::Environment {
 public:
  void SetUp() override {
    InputKit::InterfaceFonts::regular();
    InputKit::InterfaceFonts::bold();
  }
};

[[maybe_unused]] const testing::Environment* const fontsFirst =
    testing::AddGlobalTestEnvironment(new InterfaceFontsFirst);

}  // namespace
