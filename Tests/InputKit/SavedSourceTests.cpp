/*
 * Pins down the JSON form of a device identity and of a saved source in both directions. Fixed
 * values are encoded and compared with exact text, then decoded again and compared with the value
 * they came from. Refused records go through a table that names the error kind and the coding path
 * expected for each text. The last test feeds very large documents, to show that size alone is no
 * reason to refuse while nesting depth and number range are.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "InputKit/Contract/DeviceIdentity.h"
#include "InputKit/Contract/SavedSource.h"
#include "Support/Decoding.h"
#include "Support/Hashing.h"

namespace {

using namespace InputKit;
using StreamBase::decodeJson;
using StreamBase::DecodingError;
using StreamBase::encodeJsonText;
using TestSupport::refusesToDecode;
using TestSupport::roundTripped;

// Location is the largest unsigned 32-bit number, 2^32 - 1, so the round trips run at the upper
// limit. One more, 4294967296, is refused in the table of bad records.
const DeviceIdentity full{.serial = "S1",
                          .vendor = 7899,
                          .product = 48725,
                          .name = "UltraStudio Recorder",
                          .location = 4294967295u};

TEST(DeviceIdentity, WritesEveryFieldThatIsThere) {
  EXPECT_EQ(encodeJsonText(full),
            R"({"serial":"S1","vendor":7899,"product":48725,"name":"UltraStudio Recorder",)"
            R"("location":4294967295})");
  // Fields without a value leave no key behind, not even a null.
  EXPECT_EQ(encodeJsonText(DeviceIdentity{.name = "Cam"}), R"({"name":"Cam"})");
  EXPECT_EQ(roundTripped(full), full);
  EXPECT_EQ(decodeJson<DeviceIdentity>(R"({"name":"Cam"})"), DeviceIdentity{.name = "Cam"});
  // A null serial reads as absent, and a negative vendor is accepted, unlike a negative location.
  // The parentheses around the expected value are needed because the macro would otherwise split
  // it at the comma between the braces.
  EXPECT_EQ(decodeJson<DeviceIdentity>(R"({"name":"Cam","serial":null,"vendor":-3})"),
            (DeviceIdentity{.vendor = -3, .name = "Cam"}));
  // A whole number written with a fraction of zero still counts as an integer; 1.5 does not and is
  // refused below.
  EXPECT_EQ(decodeJson<DeviceIdentity>(R"({"name":"Cam","location":4294967295.0})").location,
            4294967295u);
}

TEST(SavedSource, WritesTheRoleAndWhatIsThere) {
  const SavedSource plain{InputRole::camera, std::nullopt, std::nullopt};
  const SavedSource switcher{InputRole::switcher, StreamBase::SourceID("SOUND"), full};
  EXPECT_EQ(encodeJsonText(plain), R"({"role":"camera"})");
  EXPECT_EQ(encodeJsonText(switcher),
            R"({"role":"switcher","pairedSound":"SOUND","identity":{"serial":"S1",)"
            R"("vendor":7899,"product":48725,"name":"UltraStudio Recorder",)"
            R"("location":4294967295}})");
  EXPECT_EQ(roundTripped(plain), plain);
  EXPECT_EQ(roundTripped(switcher), switcher);
  // Hashes of unequal values may collide in general, so this holds for these two values and is no
  // rule for others.
  EXPECT_NE(TestSupport::hashOf(plain), TestSupport::hashOf(switcher));
}

// One text that must be refused. The path is dotted from the root and empty for the root itself. A
// missing key is reported at the object that lacks it: an empty identity gives "identity", not
// "identity.name".
struct Bad {
  const char* text;
  DecodingError::Kind kind;
  std::string path;
};

TEST(SavedSource, RefusesBadRecordsWithTheirPath) {
  using Kind = DecodingError::Kind;
  // A wrong JSON type is a typeMismatch, while a number of the right type that does not fit is
  // dataCorrupted. The large integers sit just past a limit: 9223372036854775808 is 2^63, one
  // above the signed 64-bit maximum, -9223372036854775809 is one below its minimum, and
  // 18446744073709551616 is 2^64. Role is required, so null there is a valueNotFound, whereas a
  // null serial is accepted.
  const std::vector<Bad> bad{
      {R"({})", Kind::keyNotFound, ""},
      {R"({"pairedSound":"A"})", Kind::keyNotFound, ""},
      {R"({"role":"Camera"})", Kind::dataCorrupted, "role"},
      {R"({"role":"switcher "})", Kind::dataCorrupted, "role"},
      {R"({"role":""})", Kind::dataCorrupted, "role"},
      {R"({"role":null})", Kind::valueNotFound, "role"},
      {R"({"role":1})", Kind::typeMismatch, "role"},
      {R"({"role":"camera","pairedSound":5})", Kind::typeMismatch, "pairedSound"},
      {R"({"role":"camera","identity":"Cam"})", Kind::typeMismatch, "identity"},
      {R"({"role":"camera","identity":{}})", Kind::keyNotFound, "identity"},
      {R"({"role":"camera","identity":{"name":"C","location":-1}})", Kind::dataCorrupted,
       "identity.location"},
      {R"({"role":"camera","identity":{"name":"C","location":1.5}})", Kind::dataCorrupted,
       "identity.location"},
      {R"({"role":"camera","identity":{"name":"C","location":4294967296}})", Kind::dataCorrupted,
       "identity.location"},
      {R"({"role":"camera","identity":{"name":"C","location":1e300}})", Kind::dataCorrupted,
       "identity.location"},
      {R"({"role":"camera","identity":{"name":"C","location":"1"}})", Kind::typeMismatch,
       "identity.location"},
      {R"({"role":"camera","identity":{"name":"C","vendor":9223372036854775808}})",
       Kind::dataCorrupted, "identity.vendor"},
      {R"({"role":"camera","identity":{"name":"C","product":-9223372036854775809}})",
       Kind::dataCorrupted, "identity.product"},
      {R"({"role":"camera","identity":{"name":"C","vendor":18446744073709551616}})",
       Kind::dataCorrupted, "identity.vendor"},
      {R"({"role":"camera","identity":{"name":"C","product":2.5}})", Kind::dataCorrupted,
       "identity.product"},
      {R"({"role":"camera","identity":{"name":7}})", Kind::typeMismatch, "identity.name"},
      {R"({"role":"camera","identity":{"name":"C","serial":[]}})", Kind::typeMismatch,
       "identity.serial"},
      {R"([])", Kind::typeMismatch, ""},
      {R"({"role":"camera")", Kind::dataCorrupted, ""},
  };
  for (const Bad& record : bad) {
    // Adds the text to any failure reported in this round, since the expectations below do not
    // show it themselves.
    SCOPED_TRACE(record.text);
    try {
      (void)decodeJson<SavedSource>(record.text);
      // Reached when decoding returned normally. The failure is not fatal, so the remaining
      // records are still tried.
      ADD_FAILURE() << "read although it should not";
    } catch (const DecodingError& error) {
      EXPECT_EQ(error.kind(), record.kind) << error.what();
      EXPECT_EQ(error.codingPath().text(), record.path);
    }
  }
}

TEST(SavedSource, DeepAndHugeDocumentsAreRefusedPlainly) {
  // The brackets balance, so the text is well-formed JSON and its depth is what gets it refused.
  const std::string deep =
      R"({"role":"camera","identity":)" + std::string(100000, '[') + std::string(100000, ']') + "}";
  // Refused by the JSON reader for its depth, before the record is looked at.
  EXPECT_TRUE(refusesToDecode<SavedSource>(deep, DecodingError::Kind::dataCorrupted,
                                           "The given data nests deeper than 256 levels."));
  // A name of 1,048,576 characters has to be read whole; there is no length limit at this size.
  const std::string longName =
      R"({"role":"camera","identity":{"name":")" + std::string(1 << 20, 'x') + R"("}})";
  EXPECT_EQ(decodeJson<SavedSource>(longName).identity->name.size(), 1u << 20);
  // 5000 digits exceed even the range of a double, about 1.8e308, so the number has to end as a
  // decoding error and not as infinity or a clipped value.
  const std::string hugeNumber =
      R"({"role":"camera","identity":{"name":"C","vendor":)" + std::string(5000, '9') + "}}";
  EXPECT_TRUE(refusesToDecode<SavedSource>(hugeNumber, DecodingError::Kind::dataCorrupted));
}

}  // namespace
