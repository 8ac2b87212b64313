/*
 * Pins down the saved form of an envelope: a JSON object with version, time, checksum and a Base64
 * payload. A golden text is compared byte for byte when writing, while reading accepts other
 * layouts and extra keys. The damage cases are made from that same golden text by replacing one
 * piece, so each starts from a document known to read. Any damage must give no envelope at all,
 * not a partly filled one.
 */
#include "SetupStore/Envelope.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "StoreFixture.h"
#include "StreamBase/Coding/Decoder.h"

namespace {

using SetupStore::Envelope;
using SetupStoreTesting::sundayMorning;

// The payload, its checksum and its Base64 form in `golden` belong together: changing this text
// means changing the other two. Its 13 bytes encode to 20 characters, ending in "==".
const std::string scenes = R"({"scenes":[]})";
const std::string scenesChecksum =
    "25f53890f6712f0a8798c58a1ecd2e0011c5bb7fd893a118a19969f57c80fc8d";

const std::string golden = R"({
  "checksum": "25f53890f6712f0a8798c58a1ecd2e0011c5bb7fd893a118a19969f57c80fc8d",
  "payload": "eyJzY2VuZXMiOltdfQ==",
  "saved": "2025-03-02T09:15:00Z",
  "version": 4
})";

TEST(Envelope, IsWrittenWithSortedKeysIndentedAndReadBack) {
  const Envelope envelope{4, sundayMorning, Envelope::checksumOf(scenes), scenes};
  EXPECT_EQ(envelope.checksum, scenesChecksum);
  EXPECT_EQ(Envelope::fileText(envelope), golden);
  EXPECT_EQ(Envelope::read(golden), envelope);
  // No reader depends on the layout or the order of the keys.
  EXPECT_EQ(Envelope::read(R"({"version":4,"saved":"2025-03-02T09:15:00Z","payload":
      "eyJzY2VuZXMiOltdfQ==",  "checksum":")" +
                           scenesChecksum + R"(", "other": [1]})"),
            envelope);
}

// An empty payload is a valid value and must not be confused with a missing one: it is written as
// an empty string and read back as such.
TEST(Envelope, AnEmptyPayloadChecksAsTheDigestOfNothing) {
  const Envelope empty{1, sundayMorning, Envelope::checksumOf(""), ""};
  EXPECT_EQ(empty.checksum, "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
  const std::string text = Envelope::fileText(empty).value();
  EXPECT_NE(text.find(R"("payload": "")"), std::string::npos);
  EXPECT_EQ(Envelope::read(text), empty);
}

TEST(Envelope, KeepsWholeSecondsOnly) {
  // The file holds 09:15:00 for a time of 09:15:00.7. The fraction is cut off and not rounded, or
  // any half second and more would come back as 09:15:01.
  const Envelope envelope{4, sundayMorning.advanced(0.7), Envelope::checksumOf(scenes), scenes};
  const std::optional<Envelope> back = Envelope::read(Envelope::fileText(envelope).value());
  ASSERT_TRUE(back);
  EXPECT_EQ(back->saved, sundayMorning);
}

// The golden file with one piece of text replaced.
std::string goldenWith(const std::string& piece, const std::string& replacement) {
  std::string text = golden;
  const std::size_t at = text.find(piece);
  // A piece that is not in the golden text fails here under its own name, before `replace` throws
  // for a position past the end. Without a match the case would test nothing.
  EXPECT_NE(at, std::string::npos) << piece;
  return text.replace(at, piece.size(), replacement);
}

TEST(Envelope, ReadsAsNothingWhateverIsWrong) {
  struct Case {
    const char* what;
    std::string bytes;
  };
  // Most edits keep the JSON well formed, so the named fault is what gets refused; the cases that
  // drop a key take its comma too. In the changed payload, "d" becomes "9", which still decodes,
  // to {"scenes":[}}, so the checksum has to catch it. The version 9223372036854775808 is one more
  // than a signed 64-bit integer holds.
  const Case cases[] = {
      {"not JSON", "scenes"},
      {"no bytes", ""},
      {"cut short", golden.substr(0, golden.size() / 2)},
      {"an array", "[" + golden + "]"},
      {"a number", "4"},
      {"a payload byte changed", goldenWith("eyJzY2VuZXMiOltdfQ==", "eyJzY2VuZXMiOlt9fQ==")},
      {"the checksum in capitals", goldenWith("25f53890f6712f0a", "25B3CF3B484EEF4E")},
      {"the checksum with blanks", goldenWith(scenesChecksum, " " + scenesChecksum)},
      {"the checksum cut", goldenWith(scenesChecksum, scenesChecksum.substr(0, 63))},
      {"no version", goldenWith(R"(,
  "version": 4)",
                                "")},
      {"a version in a string", goldenWith(R"("version": 4)", R"("version": "4")")},
      {"a fractional version", goldenWith(R"("version": 4)", R"("version": 4.5)")},
      {"a version beyond 64 bits",
       goldenWith(R"("version": 4)", R"("version": 9223372036854775808)")},
      {"a null version", goldenWith(R"("version": 4)", R"("version": null)")},
      {"no checksum", goldenWith(R"("checksum": ")" + scenesChecksum + R"(",)", "")},
      {"no payload", goldenWith(R"("payload": "eyJzY2VuZXMiOltdfQ==",)", "")},
      {"a payload as JSON", goldenWith(R"("eyJzY2VuZXMiOltdfQ==")", scenes)},
      {"Base64 of another alphabet", goldenWith("eyJzY2VuZXMiOltdfQ==", "eyJzY2VuZXMiOltdfQ")},
      {"Base64 with a line break", goldenWith("eyJzY2VuZXMi", R"(eyJzY2VuZXMi\n)")},
      {"Base64 with a blank", goldenWith("eyJzY2VuZXMi", "eyJzY2Vu ZXMi")},
      {"Base64 with bad padding", goldenWith("fQ==", "fQ=")},
      {"a date that is a word", goldenWith("2025-03-02T09:15:00Z", "Sunday")},
      {"a date that is a number", goldenWith(R"("2025-03-02T09:15:00Z")", "762599700")},
      {"an impossible date", goldenWith("2025-03-02", "2025-02-30")},
      {"a date without its zone", goldenWith("09:15:00Z", "09:15:00")},
      {"hour 24", goldenWith("09:15:00Z", "24:15:00Z")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Envelope::read(c.bytes), std::nullopt);
  }
}

}  // namespace
