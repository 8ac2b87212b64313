/*
 * Checks how sound readings become the rows of a meter list: which inputs get a row, in what
 * order, and how far each meter is filled. Readings are keyed by source and revision, while the
 * catalogue gives names and order, and a callback tells which web pages are running. The tests
 * build small readings and compare the rows that come out.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "Studio/Sound/SoundLine.h"

namespace {

using Studio::SavedInput;
using Studio::SoundLine;
using Studio::SoundLines;
using StreamBase::InputKey;
using StreamBase::SourceID;
using Kind = SavedInput::Kind;

SavedInput input(const std::string& id, const std::string& name, Kind kind) {
  SavedInput made;
  made.id = id;
  made.name = name;
  made.kind = kind;
  return made;
}

SoundKit::SourceLevel reading(float level) {
  SoundKit::SourceLevel made;
  made.level = level;
  return made;
}

// A desk, an app's sound and a web page between a camera and a video.
const std::vector<SavedInput> catalogue{
    input("cam", "Camera", Kind::camera), input("page", "Notices", Kind::webPage),
    input("desk", "Sound desk", Kind::sound), input("clip", "Clip", Kind::file),
    input("music", "Music", Kind::appSound)};

TEST(SoundLinesTest, TheMeterFillsFromMinusSixtyToZeroDecibels) {
  struct Case {
    float level;
    double want;
  };
  // The scale is 20·log10(level) over 60 decibels: 0.1 is -20 dB, so (60 - 20) / 60 = 2/3, and
  // 0.001 is -60 dB, so 0. Zero, negative and NaN levels, which have no usable logarithm, read as
  // empty; infinity reads as full.
  const std::vector<Case> cases{
      {1.0f, 1},      {0.1f, 2.0 / 3},   {0.001f, 0},  {0.0005f, 0},
      {2.0f, 1},      {0.0f, 0},         {-0.5f, 0},   {std::numeric_limits<float>::quiet_NaN(), 0},
      {std::numeric_limits<float>::infinity(), 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    const auto lines =
        SoundLines::of({{InputKey(SourceID("desk"), 0), reading(c.level)}}, catalogue,
                       [](const SourceID&) { return false; });
    // The desk and the music each get a row, with or without a reading. The desk comes first in
    // the catalogue, so `lines[0]` is the one measured.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NEAR(lines[0].fraction, c.want, 1e-6);
    EXPECT_GE(lines[0].fraction, 0);
    EXPECT_LE(lines[0].fraction, 1);
  }
}

TEST(SoundLinesTest, SoundInputsInOrderThenTheRunningWebPages) {
  // The music is read under revision 3 and still finds its row by source. The camera's reading
  // yields no row.
  const SoundLines::Levels levels{{InputKey(SourceID("music"), 3), reading(1)},
                                  {InputKey(SourceID("page"), 0), reading(0.1f)},
                                  {InputKey(SourceID("cam"), 0), reading(1)}};
  // The page is not running: no row; the desk has no reading yet: its row at 0.
  EXPECT_EQ(SoundLines::of(levels, catalogue, [](const SourceID&) { return false; }),
            (std::vector<SoundLine>{{SourceID("desk"), "Sound desk", 0},
                                    {SourceID("music"), "Music", 1}}));
  const auto running = SoundLines::of(
      levels, catalogue, [](const SourceID& id) { return id == SourceID("page"); });
  ASSERT_EQ(running.size(), 3u);
  // The page stands before the desk in the catalogue but comes after all sound inputs here.
  EXPECT_EQ(running[2].id, SourceID("page"));
  EXPECT_EQ(running[2].name, "Notices");
  EXPECT_NEAR(running[2].fraction, 2.0 / 3, 1e-6);
}

TEST(SoundLinesTest, ASourceUnderTwoRevisionsReadsItsLoudest) {
  const auto rows = [](float first, float second) {
    return SoundLines::of({{InputKey(SourceID("desk"), 1), reading(first)},
                           {InputKey(SourceID("desk"), 2), reading(second)}},
                          catalogue, [](const SourceID&) { return false; });
  };
  // Taken from the same scale, so the checks below test which reading is picked and not the scale
  // itself.
  const double half = SoundLines::fraction(0.5f);
  // Both orders are tried, so taking simply the first or the last revision would fail one of them.
  EXPECT_NEAR(rows(0.2f, 0.5f)[0].fraction, half, 1e-9);
  EXPECT_NEAR(rows(0.5f, 0.2f)[0].fraction, half, 1e-9);
  // A revision whose reading is not a number does not hide the other's.
  EXPECT_NEAR(rows(std::numeric_limits<float>::quiet_NaN(), 0.5f)[0].fraction, half, 1e-9);
  EXPECT_NEAR(rows(0.5f, std::numeric_limits<float>::quiet_NaN())[0].fraction, half, 1e-9);
  EXPECT_EQ(SoundLines::level({}, SourceID("desk")), std::nullopt);
}

}  // namespace
