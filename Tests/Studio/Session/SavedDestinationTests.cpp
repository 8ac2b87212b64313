/*
 * Checks how a saved destination turns its kind, name and address into texts and into a service to
 * stream to. One table covers the kinds with their stored texts and default names, the other the
 * services built from a preset or from a typed address.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "OutputKit/Service/StreamService.h"
#include "Studio/Session/SavedDestination.h"

namespace {

using OutputKit::OutputSize;
using OutputKit::StreamService;
using Studio::SavedDestination;
using Kind = SavedDestination::Kind;

TEST(SavedDestination, KindsInPickerOrderWithTheirTextsAndNames) {
  ASSERT_EQ(SavedDestination::allKinds.size(), 3u);
  const struct {
    Kind kind;
    const char* raw;
    const char* name;
  } cases[] = {{Kind::youTube, "youTube", "YouTube"},
               {Kind::facebook, "facebook", "Facebook"},
               {Kind::custom, "custom", "Other server"}};
  // The index ties the table to the picker's order, so the rows must stay in that order. The size
  // was asserted first because the list is indexed here.
  for (std::size_t index = 0; index < 3; ++index) {
    SCOPED_TRACE(cases[index].raw);
    EXPECT_EQ(SavedDestination::allKinds[index], cases[index].kind);
    EXPECT_EQ(Studio::rawValue(cases[index].kind), cases[index].raw);
    EXPECT_EQ(Studio::destinationKindFromRawValue(cases[index].raw), cases[index].kind);
    // A name left out falls back to the kind's own, while an empty name is kept as empty; the two
    // must not be treated alike.
    EXPECT_EQ(SavedDestination("id", cases[index].kind).name, cases[index].name);
    EXPECT_EQ(SavedDestination("id", cases[index].kind, "").name, "");
    EXPECT_EQ(SavedDestination("id", cases[index].kind, "Hall").name, "Hall");
  }
  EXPECT_EQ(Studio::destinationKindFromRawValue("other"), std::nullopt);
  // The stored text is matched by case: youTube is known, YouTube, the display name, is not.
  EXPECT_EQ(Studio::destinationKindFromRawValue("YouTube"), std::nullopt);
}

// Builds the service expected for a typed address, with the id and name the destinations in the
// test below carry.
StreamService service(const char* primary, std::optional<std::string> backup, bool needsRTMPS,
                      OutputSize largest, bool changesSize) {
  StreamService made("d1", "Sunday", primary, std::move(backup), needsRTMPS);
  made.largestSize = largest;
  made.changesSize = changesSize;
  return made;
}

TEST(SavedDestination, ServiceByKindAndAddress) {
  StreamService youTube = StreamService::youTube("d1");
  // The presets come with a name of their own. It is replaced, because the service is expected to
  // carry the destination's name.
  youTube.name = "Sunday";
  StreamService facebook = StreamService::facebook("d1");
  facebook.name = "Sunday";
  const std::optional<Platform::Url> none;
  const struct {
    const char* what;
    Kind kind;
    std::optional<Platform::Url> address;
    std::optional<StreamService> service;
  } cases[] = {
      {"youTube preset", Kind::youTube, none, youTube},
      {"facebook preset", Kind::facebook, none, facebook},
      {"youTube typed", Kind::youTube, Platform::Url("rtmps://ingest.example.org/live"),
       service("rtmps://ingest.example.org/live", std::nullopt, true, OutputSize::p2160, true)},
      {"facebook typed", Kind::facebook, Platform::Url("rtmps://fb.example.org:443/rtmp/"),
       service("rtmps://fb.example.org:443/rtmp/", std::nullopt, true, OutputSize::p1080, false)},
      {"custom without address", Kind::custom, none, std::nullopt},
      {"custom rtmp", Kind::custom, Platform::Url("rtmp://192.168.1.20/live"),
       service("rtmp://192.168.1.20/live", std::nullopt, false, OutputSize::p2160, false)},
  };
  for (const auto& given : cases) {
    SCOPED_TRACE(given.what);
    EXPECT_EQ(SavedDestination("d1", given.kind, "Sunday", given.address).service(),
              given.service);
  }
  // The preset has a backup, so the rows with a typed address, which expect none, differ from it
  // in more than the address.
  ASSERT_TRUE(youTube.backup.has_value());
  EXPECT_EQ(youTube.trustedCertificate, std::nullopt);
}

}  // namespace
