/*
 * Checks how sound settings travel between JSON and memory: a master gain plus a map of sources
 * keyed by identity. Two helpers paste raw JSON fragments into an otherwise valid document, so a
 * test varies one value and leaves the rest sound. Decoding refuses a value out of range with a
 * fixed sentence and the path to it, whereas building a source in code clamps the delay instead.
 * Both sides of that difference are pinned here.
 */
#include <gtest/gtest.h>

#include <string>

#include "SoundKit/Chain/SoundSettings.h"
#include "Support/Decoding.h"

namespace {

using SoundKit::SoundSettings;
using StreamBase::DecodingError;
using StreamBase::Gain;
using StreamBase::SourceID;
using TestSupport::refusesToDecode;

// Both arguments are pasted in unquoted and unchecked, so a caller can pass tokens no C++ number
// could carry. withSource("3", "0.5") gives {"master": {"linear": 0.5}, "sources": {"A": 3}}.
std::string withSource(const std::string& source, const std::string& master = "1") {
  return R"({"master": {"linear": )" + master + R"(}, "sources": {"A": )" + source + "}}";
}

// The delay is JSON text rather than an int: "\"10\"" makes a string, "2.5" a fraction, and
// "1001.0" keeps its decimal point, which an int would lose.
std::string sourceWithDelay(const std::string& delay) {
  return R"({"delayMs": )" + delay +
         R"(, "cutsBackgroundNoise": true, "evensOutVolume": false, "mustBeHeard": true})";
}

TEST(SoundSettings, ReadsTheMasterAndEachSourceByItsIdentity) {
  const auto empty =
      StreamBase::decodeJson<SoundSettings>(R"({"master": {"linear": 1}, "sources": {}})");
  EXPECT_EQ(empty, (SoundSettings{Gain::unity, {}}));

  // Members come in another order than the encoder writes them, and "colour" and "version" are
  // unknown names that must be ignored. The delays sit on the two limits, -200 and 1000, which are
  // themselves allowed.
  const auto settings = StreamBase::decodeJson<SoundSettings>(
      R"({"sources": {"Pulpit mic": {"mustBeHeard": false, "evensOutVolume": true,
            "cutsBackgroundNoise": false, "delayMs": -200, "colour": "red"},
          "b": {"delayMs": 1000, "cutsBackgroundNoise": true, "evensOutVolume": false,
            "mustBeHeard": true}},
          "master": {"linear": 0.5}, "version": 7})");
  EXPECT_EQ(settings.master, Gain(0.5f));
  ASSERT_EQ(settings.sources.size(), 2u);
  // The flags follow the delay as cutsBackgroundNoise, evensOutVolume, mustBeHeard. The first and
  // last are equal in both sources, so swapping those two would pass here; the writing test below
  // tells them apart.
  EXPECT_EQ(settings.sources.at(SourceID("Pulpit mic")),
            SoundSettings::Source(-200, false, true, false));
  EXPECT_EQ(settings.sources.at(SourceID("b")), SoundSettings::Source(1000, true, false, true));
}

TEST(SoundSettings, WritesTheDocumentedFormAndReadsItBack) {
  // The sources are listed b first while the expected text has a first, so the order of the output
  // must not depend on the order of insertion. The gain 0.75 is exact in binary, which keeps its
  // printed form short.
  const SoundSettings settings{Gain(0.75f),
                               {{SourceID("b"), SoundSettings::Source(40, true, true, false)},
                                {SourceID("a"), SoundSettings::Source(-120, false, false, true)}}};
  EXPECT_EQ(
      StreamBase::encodeJsonText(settings),
      R"({"master":{"linear":0.75},"sources":{"a":{"delayMs":-120,"cutsBackgroundNoise":false,)"
      R"("evensOutVolume":false,"mustBeHeard":true},"b":{"delayMs":40,"cutsBackgroundNoise":true,)"
      R"("evensOutVolume":true,"mustBeHeard":false}}})");
  EXPECT_EQ(TestSupport::roundTripped(settings), settings);
  // Equal settings must hash alike even when one was rebuilt from text, or a hashed container
  // would miss it.
  EXPECT_EQ(std::hash<SoundSettings>{}(TestSupport::roundTripped(settings)),
            std::hash<SoundSettings>{}(settings));
  // Each comparison changes one member only, first the sources and then the master, so an equality
  // that skipped either would fail.
  EXPECT_NE(settings, (SoundSettings{Gain(0.75f), {}}));
  EXPECT_NE(settings, (SoundSettings{Gain::unity, settings.sources}));
}

TEST(SoundSettings, ClampsADelayMadeInCode) {
  // Code gets the nearest limit where JSON gets a refusal: -201 becomes -200 here, but the same
  // number in a document is an error.
  EXPECT_EQ(SoundSettings::Source(5000, false, false, false).delayMs, 1000);
  EXPECT_EQ(SoundSettings::Source(-201, false, false, false).delayMs, -200);
  EXPECT_EQ(SoundSettings::Source(-37, false, false, false).delayMs, -37);
}

TEST(SoundSettings, RefusesWhatItCannotTrustWithoutRepairingIt) {
  struct Case {
    std::string text;
    DecodingError::Kind kind;
    std::string description;
  };
  using Kind = DecodingError::Kind;
  const std::string delayRefusal = "a delay is -200 to 1,000 ms";
  const std::string gainRefusal = "a gain is a finite multiplier, zero or more";
  // The first two rows lie one past each limit. A fraction is still a number, hence dataCorrupted,
  // while a quoted number or a 1 in place of a boolean has the wrong type. Leaving out a flag, the
  // master or the sources is an error too, as none has a default. 1e99 is a valid double but too
  // large for a float gain.
  const Case cases[] = {
      {withSource(sourceWithDelay("-201")), Kind::dataCorrupted, delayRefusal},
      {withSource(sourceWithDelay("1001")), Kind::dataCorrupted, delayRefusal},
      {withSource(sourceWithDelay("2.5")), Kind::dataCorrupted, ""},
      {withSource(sourceWithDelay("\"10\"")), Kind::typeMismatch, ""},
      {withSource(R"({"delayMs": 0, "cutsBackgroundNoise": true, "evensOutVolume": false})"),
       Kind::keyNotFound, ""},
      {withSource(R"({"delayMs": 0, "cutsBackgroundNoise": 1, "evensOutVolume": false,
                      "mustBeHeard": true})"),
       Kind::typeMismatch, ""},
      {withSource(sourceWithDelay("0"), "-0.5"), Kind::dataCorrupted, gainRefusal},
      {withSource(sourceWithDelay("0"), "1e99"), Kind::dataCorrupted, gainRefusal},
      {R"({"master": {"linear": 1}})", Kind::keyNotFound, ""},
      {R"({"sources": {}})", Kind::keyNotFound, ""},
      {R"({"master": {"linear": 1}, "sources": []})", Kind::typeMismatch, ""},
      {R"({"master": {"linear": 1}, "sources": {"A": 3}})", Kind::typeMismatch, ""},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(refusesToDecode<SoundSettings>(c.text, c.kind, c.description));
  }
}

TEST(SoundSettings, EveryNumberOutOfRangeGetsItsSettingsSentence) {
  const std::string delayRefusal = "a delay is -200 to 1,000 ms";
  // These leave the range in different ways: past 32 bits, past signed 64 bits, readable only as a
  // double, or, as 1001.0, whole but written with a point. The delay's own sentence must win over
  // the general one about Int32 in each case.
  for (const char* delay : {"3000000000", "-3000000000", "2147483648", "18446744073709551615",
                            "-9223372036854775809", "1e30", "-1e300", "1001.0"}) {
    EXPECT_TRUE(refusesToDecode<SoundSettings>(withSource(sourceWithDelay(delay)),
                                               DecodingError::Kind::dataCorrupted, delayRefusal))
        << delay;
  }
  const std::string gainRefusal = "a gain is a finite multiplier, zero or more";
  // The largest float is about 3.4028e38, so 3.5e38 only just overflows. -3000000000 fits a float
  // and is refused for its sign alone.
  for (const char* master : {"3.5e38", "1e39", "1e300", "-1e300", "-3000000000"}) {
    EXPECT_TRUE(refusesToDecode<SoundSettings>(withSource(sourceWithDelay("0"), master),
                                               DecodingError::Kind::dataCorrupted, gainRefusal))
        << master;
  }
  // The largest Float still reads; a fraction of a millisecond is not out of range but not a
  // whole number either.
  EXPECT_NO_THROW(StreamBase::decodeJson<SoundSettings>(
      withSource(sourceWithDelay("1000.0"), "3.4028234663852886e38")));
  EXPECT_TRUE(refusesToDecode<SoundSettings>(withSource(sourceWithDelay("999.5")),
                                             DecodingError::Kind::dataCorrupted,
                                             "Parsed JSON number <999.5> does not fit in Int32."));
}

TEST(SoundSettings, NamesTheDelayThatIsOutOfRange) {
  try {
    (void)StreamBase::decodeJson<SoundSettings>(withSource(sourceWithDelay("1001")));
    FAIL() << "decoded";
  } catch (const DecodingError& error) {
    // The path runs through the map key, so among several sources the message tells which one
    // holds the bad delay.
    EXPECT_EQ(error.codingPath().text(), "sources.A.delayMs");
  }
}

}  // namespace
