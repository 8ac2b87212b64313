/*
 * Checks the way from an encoder's Annex B bytes to what a length-prefixed stream needs.
 * `AccessUnit::fromAnnexB` cuts the bytes at start codes, puts the picture data into `sample`
 * behind 4-byte lengths and sets the parameter sets aside; `avcConfiguration` then builds the
 * decoder record from those sets. Fixed cases give exact bytes, and random input checks that the
 * cutting stays consistent.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "OutputKit/Encoder/AccessUnit.h"
#include "OutputKit/Encoder/AvcConfiguration.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using OutputKit::AccessUnit;
using OutputKit::avcConfiguration;

Bytes joined(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

Bytes spanBytes(std::span<const std::uint8_t> bytes) { return {bytes.begin(), bytes.end()}; }

// A High profile sequence set (4:2:0, 8 bits), with an emulation prevention byte.
const Bytes highSps = {0x67, 0x64, 0x00, 0x1F, 0xAC, 0xD9, 0x40, 0x50, 0x05, 0xBB,
                       0x01, 0x10, 0x00, 0x00, 0x03, 0x00, 0x10, 0x00, 0x00, 0x03};
// The low five bits of a unit's first byte are its type: 0x68 gives 8 (picture set), 0x09 gives 9
// (delimiter), 0x65 gives 5 (key picture slice), 0x41 gives 1 (other slice) and 0x06 gives 6
// (SEI).
const Bytes pps = {0x68, 0xEB, 0xE3, 0xCB, 0x22, 0xC0};
const Bytes aud = {0x09, 0xF0};
const Bytes idr = {0x65, 0x88, 0x84, 0x00, 0x21};
const Bytes slice = {0x41, 0x9A, 0x00, 0x00, 0x03, 0x01, 0x07};
const Bytes sei = {0x06, 0x05, 0x10, 0xB9};
const Bytes four = {0, 0, 0, 1};
const Bytes three = {0, 0, 1};

// Puts the length in front, most significant byte first: the four bytes of `sei` become 00 00 00
// 04 06 05 10 B9.
Bytes prefixed(const Bytes& nal) {
  const auto n = static_cast<std::uint32_t>(nal.size());
  return joined({{static_cast<std::uint8_t>(n >> 24), static_cast<std::uint8_t>(n >> 16),
                  static_cast<std::uint8_t>(n >> 8), static_cast<std::uint8_t>(n)},
                 nal});
}

TEST(AccessUnitTests, StartCodesBecomeLengthsAndParameterSetsLeaveTheSample) {
  struct Case {
    const char* name;
    Bytes annexB;
    Bytes sample;
    int sequenceSets;
    int pictureSets;
  };
  // In the key frame the delimiter vanishes, the two sets move out and only `sei` and `idr` stay.
  // Bytes before the first start code and zeros after a unit belong to no unit, and a start code
  // with nothing behind it adds no empty one.
  const std::vector<Case> cases = {
      {"key frame", joined({four, aud, four, highSps, four, pps, four, sei, four, idr}),
       joined({prefixed(sei), prefixed(idr)}), 1, 1},
      {"3-byte codes between slices", joined({four, slice, three, slice}),
       joined({prefixed(slice), prefixed(slice)}), 0, 0},
      {"trailing zeros and leading bytes",
       joined({{0x55, 0x00}, three, idr, {0, 0}, four, slice, {0, 0}}),
       joined({prefixed(idr), prefixed(slice)}), 0, 0},
      {"nothing", {}, {}, 0, 0},
      {"no start code", idr, {}, 0, 0},
      {"a start code with nothing after it", joined({four, slice, four}), prefixed(slice), 0, 0},
  };
  for (const Case& c : cases) {
    const AccessUnit unit = AccessUnit::fromAnnexB(c.annexB);
    EXPECT_EQ(unit.sample, c.sample) << c.name;
    EXPECT_EQ(unit.sequenceSets.size(), static_cast<std::size_t>(c.sequenceSets)) << c.name;
    EXPECT_EQ(unit.pictureSets.size(), static_cast<std::size_t>(c.pictureSets)) << c.name;
  }
  const AccessUnit key = AccessUnit::fromAnnexB(cases[0].annexB);
  // The set comes out byte for byte, with its emulation prevention bytes still in place.
  EXPECT_EQ(spanBytes(key.sequenceSets[0]), highSps);
  EXPECT_EQ(spanBytes(key.pictureSets[0]), pps);
}

TEST(AccessUnitTests, TheRecordHoldsTheSetsAndTheHighProfilesFields) {
  const std::vector<std::span<const std::uint8_t>> sps = {highSps};
  const std::vector<std::span<const std::uint8_t>> ppsList = {pps};
  const auto record = avcConfiguration(sps, ppsList);
  ASSERT_TRUE(record);
  // 64 00 1F repeats bytes 1 to 3 of the set. FF ends in the bits for 4-byte lengths, E1 holds a
  // count of one set, and 00 14 is its length, 20. After the picture set (one, 6 bytes long) come
  // the High profile fields: chroma format 1 in FD, 8-bit depths in both F8, and no extension
  // sets.
  const Bytes expected = joined({{0x01, 0x64, 0x00, 0x1F, 0xFF, 0xE1, 0x00, 0x14},
                                 highSps,
                                 {0x01, 0x00, 0x06},
                                 pps,
                                 {0xFD, 0xF8, 0xF8, 0x00}});
  EXPECT_EQ(*record, expected);

  // Baseline: no chroma fields in the set, none in the record.
  const Bytes baseline = {0x67, 0x42, 0xC0, 0x1E, 0xDA, 0x02, 0x80, 0xBF};
  const std::vector<std::span<const std::uint8_t>> baselineSps = {baseline};
  const auto plain = avcConfiguration(baselineSps, ppsList);
  ASSERT_TRUE(plain);
  // 25 bytes: 6 + 2 + 8 for the sequence set, then 1 + 2 + 6 for the picture set, without the four
  // closing bytes of the High profile.
  EXPECT_EQ(plain->size(), 6 + 2 + baseline.size() + 1 + 2 + pps.size());
}

TEST(AccessUnitTests, NoRecordWithoutReadableSets) {
  const Bytes shortSps = {0x67, 0x64, 0x00};
  const Bytes cutSps = {0x67, 0x64, 0x00, 0x1F};  // ends before the chroma format
  const Bytes empty;
  using Sets = std::vector<std::span<const std::uint8_t>>;
  struct Case {
    const char* name;
    Sets sequenceSets;
    Sets pictureSets;
  };
  // Each row spoils one list and keeps the other usable. 32 sets are one too many, since the
  // record counts them in five bits.
  const std::vector<Case> cases = {
      {"no sequence set", {}, {pps}},
      {"no picture set", {highSps}, {}},
      {"a short sequence set", {shortSps}, {pps}},
      {"a sequence set cut short", {cutSps}, {pps}},
      {"an empty picture set", {highSps}, {empty}},
      {"32 sequence sets", Sets(32, highSps), {pps}},
  };
  for (const Case& c : cases)
    EXPECT_FALSE(avcConfiguration(c.sequenceSets, c.pictureSets)) << c.name;
}

// Any bytes at all: every NAL unit lands whole in the sample or among the sets, and reading
// the sets stays inside them.
TEST(AccessUnitTests, RandomBytesAreCutIntoWholeUnits) {
  // The fixed seed gives the same 3000 inputs on every run, so a failure can be repeated.
  std::mt19937 random(35);
  for (int round = 0; round < 3000; ++round) {
    Bytes bytes(random() % 200);
    // Mostly zeros and ones, so that start codes and emulation bytes are common.
    for (auto& byte : bytes)
      byte = static_cast<std::uint8_t>(random() % 4 == 0 ? random() : random() % 4);
    const AccessUnit unit = AccessUnit::fromAnnexB(bytes);
    std::size_t at = 0;
    while (at < unit.sample.size()) {
      // At least five bytes must remain: four of length and one of content.
      ASSERT_GE(unit.sample.size() - at, 5u);
      const std::size_t length = (std::size_t{unit.sample[at]} << 24) |
                                 (std::size_t{unit.sample[at + 1]} << 16) |
                                 (std::size_t{unit.sample[at + 2]} << 8) | unit.sample[at + 3];
      ASSERT_GE(length, 1u);
      ASSERT_LE(length, unit.sample.size() - at - 4);
      at += 4 + length;
    }
    // A unit grows by one byte when a 3-byte start code becomes a 4-byte length, and such a unit
    // takes at least four bytes of input. 199 bytes can thus gain at most 49, well below the 70
    // allowed here.
    ASSERT_LE(unit.sample.size(), bytes.size() + bytes.size() / 3 + 4);
    (void)avcConfiguration(unit.sequenceSets, unit.pictureSets);
    // The same bytes as a High profile sequence set.
    Bytes set = joined({{0x67, 0x64, 0x00, 0x1F}, bytes});
    const std::vector<std::span<const std::uint8_t>> sets = {set};
    const std::vector<std::span<const std::uint8_t>> pictureSets = {pps};
    // Random bytes may end before the needed fields, so having no record is a valid result. If
    // there is one, it must include the four High profile bytes: a set of 104 bytes gives 125.
    if (const auto record = avcConfiguration(sets, pictureSets)) {
      ASSERT_EQ(record->size(), 6 + 2 + set.size() + 1 + 2 + pps.size() + 4);
    }
  }
}

}  // namespace
