/*
 * Checks how CameraFormats chooses a capture format from a device's list. A table of rows gives
 * plan a role, candidates, a canvas and perhaps a kept format, and names the plan expected back.
 * Cameras are pinned to a frame duration or left to the session default; switchers get a format
 * without a duration or a refusal with a sentence. The other tests cover the parts around this
 * choice: matching a rate to a duration, spelling a format in words, and turning a device's
 * listing into candidates.
 */
#include "InputKit/Adapters/Camera/CameraFormats.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Media/PixelFormat.h"

namespace InputKit {
namespace {

using Candidate = CameraFormats::Candidate;
using Format = CameraFormats::Format;
using Plan = CameraFormats::Plan;
using Platform::fourCharacterCode;

const std::uint32_t yuyv = fourCharacterCode("YUYV");
const std::uint32_t mjpg = fourCharacterCode("MJPG");
const std::uint32_t nv12 = fourCharacterCode("NV12");

// The native flag is worked out from the subtype, so a candidate can't contradict its own code.
// Formats are progressive YUYV unless a test says otherwise.
Candidate made(std::int64_t width, std::int64_t height, std::vector<CameraFormats::RateRange> rates,
               std::uint32_t subtype = yuyv, bool interlaced = false) {
  return {width,   height,    std::move(rates), !CameraFormats::isCompressed(subtype),
          subtype, interlaced};
}

const std::vector<CameraFormats::RateRange> upTo30 = {{1, 30}};
const std::vector<CameraFormats::RateRange> at60 = {{60, 60}};
const StreamBase::CanvasSize hd(1920, 1080);

// The index is the place in the row's candidate list, so reordering a list means changing the
// number expected.
Plan pinned(std::size_t index, const Platform::MediaTime& duration, const Candidate& candidate) {
  return CameraFormats::Pinned{index, duration, CameraFormats::format(candidate)};
}
// Has no duration, since a switcher keeps whatever rate it sends.
Plan unpinned(std::size_t index, const Candidate& candidate) {
  return CameraFormats::Unpinned{index, CameraFormats::format(candidate)};
}
Plan refused(std::string_view sentence) { return CameraFormats::Refused{std::string(sentence)}; }

struct Row {
  std::string name;
  InputRole role;
  std::vector<Candidate> candidates;
  StreamBase::CanvasSize canvas;
  // Empty means that no format was kept from before.
  std::optional<Format> kept;
  Plan plan;
};

TEST(CameraFormats, PlansForEachRoleAndDeviceList) {
  const Candidate hd30 = made(1920, 1080, upTo30);
  // Its one range starts at 60 and doesn't contain 30, so a camera passes over it even for a
  // smaller picture.
  const Candidate hd60only = made(1920, 1080, at60);
  const Candidate hdJPEG = made(1920, 1080, {{30, 30}}, mjpg);
  const Candidate hdNV12 = made(1920, 1080, {{30, 30}}, nv12);
  const Candidate hdNV12fast = made(1920, 1080, {{30, 60}}, nv12);
  const Candidate p720 = made(1280, 720, upTo30);
  // Too wide for the canvas by 128 pixels although its height fits, which shows that both sides
  // are checked.
  const Candidate wide = made(2048, 1080, upTo30);
  const Candidate narrow = made(1440, 1080, upTo30);
  const Candidate uhd = made(3840, 2160, upTo30);
  // Above the canvas like the 4K format but nearer to it, so a switcher that finds nothing fitting
  // takes this one.
  const Candidate qhd = made(2560, 1440, upTo30);
  const Candidate i1080 = made(1920, 1080, upTo30, yuyv, true);
  const Candidate ntscOnly = made(1280, 720, {{29.97, 29.97}});
  // The 30 stands second, so taking the first range that matches would wrongly give the 29.97
  // duration.
  const Candidate ntscThenThirty = made(1280, 720, {{29.97, 29.97}, {30, 30}});

  // A camera must fit the canvas and offer a usable rate, and may be interlaced. A switcher is
  // never given an interlaced format, but takes one larger than the canvas when nothing fits.
  // Native comes before compressed for both; between equal natives the camera takes the earlier
  // and the switcher the faster, or the earlier when the rates tie too. A kept format counts for a
  // switcher alone, and there wins even over a better fit as long as it is still offered as
  // progressive.
  const std::vector<Row> rows = {
      {"no formats, camera", InputRole::camera, {}, hd, {}, CameraFormats::SessionDefault{}},
      {"no formats, switcher", InputRole::switcher, {}, hd, {}, refused(CameraFormats::noFormat)},
      {"only 1080i, switcher",
       InputRole::switcher,
       {i1080},
       hd,
       {},
       refused(CameraFormats::interlaced)},
      {"interlaced may still be the camera's",
       InputRole::camera,
       {i1080},
       hd,
       {},
       pinned(0, CameraFormats::thirty, i1080)},
      {"all too large, camera",
       InputRole::camera,
       {wide, uhd},
       hd,
       {},
       CameraFormats::SessionDefault{}},
      {"2048 wide does not fit, 1440 does",
       InputRole::camera,
       {wide, narrow},
       hd,
       {},
       pinned(1, CameraFormats::thirty, narrow)},
      {"60 only is not eligible",
       InputRole::camera,
       {hd60only, p720},
       hd,
       {},
       pinned(1, CameraFormats::thirty, p720)},
      {"30 wins over 29.97 in either order",
       InputRole::camera,
       {ntscThenThirty},
       hd,
       {},
       pinned(0, CameraFormats::thirty, ntscThenThirty)},
      {"29.97 alone",
       InputRole::camera,
       {ntscOnly},
       hd,
       {},
       pinned(0, CameraFormats::ntsc, ntscOnly)},
      {"native beats compressed, camera",
       InputRole::camera,
       {hdJPEG, hdNV12},
       hd,
       {},
       pinned(1, CameraFormats::thirty, hdNV12)},
      {"native beats compressed, switcher",
       InputRole::switcher,
       {hdJPEG, hdNV12},
       hd,
       {},
       unpinned(1, hdNV12)},
      {"equal natives: the earlier for a camera",
       InputRole::camera,
       {hdNV12, hdNV12fast},
       hd,
       {},
       pinned(0, CameraFormats::thirty, hdNV12)},
      {"equal natives: the faster for a switcher",
       InputRole::switcher,
       {hdNV12, hdNV12fast},
       hd,
       {},
       unpinned(1, hdNV12fast)},
      {"equal natives and rates: the earlier for a switcher",
       InputRole::switcher,
       {hd30, hd30},
       hd,
       {},
       unpinned(0, hd30)},
      {"only 4K for a switcher", InputRole::switcher, {uhd}, hd, {}, unpinned(0, uhd)},
      {"the nearest above the canvas", InputRole::switcher, {uhd, qhd}, hd, {}, unpinned(1, qhd)},
      {"the switcher skips interlaced",
       InputRole::switcher,
       {i1080, p720},
       hd,
       {},
       unpinned(1, p720)},
      {"a kept format still offered",
       InputRole::switcher,
       {p720, uhd, hd30},
       hd,
       CameraFormats::format(p720),
       unpinned(0, p720)},
      {"a kept format that no longer fits",
       InputRole::switcher,
       {hd30, uhd},
       hd,
       CameraFormats::format(uhd),
       unpinned(1, uhd)},
      {"a kept format gone",
       InputRole::switcher,
       {p720, hd30},
       hd,
       CameraFormats::format(qhd),
       unpinned(1, hd30)},
      {"a kept format is ignored for a camera",
       InputRole::camera,
       {p720, hd30},
       hd,
       CameraFormats::format(p720),
       pinned(1, CameraFormats::thirty, hd30)},
      {"a kept format is matched only progressive",
       InputRole::switcher,
       {i1080, hd30},
       hd,
       CameraFormats::format(i1080),
       unpinned(1, hd30)},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(CameraFormats::plan(row.role, row.candidates, row.canvas, row.kept), row.plan)
        << row.name;
  }
}

TEST(CameraFormats, DurationAllowsOneHundredthOfAFrame) {
  struct Case {
    std::vector<CameraFormats::RateRange> rates;
    std::optional<Platform::MediaTime> duration;
  };
  // A range starting at 30.009 misses 30 by 0.009 and is accepted; one starting at 30.02 misses by
  // 0.02 and is not. At the upper end 29.991 passes, while 29.95 is about 0.02 short even of 29.97
  // and so gives no duration. An empty list gives none either.
  const std::vector<Case> cases = {
      {{{30.009, 60}}, CameraFormats::thirty}, {{{1, 29.991}}, CameraFormats::thirty},
      {{{30.02, 60}}, std::nullopt},           {{{1, 29.95}}, std::nullopt},
      {{{29.97, 29.97}}, CameraFormats::ntsc}, {{}, std::nullopt},
  };
  for (const Case& each : cases) {
    EXPECT_EQ(CameraFormats::duration(made(640, 480, each.rates)), each.duration)
        << each.rates.size();
  }
}

// Rates are written with two decimals, so 29.97002997 ends as 29.97. The hexadecimal code splits
// into the bytes E9, FF, 41 and 42, giving é, ÿ, A and B.
TEST(CameraFormats, WordsSpellTheCodeMostSignificantByteFirst) {
  EXPECT_EQ((Format{1920, 1080, fourCharacterCode("420v"), 60}.words()),
            "1920 \u00D7 1080 '420v' up to 60.00 a second");
  EXPECT_EQ((Format{1280, 720, yuyv, 29.97002997}.words()),
            "1280 \u00D7 720 'YUYV' up to 29.97 a second");
  // Bytes above 127 are Latin-1 letters, never dropped.
  EXPECT_EQ((Format{640, 480, 0xE9FF4142u, 0}.words()),
            "640 \u00D7 480 '\u00E9\u00FFAB' up to 0.00 a second");
}

TEST(CameraFormats, CandidatesReadTheDevicesCodesTheOtherWayRound) {
  Platform::CaptureFormat jpeg;
  // The device puts the first letter in the lowest byte, while fourCharacterCode puts it in the
  // highest. The bytes must be turned round for the result to equal mjpg.
  jpeg.fourCC = 'M' | ('J' << 8) | ('P' << 16) | ('G' << 24);
  jpeg.width = 1920;
  jpeg.height = 1080;
  jpeg.rates = {{30, 30}, {60, 60}};
  Platform::CaptureFormat field = jpeg;
  field.fourCC = 'Y' | ('U' << 8) | ('Y' << 16) | ('V' << 24);
  field.isInterlaced = true;
  // A format that lists no rates stays among the candidates, and its highest rate is then 0.
  field.rates = {};
  const std::vector<Candidate> listed = CameraFormats::candidates({jpeg, field});
  // Stops here on a wrong count, since the checks below index both entries.
  ASSERT_EQ(listed.size(), 2u);
  EXPECT_EQ(listed[0], (Candidate{1920, 1080, {{30, 30}, {60, 60}}, false, mjpg, false}));
  EXPECT_EQ(listed[1], (Candidate{1920, 1080, {}, true, yuyv, true}));
  EXPECT_EQ(CameraFormats::format(listed[0]), (Format{1920, 1080, mjpg, 60}));
  EXPECT_EQ(CameraFormats::format(listed[1]).maxRate, 0);
  // JPEG counts as compressed as well as the MJPG checked through the native flag above.
  EXPECT_TRUE(CameraFormats::isCompressed(fourCharacterCode("JPEG")));
}

}  // namespace
}  // namespace InputKit
