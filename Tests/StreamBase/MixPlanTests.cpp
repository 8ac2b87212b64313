/*
 * Checks gains, ramps and the mix plans built from them. A gain is tested in both ways it can
 * arise, from JSON and from its constructor, which treat a bad factor differently. The plan cases
 * then compare whole plans and their hashes, since equal plans must hash alike whatever order
 * their gains were inserted in and whatever timescale their ramp uses.
 */
#include "StreamBase/MixPlan.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "Support/Decoding.h"
#include "Support/Hashing.h"

namespace {

using namespace StreamBase;
using Kind = DecodingError::Kind;
using Platform::MediaTime;
using TestSupport::hashOf;

// Leaving out the revision gives 0, so `key("A")` and `key("A", 1)` are different keys.
InputKey key(const char* id, std::int64_t revision = 0) { return InputKey(SourceID(id), revision); }

TEST(Gain, DecodesFiniteFactorsOfZeroOrMore) {
  struct Case {
    const char* json;
    float linear;
  };
  // The edges of what is accepted: negative zero counts as zero, a tiny factor must not be flushed
  // to zero, and an unknown member beside `linear` is ignored.
  for (const Case& c : std::vector<Case>{{R"({"linear": 0})", 0.0f},
                                         {R"({"linear": -0.0})", 0.0f},
                                         {R"({"linear": 1e-30})", 1e-30f},
                                         {R"({"linear": 2.5})", 2.5f},
                                         {R"({"extra": true, "linear": 1})", 1.0f}}) {
    EXPECT_EQ(decodeJson<Gain>(c.json), Gain(c.linear)) << c.json;
  }
}

TEST(Gain, RefusesWhatIsNoMultiplier) {
  EXPECT_TRUE(TestSupport::refusesToDecode<Gain>(R"({"linear": -0.5})", Kind::dataCorrupted,
                                                 "a gain is a finite multiplier, zero or more"));
  // Beyond what a Float holds is out of range too, with the same sentence.
  EXPECT_TRUE(TestSupport::refusesToDecode<Gain>(R"({"linear": 1e39})", Kind::dataCorrupted,
                                                 "a gain is a finite multiplier, zero or more"));
  // Three failures that stay distinct: a value of the wrong type, a member that is present but
  // null, and a member that is absent.
  EXPECT_TRUE(TestSupport::refusesToDecode<Gain>(R"({"linear": "1"})", Kind::typeMismatch));
  EXPECT_TRUE(TestSupport::refusesToDecode<Gain>(R"({"linear": null})", Kind::valueNotFound));
  EXPECT_TRUE(TestSupport::refusesToDecode<Gain>(R"({"factor": 1})", Kind::keyNotFound));
}

TEST(Gain, WritesItsShortestDecimalAndReadsItBack) {
  // Widened to double, 0.1f is about 0.100000001490116, so the writer has to look for the shortest
  // decimal that identifies the float.
  EXPECT_EQ(encodeJsonText(Gain(0.1f)), R"({"linear":0.1})");
  EXPECT_EQ(encodeJsonText(Gain::unity), R"({"linear":1.0})");
  // Includes values near both ends of the range: 3.4e38 lies just below the largest float, and
  // 1e-45 reads as the smallest positive one, a subnormal that is easily lost to rounding.
  for (float linear : {0.1f, 0.7071068f, 3.4e38f, 1e-45f}) {
    EXPECT_EQ(TestSupport::roundTripped(Gain(linear)).linear, linear) << linear;
  }
}

TEST(Gain, NegativeZeroIsSilence) {
  EXPECT_EQ(Gain(-0.0f), Gain::silent);
  EXPECT_EQ(hashOf(Gain(-0.0f)), hashOf(Gain::silent));
  EXPECT_NE(Gain::silent, Gain::unity);
}

// Here a bad factor ends the process, while decoding the same factor reports an error. Decoding
// therefore has to check the range before it constructs a Gain.
TEST(GainDeathTest, NeedsAFiniteFactorOfZeroOrMore) {
  EXPECT_DEATH(Gain(-0.5f), "a gain is a finite multiplier, zero or more");
  EXPECT_DEATH(Gain(std::numeric_limits<float>::infinity()), "finite multiplier");
  EXPECT_DEATH(Gain(std::numeric_limits<float>::quiet_NaN()), "finite multiplier");
}

TEST(MixPlan, EqualGainsInAnyOrderMakeEqualPlansWithEqualHashes) {
  MixPlan forward;
  MixPlan backward;
  backward.gains.reserve(64);  // other buckets, so the entries are visited in another order
  std::vector<std::string> ids;
  for (int index = 0; index < 20; ++index) ids.push_back("source " + std::to_string(index));
  // The gains run from 0 in steps of 0.05 up to 0.95, all different, so a gain attached to the
  // wrong key would show.
  for (std::size_t index = 0; index < ids.size(); ++index) {
    forward.gains.emplace(key(ids[index].c_str()), Gain(0.05f * static_cast<float>(index)));
  }
  // The index is unsigned, so it is tested before it is decremented: the body sees 19 down to 0,
  // and the loop ends without using the wrapped value.
  for (std::size_t index = ids.size(); index-- > 0;) {
    backward.gains.emplace(key(ids[index].c_str()), Gain(0.05f * static_cast<float>(index)));
  }
  EXPECT_EQ(forward, backward);
  EXPECT_EQ(hashOf(forward), hashOf(backward));

  // Swapping two gains keeps the keys and the set of gains but is another plan.
  MixPlan swapped = forward;
  // Both values are read from the untouched `forward`; reading the second from `swapped` would
  // fetch the gain just written. Source 1 ends with 0.10 and source 2 with 0.05.
  swapped.gains.at(key("source 1")) = forward.gains.at(key("source 2"));
  swapped.gains.at(key("source 2")) = forward.gains.at(key("source 1"));
  EXPECT_NE(swapped, forward);
  // The hash must ignore the order of entries yet tie each gain to its key. Adding up key hashes
  // and gain hashes separately would pass the check above but give the same result here.
  EXPECT_NE(hashOf(swapped), hashOf(forward));
}

TEST(MixPlan, ComparesKeysByIdentityAndRevision) {
  const MixPlan first{{{key("A", 1), Gain::unity}}, std::nullopt};
  EXPECT_NE(first, (MixPlan{{{key("A", 2), Gain::unity}}, std::nullopt}));
  EXPECT_NE(first, (MixPlan{{{key("a", 1), Gain::unity}}, std::nullopt}));
  EXPECT_NE(first, (MixPlan{{{key("A", 1), Gain(0.5f)}}, std::nullopt}));
  // An extra source at zero gain still makes another plan, although it adds no sound.
  EXPECT_NE(first, (MixPlan{{{key("A", 1), Gain::unity}, {key("B"), Gain::silent}}, std::nullopt}));
  EXPECT_EQ(first, (MixPlan{{{key("A", 1), Gain::unity}}, std::nullopt}));
}

TEST(MixPlan, RampsCompareTheirStartsAsTimes) {
  const MixPlan::Ramp half{MediaTime::make(1, 2), 0.5};
  const MixPlan::Ramp sameInNanoseconds{MediaTime::make(500'000'000, 1'000'000'000), 0.5};
  EXPECT_EQ(half, sameInNanoseconds);
  // 1/2 and 500,000,000/1,000,000,000 are equal times, so the hash cannot be taken from the stored
  // value and timescale as they stand.
  EXPECT_EQ(hashOf(half), hashOf(sameInNanoseconds));
  EXPECT_NE(half, (MixPlan::Ramp{MediaTime::make(1, 2), 0.75}));
  EXPECT_NE(half, (MixPlan::Ramp{MediaTime::make(1, 3), 0.5}));
  EXPECT_EQ((MixPlan::Ramp{MediaTime::make(1, 2), 0.0}),
            (MixPlan::Ramp{MediaTime::make(1, 2), -0.0}));
  EXPECT_EQ(hashOf(MixPlan::Ramp{MediaTime::make(1, 2), 0.0}),
            hashOf(MixPlan::Ramp{MediaTime::make(1, 2), -0.0}));

  const std::unordered_map<InputKey, Gain> gains{{key("A"), Gain::unity}};
  const MixPlan fading{gains, half};
  // The gains are identical in these plans, so the ramp alone decides: having one differs from
  // having none, and two equal ramps compare by their time.
  EXPECT_NE(fading, (MixPlan{gains, std::nullopt}));
  EXPECT_EQ(fading, (MixPlan{gains, sameInNanoseconds}));
  EXPECT_EQ(hashOf(fading), hashOf(MixPlan{gains, sameInNanoseconds}));
}

TEST(MixPlan, SilenceHasNoGainsAndNoRamp) {
  EXPECT_EQ(MixPlan::silence, (MixPlan{{}, std::nullopt}));
  EXPECT_EQ(hashOf(MixPlan::silence), hashOf(MixPlan{{}, std::nullopt}));
  // A plan that lists a source at zero gain is inaudible but not equal to `silence`, so comparing
  // with `silence` tests for an empty plan, not for one that makes no sound.
  EXPECT_NE(MixPlan::silence, (MixPlan{{{key("A"), Gain::silent}}, std::nullopt}));
}

}  // namespace
