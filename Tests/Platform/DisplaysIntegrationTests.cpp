/*
 * Lists the displays of real Xvfb servers and checks how each one is identified and named. Tests
 * write or clear an output's EDID on the running server and then query it through a new Displays,
 * so every list reflects the server's state at that point. Twin monitors, unreachable servers and
 * a session without DISPLAY are covered as well.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Capture/Screen/Displays.h"
#include "Support/X11/XvfbServer.h"

namespace {

using Platform::Displays;

TEST(DisplaysOnXvfb, ListsTheScreenByItsOutputNameUntilItHasAnEdid) {
  TestSupport::XvfbServer server(1920, 1080);
  ASSERT_EQ(server.failure(), "");
  const std::vector<Displays::Display> plain = Displays(server.display()).online();
  ASSERT_EQ(plain.size(), 1u);
  EXPECT_EQ(plain[0].uuid, "screen");
  EXPECT_EQ(plain[0].name, "Display 1 (1920 \u00D7 1080)");
  EXPECT_EQ(plain[0].width, 1920);
  EXPECT_EQ(plain[0].height, 1080);
  EXPECT_NE(plain[0].id, 0u);

  std::vector<std::uint8_t> edid(128);
  // The bytes wrap at 256 and lack the fixed header of a real EDID, so the identity has to come
  // from hashing them, not from reading their fields.
  for (std::size_t i = 0; i < edid.size(); ++i) edid[i] = static_cast<std::uint8_t>(i * 7);
  ASSERT_EQ(server.setEDID("screen", edid), "");
  const std::vector<Displays::Display> identified = Displays(server.display()).online();
  ASSERT_EQ(identified.size(), 1u);
  EXPECT_EQ(identified[0].uuid, Displays::uuidOfEDID(edid));
  // The EDID changes the identity but not the name, which still follows the output and its size.
  EXPECT_EQ(identified[0].name, plain[0].name);

  // Clearing the EDID makes the output's name the identity again.
  ASSERT_EQ(server.setEDID("screen", {}), "");
  EXPECT_EQ(Displays(server.display()).online().at(0).uuid, "screen");
}

TEST(DisplaysOnXvfb, ListsTwoIdenticalMonitorsApart) {
  TestSupport::XvfbServer server(1280, 720, 2);
  ASSERT_EQ(server.failure(), "");
  std::vector<std::uint8_t> edid(128);
  for (std::size_t i = 0; i < edid.size(); ++i) edid[i] = static_cast<std::uint8_t>(i * 3);
  // The last argument picks the X screen. Both get the same bytes, so the hash alone no longer
  // tells them apart.
  ASSERT_EQ(server.setEDID("screen", edid, 0), "");
  ASSERT_EQ(server.setEDID("screen", edid, 1), "");
  const std::string hash = Displays::uuidOfEDID(edid).value();
  const std::vector<Displays::Display> twins = Displays(server.display()).online();
  ASSERT_EQ(twins.size(), 2u);
  // Shared hashes are followed by the connector, which has a "1:" prefix on the second screen
  // because both outputs are called "screen".
  EXPECT_EQ(twins[0].uuid, hash + "/screen");
  EXPECT_EQ(twins[1].uuid, hash + "/1:screen");
  EXPECT_EQ(twins[1].name, "Display 2 (1280 \u00D7 720)");
  EXPECT_EQ(Displays::find(twins, twins[1].uuid), &twins[1]);
  // A source saved while the monitor had no twin still finds one of them.
  EXPECT_EQ(Displays::find(twins, hash), &twins[0]);

  // With the twin's EDID gone, the other is the single monitor of its kind again.
  ASSERT_EQ(server.setEDID("screen", {}, 0), "");
  const std::vector<Displays::Display> single = Displays(server.display()).online();
  ASSERT_EQ(single.size(), 2u);
  EXPECT_EQ(single[0].uuid, "screen");
  EXPECT_EQ(single[1].uuid, hash);
  // The stored identity still ends in "/1:screen", but the monitor now goes by the bare hash, so
  // it is found through the part before the slash.
  EXPECT_EQ(Displays::find(single, twins[1].uuid), &single[1]);
}

TEST(DisplaysOnXvfb, HasNoneWithoutAServer) {
  const auto started = std::chrono::steady_clock::now();
  EXPECT_TRUE(Displays(":4711").online().empty());
  EXPECT_TRUE(Displays("not a display").online().empty());
  // Both failures together must take under two seconds, so an unreachable server may not stall the
  // caller.
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(2));
}

TEST(DisplaysOnXvfb, HasNoneInASessionWithoutADisplay) {
  TestSupport::XvfbServer server;
  ASSERT_EQ(server.failure(), "");
  std::optional<std::string> previous;
  // Copied into a string, because setenv may invalidate the pointer that getenv returned.
  if (const char* display = std::getenv("DISPLAY")) previous = display;
  setenv("DISPLAY", server.display().c_str(), 1);
  EXPECT_EQ(Displays().online().size(), 1u);
  unsetenv("DISPLAY");
  EXPECT_TRUE(Displays().online().empty());
  // DISPLAY belongs to the whole process, so later tests would see the change. The checks above
  // are EXPECTs, which do not return early, so this line is reached even when they fail.
  if (previous) setenv("DISPLAY", previous->c_str(), 1);
}

}  // namespace
