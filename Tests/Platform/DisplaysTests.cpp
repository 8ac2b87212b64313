#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Platform/Capture/Screen/Displays.h"

namespace {

using Platform::Displays;

TEST(Displays, NamesBuiltInPanelsAndNumbersTheOthers) {
  EXPECT_EQ(Displays::nameOf("eDP-1", 0, 2560, 1600), "Built-in display (2560 \u00D7 1600)");
  EXPECT_EQ(Displays::nameOf("LVDS1", 0, 1366, 768), "Built-in display (1366 \u00D7 768)");
  EXPECT_EQ(Displays::nameOf("DSI-1", 0, 800, 1280), "Built-in display (800 \u00D7 1280)");
  EXPECT_EQ(Displays::nameOf("HDMI-1", 1, 1920, 1080), "Display 1 (1920 \u00D7 1080)");
  EXPECT_EQ(Displays::nameOf("screen", 2, 3840, 2160), "Display 2 (3840 \u00D7 2160)");
  EXPECT_EQ(Displays::nameOf("edp-1", 3, 640, 480), "Display 3 (640 \u00D7 480)");
}

TEST(Displays, TakesTheUuidFromTheEdidsHash) {
  // SHA-256("abc") = ba7816bf 8f01cfea 414140de 5dae2223 b00361a3 …
  const std::vector<std::uint8_t> abc{'a', 'b', 'c'};
  EXPECT_EQ(Displays::uuidOfEDID(abc), "BA7816BF-8F01-CFEA-4141-40DE5DAE2223");
  EXPECT_EQ(Displays::uuidOfEDID({}), std::nullopt);
  std::vector<std::uint8_t> edid(256, 0);
  edid[255] = 1;
  EXPECT_NE(Displays::uuidOfEDID(edid), Displays::uuidOfEDID(std::vector<std::uint8_t>(256, 0)));
}

}  // namespace
