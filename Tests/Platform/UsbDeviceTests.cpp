#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <random>
#include <string>

#include "Platform/Hardware/UsbDevice.h"
#include "Platform/Hardware/VideoCaptureNodes.h"

namespace {

using Platform::usbHexID;
using Platform::usbLocation;
using Platform::usbSerial;

TEST(UsbDevice, ReadsIdsAsSysfsWritesThem) {
  const struct {
    std::string text;
    std::optional<int> id;
  } cases[] = {
      {"0fd9", 0x0fd9},       {"FFFF", 0xffff},        {"1", 1},
      {"", std::nullopt},     {"10000", std::nullopt}, {"0x12", std::nullopt},
      {"12g4", std::nullopt}, {" 12", std::nullopt},   {"-1", std::nullopt},
      {"12\n", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(usbHexID(c.text), c.id) << c.text;
}

TEST(UsbDevice, KeepsOnlySerialsAPersonCouldRead) {
  EXPECT_EQ(usbSerial("0004560D4B000"), "0004560D4B000");
  EXPECT_EQ(usbSerial("S\xC3\xA9rie 7"), "S\xC3\xA9rie 7");
  for (const std::string& odd :
       {std::string(), std::string("AB\0CD", 5), std::string("\x01\x02"), std::string("AB\x7F"),
        std::string("\xFF\xFE"), std::string("\xC3"), std::string("\xC0\xAF"),
        std::string("\xED\xA0\x80"), std::string(256, 'A')}) {
    EXPECT_EQ(usbSerial(odd), std::nullopt) << odd;
  }
  EXPECT_EQ(usbSerial(std::string(255, 'A')), std::string(255, 'A'));
}

TEST(UsbDevice, PutsTheBusAndEachPortIntoTheLocation) {
  const struct {
    std::string busnum;
    std::string devpath;
    std::optional<std::uint32_t> location;
  } cases[] = {
      {"1", "2", 0x01200000},
      {"3", "2.4.1", 0x03241000},
      {"255", "15.15.15.15.15.15", 0xFFFFFFFF},
      {"1", "0", 0x01000000},
      {"2", "1.2.3.4.5.6.7", std::nullopt},  // deeper than 6 levels
      {"1", "16", std::nullopt},             // a port above 15
      {"256", "1", std::nullopt},
      {"", "1", std::nullopt},
      {"x", "1", std::nullopt},
      {"1", "", std::nullopt},
      {"1", "1..2", std::nullopt},
      {"1", "1.", std::nullopt},
      {"1", "a.2", std::nullopt},
      {"-1", "1", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(usbLocation(c.busnum, c.devpath), c.location) << c.busnum << " " << c.devpath;
  }
}

// Attribute texts come from devices; random bytes must never read past them or crash.
TEST(UsbDevice, ReadsRandomAttributeBytesSafely) {
  std::mt19937 random(23);
  std::uniform_int_distribution<int> length(0, 24);
  std::uniform_int_distribution<int> byte(0, 255);
  std::uniform_int_distribution<int> pick(0, 5);
  const char alphabet[] = "0123456789.";
  for (int round = 0; round < 10000; ++round) {
    std::string text(static_cast<std::size_t>(length(random)), '\0');
    for (char& c : text) {
      c = pick(random) == 0 ? static_cast<char>(byte(random))
                            : alphabet[static_cast<std::size_t>(byte(random)) % 11];
    }
    const std::optional<int> id = usbHexID(text);
    if (id) {
      EXPECT_LE(*id, 0xFFFF);
    }
    if (const auto serial = usbSerial(text)) {
      EXPECT_EQ(*serial, text);
    }
    (void)usbLocation(text.substr(0, text.size() / 3), text.substr(text.size() / 3));
  }
}

TEST(VideoCaptureNodes, NamesNodesByIdOnlyWhenTheirDeviceHasASerial) {
  const std::string both =
      "/dev/v4l/by-id/usb-Elgato_Cam_Link_4K_0004560D4B000-video-index0 "
      "/dev/v4l/by-path/pci-0000:00:14.0-usb-0:2:1.0-video-index0";
  const std::string pathOnly = "/dev/v4l/by-path/pci-0000:00:14.0-usb-0:3:1.0-video-index0";
  using Platform::VideoCaptureNodes;
  EXPECT_EQ(VideoCaptureNodes::stableID(both, true, "video0"),
            "usb-Elgato_Cam_Link_4K_0004560D4B000-video-index0");
  EXPECT_EQ(VideoCaptureNodes::stableID(both, false, "video0"),
            "pci-0000:00:14.0-usb-0:2:1.0-video-index0");
  EXPECT_EQ(VideoCaptureNodes::stableID(pathOnly, true, "video2"),
            "pci-0000:00:14.0-usb-0:3:1.0-video-index0");
  EXPECT_EQ(VideoCaptureNodes::stableID("", true, "video4"), "video4");
  EXPECT_EQ(VideoCaptureNodes::stableID("/dev/v4l/by-id/ /dev/v4l/by-path/", true, "video5"),
            "video5");
  EXPECT_EQ(VideoCaptureNodes::stableID("  /dev/v4l/by-path/a  ", false, "video6"), "a");
}

}  // namespace
