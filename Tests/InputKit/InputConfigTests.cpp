/*
 * Checks the plain values that describe an input: the name and device identifier drawn from a
 * configuration, equality and hashing, sound channel choices, what a file does at its end, page
 * sizes and user agents, and JSON forms. The larger tests are tables whose rows pair a value with
 * its expected answers, and a trace names the failing row. No input is made here and no state is
 * shared, so the tests can run in any order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "InputKit/Contract/InputConfig.h"
#include "InputKit/Contract/InputRole.h"
#include "InputKit/Contract/PageDevice.h"
#include "Support/Decoding.h"
#include "Support/Hashing.h"

namespace {

using namespace InputKit;
using Platform::Url;
using TestSupport::hashOf;

struct Named {
  InputConfig config;
  std::string name;
  // Empty for pictures, files, decks and web pages. Cameras and sound devices give their
  // identifier bare, while NDI, application sound and screens put a prefix before it, such as
  // "screen:2" for screen "2".
  std::optional<std::string> deviceID;
};

// A file's name is the last part of its path with percent escapes decoded, so
// "Welcome%20Slide.png" reads "Welcome Slide.png". A deck of pictures takes the folder of its
// first picture, "Sunday", even when the second lies elsewhere, and "Pages" when it has none. A
// web page takes its host without port or user and leaves it encoded; "about:blank" has no host
// and is shown whole.
TEST(InputConfig, NameAndDeviceOfEveryCase) {
  const std::vector<Named> cases{
      {CameraConfig{"0x1400000046d0825", "Logitech C920"}, "Logitech C920", "0x1400000046d0825"},
      {SoundDeviceConfig{"usb-audio-1", "Desk", SoundChannels::pair(1)}, "Desk", "usb-audio-1"},
      {InputConfig::image(Url("file:///home/anna/Pictures/Welcome%20Slide.png")),
       "Welcome Slide.png", std::nullopt},
      {FileConfig{Url("file:///home/anna/Videos/Intro.mov"), FileConfig::AtEnd::loop}, "Intro.mov",
       std::nullopt},
      {PagesConfig::pdf(Url("file:///home/anna/Notices.pdf")), "Notices.pdf", std::nullopt},
      {PagesConfig::pictures({}), "Pages", std::nullopt},
      {PagesConfig::pictures(
           {Url("file:///home/anna/Sunday/one.png"), Url("file:///home/anna/Other/two.png")}),
       "Sunday", std::nullopt},
      {WebPageConfig(Url("https://example.org:8443/live/index.html?x=1"), PageDevice::computer),
       "example.org", std::nullopt},
      {WebPageConfig(Url("https://anna@xn--bcher-kva.example/"), PageDevice::phone),
       "xn--bcher-kva.example", std::nullopt},
      {WebPageConfig(Url("https://caf%C3%A9.example/menu"), PageDevice::computer),
       "caf%C3%A9.example", std::nullopt},
      {WebPageConfig(Url("about:blank"), PageDevice::computer), "about:blank", std::nullopt},
      {NDIConfig{"HALL-PC (Cam 1)"}, "HALL-PC (Cam 1)", "ndi:HALL-PC (Cam 1)"},
      {AppSoundConfig{"org.videolan.vlc", "VLC", true}, "VLC", "app:org.videolan.vlc"},
      {ScreenConfig{"2", "Built-in Display"}, "Built-in Display", "screen:2"},
  };
  for (const Named& named : cases) {
    SCOPED_TRACE(named.name);
    EXPECT_EQ(named.config.name(), named.name);
    EXPECT_EQ(named.config.deviceID(), named.deviceID);
    // Holds the shortcut to what kind() answers in each row, so it may be true for the sound
    // device alone.
    EXPECT_EQ(named.config.isSoundDevice(), named.config.kind() == InputConfig::Case::soundDevice);
  }
}

// Pins the camera to alternative 0 and the screen to number 8, so a case inserted between them or
// moved fails here instead of silently shifting the numbers.
TEST(InputConfig, CasesAreInTheirOrder) {
  EXPECT_EQ(InputConfig(ScreenConfig{"1", "A"}).kind(), InputConfig::Case::screen);
  EXPECT_EQ(static_cast<int>(InputConfig(ScreenConfig{"1", "A"}).kind()), 8);
  EXPECT_EQ(InputConfig(CameraConfig{"c", "C"}).value.index(), 0u);
  EXPECT_EQ(InputConfig::image(Url("file:///a.png")).kind(), InputConfig::Case::image);
}

TEST(InputConfig, EqualityAndHashFollowEveryField) {
  const Url intro("file:///home/anna/Intro.mov");
  struct Pair {
    const char* what;
    InputConfig a;
    InputConfig b;
    bool equal;
  };
  // Unequal rows mostly differ in one respect, to show that it counts. Both web pages measure 820
  // by 1180, so only the missing user agent parts them, although device() answers tablet for
  // either.
  const std::vector<Pair> pairs{
      {"hold and loop of one file", FileConfig{intro, FileConfig::AtEnd::hold},
       FileConfig{intro, FileConfig::AtEnd::loop}, false},
      {"the same file twice", FileConfig{intro, FileConfig::AtEnd::hold},
       FileConfig{intro, FileConfig::AtEnd::hold}, true},
      {"pair 1 and mono 1", SoundDeviceConfig{"d", "Desk", SoundChannels::pair(1)},
       SoundDeviceConfig{"d", "Desk", SoundChannels::mono(1)}, false},
      {"a picture and a one-page PDF of one address", InputConfig::image(intro),
       PagesConfig::pdf(intro), false},
      {"pictures in another order",
       PagesConfig::pictures({Url("file:///a.png"), Url("file:///b.png")}),
       PagesConfig::pictures({Url("file:///b.png"), Url("file:///a.png")}), false},
      {"a camera renamed", CameraConfig{"c", "Cam"}, CameraConfig{"c", "Cam 2"}, false},
      {"a web page with and without its user agent",
       WebPageConfig(Url("https://a.example/"), 820, 1180, std::nullopt),
       WebPageConfig(Url("https://a.example/"), PageDevice::tablet), false},
      {"an app heard here or not", AppSoundConfig{"b", "App", true},
       AppSoundConfig{"b", "App", false}, false},
  };
  for (const Pair& pair : pairs) {
    SCOPED_TRACE(pair.what);
    EXPECT_EQ(pair.a == pair.b, pair.equal);
    if (pair.equal) {
      EXPECT_EQ(hashOf(pair.a), hashOf(pair.b));
    } else {
      // Hashing in general allows unequal values to collide, so this holds for these fixed pairs
      // only; a new hash function could fail it by chance and still be correct.
      EXPECT_NE(hashOf(pair.a), hashOf(pair.b));
    }
  }
}

struct ChannelCase {
  int channels;
  SoundChannels standard;
  std::vector<SoundChannels> all;
};

// Pairs start on odd channels and come first, then each channel alone, so an odd last channel is
// offered only as mono: 5 channels give 2 pairs and 5 monos. Zero and negative counts are treated
// as one channel, which keeps the list from ever being empty here.
TEST(SoundChannels, StandardAndAllChoices) {
  using S = SoundChannels;
  const std::vector<ChannelCase> cases{
      {0, S::mono(1), {S::mono(1)}},
      {1, S::mono(1), {S::mono(1)}},
      {2, S::pair(1), {S::pair(1), S::mono(1), S::mono(2)}},
      {3, S::pair(1), {S::pair(1), S::mono(1), S::mono(2), S::mono(3)}},
      {4, S::pair(1), {S::pair(1), S::pair(3), S::mono(1), S::mono(2), S::mono(3), S::mono(4)}},
      {5,
       S::pair(1),
       {S::pair(1), S::pair(3), S::mono(1), S::mono(2), S::mono(3), S::mono(4), S::mono(5)}},
      {-3, S::mono(1), {S::mono(1)}},
  };
  for (const ChannelCase& c : cases) {
    SCOPED_TRACE(c.channels);
    EXPECT_EQ(S::standard(c.channels), c.standard);
    EXPECT_EQ(S::all(c.channels), c.all);
  }
  const auto sixteen = S::all(16);
  // 16 channels give 8 pairs and 16 monos, 24 in all. The pairs fill indices 0 to 7, the last
  // starting at channel 15, and the monos begin at index 8.
  ASSERT_EQ(sixteen.size(), 24u);
  EXPECT_EQ(sixteen[7], S::pair(15));
  EXPECT_EQ(sixteen[8], S::mono(1));
  EXPECT_EQ(sixteen.back(), S::mono(16));
  EXPECT_EQ(S::standard(16), S::pair(1));
}

TEST(SoundChannels, Words) {
  EXPECT_EQ(SoundChannels::pair(1).words(), "channels 1 and 2");
  EXPECT_EQ(SoundChannels::pair(3).words(), "channels 3 and 4");
  EXPECT_EQ(SoundChannels::mono(2).words(), "channel 2");
  // The second channel is the first plus one, which no longer fits an int here, so the sum has to
  // be made in a wider type.
  EXPECT_EQ(SoundChannels::pair(std::numeric_limits<int>::max()).words(),
            "channels 2147483647 and 2147483648");
  // Both hold the number 1, so the hash must also take in whether it is a pair.
  EXPECT_NE(hashOf(SoundChannels::pair(1)), hashOf(SoundChannels::mono(1)));
}

// With true as the second argument, 60 is the longest length that still loops and 60.5 holds; with
// false even 600 loops. NaN compares false with everything, so holding it needs a condition of the
// form "loop if at most 60"; "hold if more than 60" would loop it.
TEST(FileConfig, StandardAtEnd) {
  using AtEnd = FileConfig::AtEnd;
  EXPECT_EQ(FileConfig::standardAtEnd(60, true), AtEnd::loop);
  EXPECT_EQ(FileConfig::standardAtEnd(60.5, true), AtEnd::hold);
  EXPECT_EQ(FileConfig::standardAtEnd(600, false), AtEnd::loop);
  EXPECT_EQ(FileConfig::standardAtEnd(std::nan(""), true), AtEnd::hold);
  EXPECT_EQ(FileConfig::standardAtEnd(std::nan(""), false), AtEnd::loop);
  EXPECT_EQ(FileConfig::standardAtEnd(std::numeric_limits<double>::infinity(), true), AtEnd::hold);
}

TEST(PageDevice, ValuesOfEachDevice) {
  ASSERT_EQ(allPageDevices.size(), 3u);
  EXPECT_EQ(allPageDevices[0], PageDevice::computer);
  EXPECT_EQ(allPageDevices[1], PageDevice::tablet);
  EXPECT_EQ(allPageDevices[2], PageDevice::phone);
  EXPECT_EQ(title(PageDevice::computer), "Computer");
  EXPECT_EQ(title(PageDevice::tablet), "Tablet");
  EXPECT_EQ(title(PageDevice::phone), "Phone");
  EXPECT_EQ(size(PageDevice::computer), (PageSize{1280, 720}));
  EXPECT_EQ(size(PageDevice::tablet), (PageSize{820, 1180}));
  EXPECT_EQ(size(PageDevice::phone), (PageSize{390, 844}));
  EXPECT_EQ(userAgent(PageDevice::computer), std::nullopt);
  EXPECT_EQ(userAgent(PageDevice::tablet),
            "Mozilla/5.0 (iPad; CPU OS 18_0 like Mac OS X) AppleWebKit/605.1.15 (KHTML, like "
            "Gecko) Version/18.0 Mobile/15E148 Safari/604.1");
  EXPECT_EQ(userAgent(PageDevice::phone),
            "Mozilla/5.0 (iPhone; CPU iPhone OS 18_0 like Mac OS X) AppleWebKit/605.1.15 (KHTML, "
            "like Gecko) Version/18.0 Mobile/15E148 Safari/604.1");
  for (const PageDevice device : allPageDevices) {
    EXPECT_EQ(pageDeviceFromRawValue(rawValue(device)), device);
  }
  // Raw values are matched by case, so the title "Tablet" does not stand for the raw value
  // "tablet", and unknown text gives nothing instead of a default.
  EXPECT_EQ(pageDeviceFromRawValue("Tablet"), std::nullopt);
  EXPECT_EQ(pageDeviceFromRawValue(""), std::nullopt);
}

// The device is found from the exact size alone: 390 by 844 is a phone even with a custom user
// agent. A size that matches none, such as a tablet's turned to 1180 by 820, or 1920 by 1080,
// counts as a computer.
TEST(WebPageConfig, DeviceBothWays) {
  const Url page("https://example.org/");
  EXPECT_EQ(WebPageConfig(page, 820, 1180, std::nullopt).device(), PageDevice::tablet);
  EXPECT_EQ(WebPageConfig(page, 1180, 820, std::nullopt).device(), PageDevice::computer);
  EXPECT_EQ(WebPageConfig(page, 390, 844, "Custom/1.0").device(), PageDevice::phone);
  EXPECT_EQ(WebPageConfig(page, 1920, 1080, std::nullopt).device(), PageDevice::computer);
  for (const PageDevice device : allPageDevices) {
    const WebPageConfig config(page, device);
    EXPECT_EQ(config.device(), device);
    EXPECT_EQ(config.width, size(device).width);
    EXPECT_EQ(config.height, size(device).height);
    EXPECT_EQ(config.userAgent, userAgent(device));
  }
}

TEST(StoredForms, RoleAndPageDeviceAreTheirRawValues) {
  using StreamBase::DecodingError;
  using TestSupport::refusesToDecode;
  EXPECT_EQ(StreamBase::encodeJsonText(InputRole::switcher), "\"switcher\"");
  EXPECT_EQ(StreamBase::decodeJson<InputRole>("\"camera\""), InputRole::camera);
  EXPECT_EQ(StreamBase::decodeJson<InputRole>("\"switcher\""), InputRole::switcher);
  EXPECT_EQ(StreamBase::encodeJsonText(PageDevice::tablet), "\"tablet\"");
  EXPECT_EQ(StreamBase::decodeJson<PageDevice>("\"phone\""), PageDevice::phone);
  for (const char* text : {"\"Camera\"", "\"SWITCHER\"", "\"\""}) {
    EXPECT_TRUE(refusesToDecode<InputRole>(text, DecodingError::Kind::dataCorrupted)) << text;
  }
  // JSON of the wrong type is a type mismatch, while a string that names no known value is
  // corrupted data; callers can tell the two refusals apart.
  EXPECT_TRUE(refusesToDecode<InputRole>("1", DecodingError::Kind::typeMismatch));
  EXPECT_TRUE(refusesToDecode<PageDevice>("\"watch\"", DecodingError::Kind::dataCorrupted));
  EXPECT_TRUE(refusesToDecode<PageDevice>("\"Tablet\"", DecodingError::Kind::dataCorrupted));
}

}  // namespace
