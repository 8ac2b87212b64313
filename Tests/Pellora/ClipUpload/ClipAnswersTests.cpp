/*
 * Checks how ClipAnswers turns the JSON text of service answers into typed values, and which texts
 * it turns down. The readers return an optional, so an unreadable answer shows up as an empty
 * result rather than a half-filled value. Reservations are judged in two stages: reservation()
 * bounds the part size and the count each by itself, then carries() weighs both against a file's
 * byte size. The tests share no mutable state; small helpers wrap the member under test in an
 * otherwise good body, so that a refusal can be traced to that one member.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Pellora/ClipAnswers.h"

namespace Pellora {
namespace {

// Has neither braces nor a trailing comma, so whoever joins it must add both. The count of 3 is
// not weighed against any part size here, since reading a reservation doesn't know the file's
// length.
constexpr char reservedMembers[] =
    R"("sermon_video_id":"v1","sermon_id":"s1","session_id":"u1","total_parts":3)";

// The part size goes in as raw JSON text, without quotes, so the caller also picks its type: 8
// becomes a number, while "8" with its own quotes becomes a string.
std::string reserveAnswer(const std::string& partSize) {
  return std::string("{") + reservedMembers + R"(,"part_size":)" + partSize + "}";
}

// The date comes from the caller, not from the body, and must arrive unchanged in the result.
TEST(ClipAnswers, AReservationReadsItsFiveMembersAndIgnoresOthers) {
  const auto read = ClipAnswers::reservation(
      std::string("{") + reservedMembers + R"(,"part_size":8388608,"extra":[1,{}]})",
      Platform::Date{42});
  ASSERT_TRUE(read);
  // The extra parentheses are needed because the preprocessor would otherwise split the braced
  // list at its commas into several macro arguments.
  EXPECT_EQ(*read, (Reservation{"v1", "s1", "u1", 8388608, 3, Platform::Date{42}}));
  // A part size of 1 is readable although one-byte parts are refused for a large file later: this
  // stage only holds the range 1 to 268435456, both ends included.
  EXPECT_TRUE(ClipAnswers::reservation(reserveAnswer("1"), {}));
  EXPECT_TRUE(ClipAnswers::reservation(reserveAnswer("268435456"), {}));
}

TEST(ClipAnswers, AReservationWithABadPartSizeOrMemberIsUnreadable) {
  // Two values sit just outside a limit: 268435457 is one over the largest part size, and
  // 9223372036854775808 is one over what a signed 64-bit integer holds, so it must be refused and
  // not wrap to a negative number.
  for (const std::string partSize :
       {"0", "-1", "1.5", "\"8\"", "9223372036854775808", "268435457", "null", "true"}) {
    EXPECT_FALSE(ClipAnswers::reservation(reserveAnswer(partSize), {})) << partSize;
  }
  // Covers a missing member, a null, a wrong type, a fraction, text that isn't JSON, and JSON that
  // isn't an object. The last body is well formed except for the byte 0xff, which can't occur in
  // UTF-8.
  for (
      const std::string body : {
          R"({"sermon_id":"s1","session_id":"u1","part_size":5,"total_parts":3})",
          R"({"sermon_video_id":null,"sermon_id":"s1","session_id":"u1","part_size":5,"total_parts":3})",
          R"({"sermon_video_id":"v1","sermon_id":"s1","session_id":"u1","part_size":5})",
          R"({"sermon_video_id":7,"sermon_id":"s1","session_id":"u1","part_size":5,"total_parts":3})",
          R"({"sermon_video_id":"v1","sermon_id":"s1","session_id":"u1","part_size":5,"total_parts":2.5})",
          "not json",
          "[]",
          "{\"sermon_video_id\":\"\xff\",\"sermon_id\":\"s1\",\"session_id\":\"u1\",\"part_size\":"
          "5,"
          "\"total_parts\":3}",
      }) {
    EXPECT_FALSE(ClipAnswers::reservation(body, {})) << body;
  }
  // The brackets balance, so only the depth of 100,000 levels and the outer array are wrong. A
  // reader that recursed once per level could run out of stack here instead of returning an empty
  // result.
  const std::string deep = std::string(100'000, '[') + std::string(100'000, ']');
  EXPECT_FALSE(ClipAnswers::reservation(deep, {}));
}

TEST(ClipAnswers, AReservationCountsOneToTenThousandParts) {
  // The part size stays at a good 8 MiB, so the count alone decides each result.
  const auto counted = [](const std::string& totalParts) {
    return ClipAnswers::reservation(
        R"({"sermon_video_id":"v1","sermon_id":"s1","session_id":"u1","part_size":8388608,)"
        R"("total_parts":)" +
            totalParts + "}",
        {});
  };
  EXPECT_TRUE(counted("1"));
  EXPECT_TRUE(counted("10000"));
  // The last value is the largest signed 64-bit integer. It fits the type, so the range check has
  // to refuse it, not the number conversion.
  for (const std::string totalParts : {"0", "-3", "10001", "5243880", "9223372036854775807"}) {
    EXPECT_FALSE(counted(totalParts)) << totalParts;
  }
}

// Only parts a multipart storage takes, as many as the file makes of them, carry a file.
TEST(ClipAnswers, AReservationCarriesAFileInPartsAStorageTakesAndAsManyAsItMakes) {
  constexpr std::int64_t smallest = ClipAnswers::smallestPart;
  // This is 5 MiB (5,242,880) plus 1,000 bytes.
  constexpr std::int64_t fiveMB = 5'243'880;
  struct Case {
    const char* name;
    std::int64_t byteSize;
    std::int64_t partSize;
    // The count must equal the byte size divided by the part size, rounded up: 20 MiB in 8 MiB
    // parts gives two full parts and one of 4 MiB, so 3.
    std::int64_t totalParts;
    bool carries;
  };
  // The refused rows mostly break one rule while keeping the others. For parts a byte under the
  // smallest, four of them leave 4 bytes over, so 5 is the right count and only the size is at
  // fault. A lone part may be under the smallest size, as the 1,000-byte row shows, and so may the
  // last of several.
  for (const Case& each : std::vector<Case>{
           {"8 MiB parts of 20 MiB", 20 << 20, 8 << 20, 3, true},
           {"the smallest parts", 4 * smallest + 1, smallest, 5, true},
           {"one small part of a small file", 1000, 1000, 1, true},
           {"one part larger than the file", 1000, 8 << 20, 1, true},
           {"ten thousand parts", 10'000 * smallest, smallest, 10'000, true},
           {"the largest parts", 3 * ClipAnswers::largestPart, ClipAnswers::largestPart, 3, true},
           {"one-byte parts", fiveMB, 1, fiveMB, false},
           {"one-byte parts counted as few", fiveMB, 1, 5, false},
           {"parts a byte under the smallest", 4 * smallest, smallest - 1, 5, false},
           {"ten thousand and one parts", 10'000 * smallest + 1, smallest, 10'001, false},
           {"a part over the largest", std::int64_t{3} << 30, ClipAnswers::largestPart + 1, 12,
            false},
           {"a count one short", 4 * smallest + 1, smallest, 4, false},
           {"a count one over", 4 * smallest + 1, smallest, 6, false},
           {"no bytes", 0, smallest, 1, false},
           {"no part size", fiveMB, 0, 1, false},
           {"a negative part size", fiveMB, -smallest, -80, false},
       }) {
    // Built directly rather than read from JSON, so that carries() also meets values reservation()
    // would turn down, such as a part size of 0, by which it must not divide.
    const Reservation reservation{"v1", "s1", "u1", each.partSize, each.totalParts, {}};
    EXPECT_EQ(ClipAnswers::carries(reservation, each.byteSize), each.carries) << each.name;
  }
}

// An empty header value is accepted, but an empty header name is not.
TEST(ClipAnswers, ASignedPartMustGoToASafeAddressWithHeadersThatCannotSplitTheRequest) {
  const auto part = ClipAnswers::signedPart(
      R"({"url":"https://storage.example/u1/1?sig=a","headers":{"Content-Type":"video/mp4","x-sig":""}})");
  ASSERT_TRUE(part);
  EXPECT_EQ(part->url, "https://storage.example/u1/1?sig=a");
  EXPECT_EQ(part->headers,
            (std::map<std::string, std::string>{{"Content-Type", "video/mp4"}, {"x-sig", ""}}));
  // Plain http is accepted for these loopback hosts only as a counterpart to the storage.example
  // row below, which is refused. The upper-case row shows that the scheme is compared without
  // regard to case.
  for (const std::string url : {"http://127.0.0.1:8080/u1/1", "http://localhost/u",
                                "http://[::1]:9/u", "HTTPS://storage.example/u"}) {
    EXPECT_TRUE(ClipAnswers::signedPart(R"({"url":")" + url + R"(","headers":{}})")) << url;
  }
  for (const std::string body : {
           R"({"url":"http://storage.example/u1/1","headers":{}})",
           R"({"url":"http://127.0.0.1@storage.example/u1/1","headers":{}})",
           R"({"url":"file:///etc/passwd","headers":{}})",
           R"({"url":"ftp://storage.example/x","headers":{}})",
           R"({"url":"https:/storage.example/x","headers":{}})",
           R"({"url":"https://storage.example/x\r\nX: y","headers":{}})",
           R"({"url":"https://storage.example/x","headers":{"Bad Name":"v"}})",
           R"({"url":"https://storage.example/x","headers":{"":"v"}})",
           R"({"url":"https://storage.example/x","headers":{"X-A":"v\r\nX-B: w"}})",
           R"({"url":"https://storage.example/x","headers":{"X-A":"v\nw"}})",
           R"({"url":"https://storage.example/x","headers":{"X-A":"v\u0000"}})",
           R"({"url":"https://storage.example/x","headers":{"X-A":1}})",
           R"({"url":"https://storage.example/x","headers":null})",
           R"({"url":"https://storage.example/x"})",
           R"({"headers":{}})",
       }) {
    EXPECT_FALSE(ClipAnswers::signedPart(body)) << body;
  }
}

TEST(ClipAnswers, APrecheckNeedsItsFourMembersAndReadsAnyOtherStateAsReady) {
  const auto read = ClipAnswers::precheck(
      R"({"state":"ready","church_name":"Grace","is_owner":false,"email_when_ready":true,"x":1})");
  ASSERT_TRUE(read);
  EXPECT_EQ(*read, (Precheck{"ready", "Grace", false, true}));
  EXPECT_EQ(read->state(), Precheck::State::ready);
  // The match is exact in case and spacing: "not_allowed " with a trailing space counts as ready.
  // The original text stays in the value, and state() interprets it on demand.
  for (const auto& [state, expected] : std::vector<std::pair<std::string, Precheck::State>>{
           {"not_allowed", Precheck::State::notAllowed},
           {"Ready", Precheck::State::ready},
           {"", Precheck::State::ready},
           {"not_allowed ", Precheck::State::ready}}) {
    EXPECT_EQ((Precheck{state, "", false, false}.state()), expected) << state;
  }
  // Flags must be JSON booleans; neither the string "false" nor the number 0 is converted.
  for (const std::string body : {
           R"({"state":"ready","church_name":"Grace","is_owner":false})",
           R"({"state":"ready","church_name":"Grace","is_owner":"false","email_when_ready":true})",
           R"({"state":null,"church_name":"Grace","is_owner":false,"email_when_ready":true})",
           R"({"state":"ready","church_name":"Grace","is_owner":0,"email_when_ready":true})",
       }) {
    EXPECT_FALSE(ClipAnswers::precheck(body)) << body;
  }
}

// The text passed in must hold at least one member, because the row already ends in a comma before
// it.
std::string sentRow(const std::string& extra) {
  return R"({"fingerprint":"f1","sermon_video_id":"v1","sermon_id":"s1","sent_at":"2024-05-19",)" +
         extra + "}";
}

TEST(ClipAnswers, SentRowsBecomeSermonsInTheirOrder) {
  // The second row has a null start and no end at all, and both read as an absent value. Statuses
  // other than the exact "ready" and "failed", here "READY" and the empty string, read as
  // processing.
  const auto read = ClipAnswers::sent(
      R"({"sent":[)" + sentRow(R"("status":"ready","start_seconds":600,"end_seconds":1800.5)") +
      "," + sentRow(R"("status":"READY","start_seconds":null)") + "," + sentRow(R"("status":"")") +
      "," + sentRow(R"("status":"failed")") + "]}");
  ASSERT_TRUE(read);
  ASSERT_EQ(read->size(), 4u);
  const auto day = Platform::Date::fromUnixSeconds(1716076800);
  EXPECT_EQ((*read)[0],
            (SentSermon{"f1", "v1", "s1", day, 600.0, 1800.5, SentSermon::Status::ready}));
  EXPECT_EQ((*read)[1].status, SentSermon::Status::processing);
  EXPECT_EQ((*read)[1].start, std::nullopt);
  EXPECT_EQ((*read)[1].end, std::nullopt);
  EXPECT_EQ((*read)[2].status, SentSermon::Status::processing);
  EXPECT_EQ((*read)[3].status, SentSermon::Status::failed);
  // An empty list is a good answer and must stay distinct from the empty optional that marks an
  // unreadable one.
  EXPECT_EQ(ClipAnswers::sent(R"({"sent":[]})"), std::vector<SentSermon>{});
}

TEST(ClipAnswers, OneBadRowMakesTheWholeSentAnswerUnreadable) {
  const std::string good = sentRow(R"("status":"ready")");
  // The first three bodies spoil the list itself. The others put a good row before the bad one, so
  // a reader that kept the rows it had already read would fail here.
  for (
      const std::string& body : {
          std::string(R"({"sent":null})"),
          std::string(R"({"other":[]})"),
          std::string(R"({"sent":{}})"),
          R"({"sent":[)" + good + "," + sentRow(R"("status":1)") + "]}",
          R"({"sent":[)" + good + "," + sentRow(R"("status":"ready","start_seconds":"600")") + "]}",
          R"({"sent":[)" + good +
              R"(,{"fingerprint":"f1","sermon_video_id":"v1","sermon_id":"s1","sent_at":"19/05/2024","status":"ready"}]})",
          R"({"sent":[)" + good +
              R"(,{"fingerprint":"f1","sermon_video_id":"v1","sermon_id":"s1","sent_at":1716076800,"status":"ready"}]})",
          R"({"sent":[)" + good +
              R"(,{"sermon_video_id":"v1","sermon_id":"s1","sent_at":"2024-05-19","status":"ready"}]})",
          R"({"sent":[)" + good + ",7]}",
      }) {
    EXPECT_FALSE(ClipAnswers::sent(body)) << body;
  }
}

TEST(ClipAnswers, DatesReadInThreeFormsAndOnlyOnTheCalendar) {
  const double day = 1716076800;  // 2024-05-19T00:00:00Z
  struct Case {
    const char* text;
    std::optional<double> unixSeconds;
  };
  // A time of 10:30 adds 37,800 seconds to the day. Fractions take one to nine digits, and a time
  // needs its seconds and a capital Z. The year 2000 has a 29 February because 400 divides it;
  // 1900 has none.
  for (const Case& each : std::initializer_list<Case>{
           {"2024-05-19T10:30:00.250Z", day + 37800.25},
           {"2024-05-19T10:30:00.2Z", day + 37800.2},
           {"2024-05-19T10:30:00.123456789Z", day + 37800.123456789},
           {"2024-05-19T10:30:00Z", day + 37800},
           {"2024-05-19", day},
           {"2024-02-29", 1709164800},
           {"2000-02-29T23:59:59Z", 951868799},
           {"1970-01-01", 0},
           {"2024-05-19T10:30:00.1234567890Z", std::nullopt},
           {"2024-05-19T10:30:00.Z", std::nullopt},
           {"2024-05-19T10:30:00", std::nullopt},
           {"2024-05-19T10:30:00+00:00", std::nullopt},
           {"2024-05-19T10:30Z", std::nullopt},
           {"2024-05-19T24:00:00Z", std::nullopt},
           {"2024-05-19T10:60:00Z", std::nullopt},
           {"2024-05-19T10:30:60Z", std::nullopt},
           {"2024-02-30", std::nullopt},
           {"2023-02-29", std::nullopt},
           {"1900-02-29", std::nullopt},
           {"2024-13-01", std::nullopt},
           {"2024-00-10", std::nullopt},
           {"2024-04-31", std::nullopt},
           {"19/05/2024", std::nullopt},
           {"2024-5-19", std::nullopt},
           {"2024-05-19 ", std::nullopt},
           {"2024-05-19t10:30:00Z", std::nullopt},
           {"", std::nullopt},
       }) {
    const auto read = ClipAnswers::date(each.text);
    if (!each.unixSeconds) {
      EXPECT_EQ(read, std::nullopt) << each.text;
      continue;
    }
    ASSERT_TRUE(read) << each.text;
    // Near 1.7 billion seconds neighbouring doubles lie about 0.24 microseconds apart, so nine
    // decimals can't be held exactly. This comparison allows for a few such steps of rounding.
    EXPECT_DOUBLE_EQ(read->unixSeconds(), *each.unixSeconds) << each.text;
  }
}

}  // namespace
}  // namespace Pellora
