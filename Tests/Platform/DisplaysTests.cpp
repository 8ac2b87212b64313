/*
 * Checks the naming and identity rules for displays without an X server. An EDID is hashed into a
 * UUID, the connector is added where monitors share that hash, and a stored identity is then
 * looked up in a list of displays. The tests follow that order, ending with lookups after monitors
 * were plugged, unplugged or moved.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Capture/Screen/Displays.h"

namespace {

using Platform::Displays;

TEST(Displays, NamesBuiltInPanelsAndNumbersTheOthers) {
  // The number goes unused for a built-in panel, which is recognised by how its connector name
  // begins.
  EXPECT_EQ(Displays::nameOf("eDP-1", 0, 2560, 1600), "Built-in display (2560 \u00D7 1600)");
  EXPECT_EQ(Displays::nameOf("LVDS1", 0, 1366, 768), "Built-in display (1366 \u00D7 768)");
  EXPECT_EQ(Displays::nameOf("DSI-1", 0, 800, 1280), "Built-in display (800 \u00D7 1280)");
  EXPECT_EQ(Displays::nameOf("HDMI-1", 1, 1920, 1080), "Display 1 (1920 \u00D7 1080)");
  EXPECT_EQ(Displays::nameOf("screen", 2, 3840, 2160), "Display 2 (3840 \u00D7 2160)");
  // The match is case-sensitive, so "edp-1" is numbered like an external display.
  EXPECT_EQ(Displays::nameOf("edp-1", 3, 640, 480), "Display 3 (640 \u00D7 480)");
}

TEST(Displays, TakesTheUuidFromTheEdidsHash) {
  // SHA-256("abc") = ba7816bf 8f01cfea 414140de 5dae2223 b00361a3 …
  const std::vector<std::uint8_t> abc{'a', 'b', 'c'};
  // The first 16 bytes of the hash become 32 upper-case hex digits, grouped 8-4-4-4-12. The rest
  // of the hash is left out.
  EXPECT_EQ(Displays::uuidOfEDID(abc), "BA7816BF-8F01-CFEA-4141-40DE5DAE2223");
  EXPECT_EQ(Displays::uuidOfEDID({}), std::nullopt);
  std::vector<std::uint8_t> edid(256, 0);
  // An EDID block is 128 bytes, so this changes the last byte of the second block. The identities
  // must differ, which shows that the hash covers extension blocks and not just the first.
  edid[255] = 1;
  EXPECT_NE(Displays::uuidOfEDID(edid), Displays::uuidOfEDID(std::vector<std::uint8_t>(256, 0)));
}

TEST(Displays, TellsTwinsApartByTheirConnectorOnly) {
  const std::string hash = "BA7816BF-8F01-CFEA-4141-40DE5DAE2223";
  struct Case {
    std::optional<std::string> edid;
    std::string connector;
    bool shared;
    std::string identity;
  };
  // Only a shared EDID needs the connector added. Without an EDID the connector is already the
  // whole identity, so sharing changes nothing.
  for (const Case& c : {Case{hash, "HDMI-1", false, hash}, Case{hash, "HDMI-1", true, hash + "/HDMI-1"},
                        Case{std::nullopt, "screen", false, "screen"},
                        Case{std::nullopt, "1:screen", true, "1:screen"}}) {
    EXPECT_EQ(Displays::identityOf(c.edid, c.connector, c.shared), c.identity) << c.identity;
  }
  EXPECT_EQ(Displays::connectorOf(0, "DP-2"), "DP-2");
  EXPECT_EQ(Displays::connectorOf(1, "DP-2"), "1:DP-2");
}

TEST(Displays, FindsAStoredDisplayThroughTwinsComingAndGoing) {
  const std::string hash = "BA7816BF-8F01-CFEA-4141-40DE5DAE2223";
  // Only the id and uuid are filled in: the lookup goes by uuid, and the id tells which display it
  // returned.
  const auto display = [](std::uint32_t id, std::string uuid) {
    Displays::Display made;
    made.id = id;
    made.uuid = std::move(uuid);
    return made;
  };
  const std::vector<Displays::Display> single{display(1, "eDP-1"), display(2, hash)};
  const std::vector<Displays::Display> twins{display(1, hash + "/HDMI-1"),
                                             display(2, hash + "/HDMI-2")};
  const std::vector<Displays::Display> plain{display(1, "screen"), display(2, "1:screen")};
  struct Case {
    const char* what;
    // A reference, so the lists must outlive the cases. They are locals declared ahead of the
    // loop.
    const std::vector<Displays::Display>& online;
    std::string stored;
    std::uint32_t found;  // 0: none
  };
  // An exact match comes first, then the hash before the slash. With twins online, hash +
  // "/HDMI-2" gives display 2 exactly, whereas hash + "/DP-1" matches no connector and falls back
  // to the first display with that hash, display 1. Plain connectors get no such fallback:
  // "2:screen" finds nothing although "screen" and "1:screen" are online.
  for (const Case& c : {
           Case{"the single monitor as stored", single, hash, 2},
           Case{"one twin, the other unplugged", single, hash + "/HDMI-2", 2},
           Case{"each twin by its connector", twins, hash + "/HDMI-2", 2},
           Case{"stored before the twin came: the first", twins, hash, 1},
           Case{"a twin moved to another connector: the first", twins, hash + "/DP-1", 1},
           Case{"another monitor", twins, "00000000-0000-0000-0000-000000000000", 0},
           Case{"a connector as stored", plain, "1:screen", 2},
           Case{"a connector never matches another's", plain, "2:screen", 0},
           Case{"a connector is no EDID part", twins, "HDMI-1", 0},
       }) {
    const Displays::Display* found = Displays::find(c.online, c.stored);
    // Zero can stand for no display because the lists above number theirs from 1.
    EXPECT_EQ(found == nullptr ? 0u : found->id, c.found) << c.what;
  }
}

}  // namespace
