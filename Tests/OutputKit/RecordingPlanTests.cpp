/*
 * Checks RecordingPlan's answers for file names, room and clock texts, part limits, seconds left,
 * the recordings folder and file sizes. Most name checks go through fileName, which by default
 * fixes the date, zone and folder and hands fileURL a callback that calls every name free, so the
 * result does not depend on the disk. One test leaves the callback out and uses real files and
 * links instead. Where a long name is cut, the 255 bytes have to hold the longest file name
 * derived from the part, not just the part's own.
 */
#include "OutputKit/Recorder/RecordingPlan.h"

#include <gtest/gtest.h>

#include <unicode/brkiter.h>
#include <unicode/unistr.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Support/TemporaryFolder.h"

namespace {

using OutputKit::RecordingPlan;
using OutputKit::RecordingQuality;
using OutputKit::SoundQuality;

const Platform::Date sundayMorning = Platform::Date::fromUnixSeconds(1797762600);  // 2026-12-20
                                                                                   // 10:30 UTC

std::string fileName(
    const std::string& run, int part = 1,
    const RecordingPlan::Exists& exists = [](const auto&) { return false; },
    const std::string& zone = "UTC", Platform::Date date = sundayMorning) {
  // Made on the first call and kept for the later ones. The helper returns the bare file name, so
  // the folder's own path does not reach a comparison.
  static const TestSupport::TemporaryFolder folder;
  return RecordingPlan::fileURL(run, part, date, folder.path(), zone, exists).filename().string();
}

TEST(RecordingPlan, FileNamesCarryRunStartPartAndCounter) {
  // A part number below 2 adds nothing to the name, so 0 and -3 give the same file as part 1.
  EXPECT_EQ(fileName("Morning worship"), "Morning worship 2026-12-20 10.30.00.mp4");
  EXPECT_EQ(fileName("Morning worship", 2), "Morning worship 2026-12-20 10.30.00 part 2.mp4");
  EXPECT_EQ(fileName("Morning worship", 0), "Morning worship 2026-12-20 10.30.00.mp4");
  EXPECT_EQ(fileName("Morning worship", -3), "Morning worship 2026-12-20 10.30.00.mp4");

  // Taken names get a counter from 2, never 1.
  std::vector<std::string> asked;
  // Notes the name before answering, so the size is already 1 on the first call: calls one and two
  // say taken, the third says free. The list then shows that the search asks in order and stops at
  // the first free name.
  const auto takenTwice = [&](const std::filesystem::path& file) {
    asked.push_back(file.filename().string());
    return asked.size() <= 2;
  };
  // "part 2 3" is part 2 with counter 3: the counter comes after the part number and leaves it as
  // it is.
  EXPECT_EQ(fileName("Morning worship", 2, takenTwice),
            "Morning worship 2026-12-20 10.30.00 part 2 3.mp4");
  EXPECT_EQ(asked, (std::vector<std::string>{"Morning worship 2026-12-20 10.30.00 part 2.mp4",
                                             "Morning worship 2026-12-20 10.30.00 part 2 2.mp4",
                                             "Morning worship 2026-12-20 10.30.00 part 2 3.mp4"}));
}

TEST(RecordingPlan, FileNamesShowTheStartInTheGivenZoneOnA24HourClock) {
  // The offset is the one in force on that date: New York is five hours behind UTC in December,
  // Sydney eleven ahead.
  EXPECT_EQ(fileName("Carols", 1, {}, "America/New_York"), "Carols 2026-12-20 05.30.00.mp4");
  EXPECT_EQ(fileName("Carols", 1, {}, "Australia/Sydney"), "Carols 2026-12-20 21.30.00.mp4");
  // One second before midnight UTC on 5 July. Berlin is two hours ahead in summer, so the zone has
  // to decide the date as well as the time.
  const Platform::Date lateJuly = Platform::Date::fromUnixSeconds(1783295999);
  EXPECT_EQ(fileName("Vigil", 1, {}, "UTC", lateJuly), "Vigil 2026-07-05 23.59.59.mp4");
  EXPECT_EQ(fileName("Vigil", 1, {}, "Europe/Berlin", lateJuly), "Vigil 2026-07-06 01.59.59.mp4");
}

TEST(RecordingPlan, RunNamesAreCleanedCharacterByCharacter) {
  // A character here is a grapheme cluster, and one that holds a forbidden code point becomes a
  // single dash as a whole. U+0600 joins the slash after it into one cluster, so both end in one
  // dash, while the joined emoji and the e with its combining accent pass unchanged. Blanks go at
  // the ends but stay inside, and a name with nothing left becomes "Service". The explicit length
  // 12 keeps the zero byte, where the string constructor would otherwise stop.
  const std::pair<std::string, std::string> rows[] = {
      {"Sunday: 9/12", "Sunday- 9-12"},
      {"", "Service"},
      {"    ", "Service"},
      {"\t \u00A0\u3000", "Service"},  // tab, space, no-break space, ideographic space
      {"\tPrayer  night \t", "Prayer  night"},
      {"Evening\n", "Evening-"},    // line breaks become dashes before the ends are trimmed
      {"Evening\r\n", "Evening-"},  // one character, one dash
      {"A\u2028B\u0085C\u000BD", "A-B-C-D"},
      {"back\\slash", "back-slash"},
      {std::string("Carols\0night", 12), "Carols-night"},
      {"\u0600/etc", "-etc"},  // a slash that is not the first of its character
      {"Caf\u0065\u0301 worship", "Caf\u0065\u0301 worship"},
      {"\U0001F468\u200D\U0001F469\u200D\U0001F467 family",
       "\U0001F468\u200D\U0001F469\u200D"
       "\U0001F467 family"},
      {"\xFF\xFE broken", "\uFFFD\uFFFD broken"},
  };
  for (const auto& [run, name] : rows) {
    EXPECT_EQ(fileName(run), name + " 2026-12-20 10.30.00.mp4") << run;
  }
}

// Whether the text is whole characters of well-formed UTF-8.
bool isWholeCharacters(const std::string& text, const std::string& of) {
  const icu::UnicodeString unicode = icu::UnicodeString::fromUTF8(of);
  std::string back;
  unicode.toUTF8String(back);
  // fromUTF8 puts U+FFFD in place of malformed bytes, so a source that does not survive the way
  // there and back was not well formed. The second test wants a true prefix: a name that was
  // altered rather than cut fails here.
  if (back != of || of.compare(0, text.size(), text) != 0) return false;
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::BreakIterator> characters(
      icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
  characters->setText(unicode);
  // The break iterator counts UTF-16 units, not bytes, so the prefix is converted before it is
  // measured. One family emoji from the test below is 18 bytes but 8 units.
  const int32_t end = icu::UnicodeString::fromUTF8(text).length();
  return text.empty() || characters->isBoundary(end);
}

TEST(RecordingPlan, LongRunNamesAreCutSoEveryDerivedFileFits) {
  const std::string stamp = " 2026-12-20 10.30.00";
  std::string family;
  for (int n = 0; n < 300; ++n) family += "\U0001F468\u200D\U0001F469\u200D\U0001F467";
  std::string accents;
  for (int n = 0; n < 1000; ++n) accents += "\u00E9";
  // All four are longer than the 198 bytes a name may take. Their characters are 1, 18 and 2 bytes
  // long, and the last run, at 205 bytes, is only a little too long.
  const std::string runs[] = {std::string(1000, 'a'), family, accents,
                              "Sunday service " + std::string(190, 'x')};
  for (const std::string& run : runs) {
    const std::string first = fileName(run);
    const std::string name = first.substr(0, first.find(stamp));
    EXPECT_TRUE(isWholeCharacters(name, run)) << name;
    EXPECT_LE(("." + first + ".nothing-recorded").size(), 255u);
    // Every part and counter up to 9999 keeps the same name and fits too.
    const std::string late = fileName(run, 9999, [](const std::filesystem::path& file) {
      return file.filename().string().find(" 9999.mp4") == std::string::npos;
    });
    EXPECT_EQ(late.substr(0, late.find(stamp)), name);
    EXPECT_LE(("." + late + ".nothing-recorded").size(), 255u) << late;
  }
  // 198 is what 255 leaves after the leading dot (1), the stamp (20), " part 9999" (10), " 9999"
  // (5), ".mp4" (4) and ".nothing-recorded" (17). That room is held back even for a first part
  // without a counter, so later parts can keep the same name.
  EXPECT_EQ(fileName(std::string(198, 'a')), std::string(198, 'a') + stamp + ".mp4");
  EXPECT_EQ(fileName(std::string(199, 'a')), std::string(198, 'a') + stamp + ".mp4");
  // A cut just after a blank leaves no blank before the date.
  EXPECT_EQ(fileName(std::string(197, 'a') + " tail"), std::string(197, 'a') + stamp + ".mp4");
  // Larger part numbers take their room from the name.
  const std::string huge = fileName(std::string(300, 'a'), 1234567);
  EXPECT_LE(("." + huge + ".nothing-recorded").size(), 255u) << huge;
  // One character longer than the room left gives the usual name.
  std::string oneCharacter = "e";
  // An e with 300 combining accents is a single cluster of 601 bytes. It cannot be cut inside, and
  // a cut before it leaves nothing, so the fallback for empty names applies.
  for (int n = 0; n < 300; ++n) oneCharacter += "\u0301";
  EXPECT_EQ(fileName(oneCharacter), "Service" + stamp + ".mp4");
}

TEST(RecordingPlan, FileNamesAskTheFileSystemWhenNoTestIsGiven) {
  const TestSupport::TemporaryFolder folder;
  // Called with the same arguments after each change to the folder, so a new answer can come only
  // from what lies on the disk.
  const auto file = [&] {
    return RecordingPlan::fileURL("Morning", 1, sundayMorning, folder.path(), "UTC");
  };
  EXPECT_EQ(file(), folder / "Morning 2026-12-20 10.30.00.mp4");
  std::ofstream(folder / "Morning 2026-12-20 10.30.00.mp4").put('x');
  EXPECT_EQ(file(), folder / "Morning 2026-12-20 10.30.00 2.mp4");
  // A link that leads nowhere still takes the name.
  std::filesystem::create_symlink(folder / "nowhere", folder / "Morning 2026-12-20 10.30.00 2.mp4");
  // std::filesystem::exists follows links and would report this name as free, so the lookup has to
  // see the link itself.
  EXPECT_EQ(file(), folder / "Morning 2026-12-20 10.30.00 3.mp4");
  // In a folder whose names cannot be looked up none is free: the search ends at the last
  // counter, whose file then fails to open with the reason.
  std::filesystem::create_symlink("loop", folder / "loop");
  // The link points to itself, so a lookup below it fails with an error rather than "not found".
  // Such a name counts as taken.
  EXPECT_EQ(RecordingPlan::fileURL("Morning", 1, sundayMorning, folder / "loop", "UTC"),
            folder / "loop" / "Morning 2026-12-20 10.30.00 9999.mp4");
}

TEST(RecordingPlan, RoomAndClockTexts) {
  // Seconds are rounded down to whole minutes so that the text does not promise too much: 7199 s
  // is 1 hour 59 minutes, its last 59 s dropped. Zero minutes are left out after hours, and
  // negative or NaN input reads as 0 minutes.
  const std::pair<double, const char*> rooms[] = {
      {0, "Room for 0 minutes"},
      {59.9, "Room for 0 minutes"},
      {60, "Room for 1 minute"},
      {119, "Room for 1 minute"},
      {120, "Room for 2 minutes"},
      {3599, "Room for 59 minutes"},
      {3600, "Room for 1 hour"},
      {3660, "Room for 1 hour 1 minute"},
      {7199, "Room for 1 hour 59 minutes"},
      {7200, "Room for 2 hours"},
      {9000, "Room for 2 hours 30 minutes"},
      {-5, "Room for 0 minutes"},
      {std::nan(""), "Room for 0 minutes"},
      {-std::numeric_limits<double>::infinity(), "Room for 0 minutes"},
  };
  for (const auto& [seconds, text] : rooms) EXPECT_EQ(RecordingPlan::room(seconds), text);

  // 43389 is 12 * 3600 + 3 * 60 + 9. Minutes are padded only behind hours, fractions are dropped
  // so that 3599.9 stays at 59:59, and hours do not wrap into days.
  const std::pair<double, const char*> clocks[] = {
      {0, "0:00"},           {7, "0:07"},         {59.99, "0:59"}, {3599.9, "59:59"},
      {3600, "1:00:00"},     {43389, "12:03:09"}, {-1, "0:00"},    {std::nan(""), "0:00"},
      {360000, "100:00:00"},
  };
  for (const auto& [seconds, text] : clocks) EXPECT_EQ(RecordingPlan::clock(seconds), text);
  // Endless room is not read as none.
  EXPECT_NE(RecordingPlan::room(std::numeric_limits<double>::infinity()), "Room for 0 minutes");
}

TEST(RecordingPlan, RoomNamesTheLargeCanvases) {
  using StreamBase::CanvasSize;
  EXPECT_EQ(RecordingPlan::room(3660, CanvasSize(1920, 1080)), "Room for 1 hour 1 minute");
  EXPECT_EQ(RecordingPlan::room(3660, CanvasSize(2560, 1440)), "Room for 1 hour 1 minute at 2K");
  EXPECT_EQ(RecordingPlan::room(60, CanvasSize(3840, 2160)), "Room for 1 minute at 4K");
  EXPECT_EQ(RecordingPlan::room(60, CanvasSize(1280, 720)), "Room for 1 minute");
  // More than 1080 lines is not enough for a label.
  EXPECT_EQ(RecordingPlan::room(60, CanvasSize(1920, 1200)), "Room for 1 minute");
}

TEST(RecordingPlan, PartLimitsFromFileSizeBits) {
  // With b bits the largest file is 2^(b-1) - 1 bytes, and the limit stays 268,435,456 bytes below
  // it: 33 bits give 4,294,967,295 - 268,435,456 = 4,026,531,839. At 29 bits that would be -1, so
  // half the largest file is used. From 48 bits on, the rows expect no limit.
  const std::pair<int, std::optional<std::int64_t>> rows[] = {
      {-1, std::nullopt}, {0, std::nullopt},   {1, std::nullopt},  // the largest file is 0 bytes
      {2, std::nullopt},                                           // half of 1 byte is nothing
      {29, 134'217'727},  // half the largest file: the margin would leave nothing
      {30, 268'435'455},  {32, 1'879'048'191}, {33, 4'026'531'839}, {47, 70'368'475'742'207},
      {48, std::nullopt}, {64, std::nullopt},
  };
  for (const auto& [bits, limit] : rows) EXPECT_EQ(RecordingPlan::partLimit(bits), limit) << bits;
}

TEST(RecordingPlan, ShortPartsAndSecondsLeft) {
  EXPECT_EQ(RecordingPlan::shortParts(std::nullopt, 1e12), std::nullopt);
  // A part lasts its limit divided by the rate. About 1279 s is long enough and 1184 s is not, so
  // the threshold lies between them. Without a limit there is no warning at any rate.
  EXPECT_EQ(RecordingPlan::shortParts(4'026'531'839, 3'149'000), std::nullopt);  // 1279 s
  EXPECT_EQ(RecordingPlan::shortParts(4'026'531'839, 3'400'000),                 // 1184 s
            "This disk splits recordings into short parts. Use a disk formatted for large files.");

  // Picture and sound bit rates are added and divided by 8, here 2,024,000 bytes per second, the
  // figure the sixty-second check below builds on.
  EXPECT_EQ(RecordingPlan::bytesPerSecond(RecordingQuality::high, SoundQuality::high),
            (16'000'000 + 192'000) / 8.0);
  EXPECT_EQ(RecordingPlan::bytesPerSecond(45'000'000, SoundQuality::best),
            (45'000'000 + 256'000) / 8.0);
  // (1000 - 400) / 10 = 60. With less free than the reserve the difference is negative, and the
  // answer is held at 0.
  EXPECT_EQ(RecordingPlan::secondsLeft(1'000, 10, 400), 60);
  EXPECT_EQ(RecordingPlan::secondsLeft(100, 10, 400), 0);
  EXPECT_EQ(RecordingPlan::secondsLeft(2'024'000 * 60 + RecordingPlan::reservedBytes,
                                       RecordingQuality::high, SoundQuality::high,
                                       RecordingPlan::reservedBytes),
            60);
}

TEST(RecordingPlan, TheRecordingsFolderIsInTheVideosFolder) {
  const TestSupport::TemporaryFolder home;
  const char* previous = std::getenv("HOME");
  // Copied before setenv runs, which may invalidate the pointer that getenv returned.
  const std::string previousHome = previous ? previous : "";
  setenv("HOME", home.path().c_str(), 1);
  // By the XDG rules an unset variable means .config under HOME, so the temporary home decides
  // that place too.
  unsetenv("XDG_CONFIG_HOME");
  EXPECT_EQ(RecordingPlan::folder(), home / "Videos" / "Tessary");
  setenv("HOME", previousHome.c_str(), 1);
}

TEST(RecordingPlan, SizeOfAFile) {
  const TestSupport::TemporaryFolder folder;
  std::ofstream(folder / "part.mp4") << std::string(1234, 'x');
  EXPECT_EQ(RecordingPlan::size(folder / "part.mp4"), 1234);
  // A missing file counts as 0 bytes rather than as an error, so callers cannot tell it from an
  // empty one.
  EXPECT_EQ(RecordingPlan::size(folder / "missing.mp4"), 0);
}

}  // namespace
