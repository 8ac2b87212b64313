/*
 * Fixes the JSON form in which a Sunday plan is stored, in both directions. Writing is compared
 * byte by byte with sorted keys; reading accepts absent, null and unknown members but rejects the
 * payload when a member has the wrong type. The last test sends the same text through a real store
 * and loads the plan from there.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "StreamBase/Coding/Encoding.h"
#include "Studio/Setup/SundayPlan.h"
#include "Support/TemporaryFolder.h"

namespace {

using Studio::SundayPlan;

// Sorted keys make the text independent of the order in which the members are encoded, so it can
// be compared as bytes.
std::string payload(const SundayPlan& plan) {
  return StreamBase::jsonText(StreamBase::encodeJson(plan), StreamBase::KeyOrder::sorted);
}

std::optional<SundayPlan> read(const std::string& text) {
  return Studio::SavedValue<SundayPlan>::json(text);
}

// Every field away from the empty plan's value, the numbers at the ends of their range.
SundayPlan fullPlan() {
  SundayPlan plan;
  plan.title = "Harvest/Thanksgiving";
  plan.details = "Live from St Mary's";
  plan.start = SundayPlan::Start{1, 10, 30};
  plan.whoToCall = "Ann 0123";
  plan.notes = {{"scene 1", "Welcome slide first"}, {"scene 2", ""}};
  // The lowest 64-bit value is written as a subtraction because its digits without the minus sign
  // do not fit a signed 64-bit literal.
  plan.looksRight = {{"scene 1", -9223372036854775807LL - 1}, {"scene 3", 9223372036854775807LL}};
  plan.visited = {1, 4, 7};
  plan.week = "2029-01-07";
  plan.thumbnail = "/home/church/Thumbnails/harvest.png";
  plan.startsCountdown = true;
  plan.countdownMinutes = 5;
  plan.asksToGoLive = true;
  plan.remindsToStop = true;
  plan.remindAfterMinutes = 115;
  return plan;
}

TEST(SundayPlanPayloadTest, WritesTheStoredBytesAndReadsThemBack) {
  struct Case {
    const char* name;
    SundayPlan plan;
    std::string bytes;
  };
  // An unset start or thumbnail is left out rather than written as null, so the empty plan has
  // twelve members and the full one fourteen. The slashes in the title and the path stay
  // unescaped.
  const std::vector<Case> cases = {
      {"the empty plan: twelve members, no start and no thumbnail", SundayPlan(),
       R"({"asksToGoLive":false,"countdownMinutes":10,"details":"","looksRight":{},"notes":{},)"
       R"("remindAfterMinutes":90,"remindsToStop":false,"startsCountdown":false,"title":"",)"
       R"("visited":[],"week":"","whoToCall":""})"},
      {"every field set", fullPlan(),
       R"({"asksToGoLive":true,"countdownMinutes":5,"details":"Live from St Mary's",)"
       R"("looksRight":{"scene 1":-9223372036854775808,"scene 3":9223372036854775807},)"
       R"("notes":{"scene 1":"Welcome slide first","scene 2":""},"remindAfterMinutes":115,)"
       R"("remindsToStop":true,"start":{"hour":10,"minute":30,"weekday":1},)"
       R"("startsCountdown":true,"thumbnail":"/home/church/Thumbnails/harvest.png",)"
       R"("title":"Harvest/Thanksgiving","visited":[1,4,7],"week":"2029-01-07",)"
       R"("whoToCall":"Ann 0123"})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both directions are compared with the same literal, so a mistake made alike in writing and
    // reading still shows.
    EXPECT_EQ(payload(c.plan), c.bytes);
    EXPECT_EQ(read(c.bytes), c.plan);
  }
}

TEST(SundayPlanPayloadTest, MissingAndNullMembersKeepTheEmptyPlansValues) {
  // Builds an expected plan from the empty one, so a case names just the members that differ from
  // the defaults.
  const auto with = [](auto change) {
    SundayPlan plan;
    change(plan);
    return plan;
  };
  struct Case {
    const char* name;
    std::string bytes;
    SundayPlan expected;
  };
  // A null counts as absent: null countdown minutes leave the default 10. Steps are kept as a set,
  // so 3, 1, 3, 3 reads as 1 and 3. Numbers out of range are read as they stand; a start such as
  // hour -1 is turned away later, when nextService is asked.
  const std::vector<Case> cases = {
      {"an empty object", "{}", SundayPlan()},
      {"every member null",
       R"({"title":null,"details":null,"start":null,"whoToCall":null,"notes":null,)"
       R"("looksRight":null,"visited":null,"week":null,"thumbnail":null,)"
       R"("startsCountdown":null,"countdownMinutes":null,"asksToGoLive":null,)"
       R"("remindsToStop":null,"remindAfterMinutes":null})",
       SundayPlan()},
      {"null countdown minutes and no reminder minutes",
       R"({"countdownMinutes":null,"startsCountdown":true})",
       with([](SundayPlan& p) { p.startsCountdown = true; })},
      {"members of other names, in the plan and in its start",
       R"({"colour":"red","start":{"weekday":1,"hour":9,"minute":0,"second":30}})",
       with([](SundayPlan& p) {
         p.start = SundayPlan::Start{1, 9, 0};
       })},
      {"repeated steps count once", R"({"visited":[3,1,3,3]})", with([](SundayPlan& p) {
         p.visited = {1, 3};
       })},
      {"no range is checked",
       R"({"start":{"weekday":9,"hour":-1,"minute":600},"countdownMinutes":-5,)"
       R"("remindAfterMinutes":9223372036854775807})",
       with([](SundayPlan& p) {
         p.start = SundayPlan::Start{9, -1, 600};
         p.countdownMinutes = -5;
         p.remindAfterMinutes = 9223372036854775807LL;
       })},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(read(c.bytes), c.expected);
  }
}

// One bad member loses the whole plan instead of falling back to that member's default. The
// members of a start are stricter than the plan's own: a start without its minute, or with a null
// hour, is refused.
TEST(SundayPlanPayloadTest, AMemberOfTheWrongTypeMakesThePayloadUnreadable) {
  const std::string deep = std::string(10000, '[') + std::string(10000, ']');
  // Integers must be written as integers, so 1.0 is refused although it is whole. 2^63 is one more
  // than the largest mark the full plan stores. The invalid UTF-8 case is an ordinary literal
  // because a raw one would keep the backslashes as text.
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"1 for a Bool", R"({"startsCountdown":1})"},
      {"a string for a Bool", R"({"asksToGoLive":"true"})"},
      {"a start without its minute", R"({"start":{"weekday":1,"hour":10}})"},
      {"a start with a null hour", R"({"start":{"weekday":1,"hour":null,"minute":0}})"},
      {"a start that is not an object", R"({"start":[1,10,30]})"},
      {"\"10\" for an integer", R"({"countdownMinutes":"10"})"},
      {"1.5 for an integer", R"({"remindAfterMinutes":1.5})"},
      {"1.0 for an integer", R"({"countdownMinutes":1.0})"},
      {"2^63 for an integer", R"({"looksRight":{"scene 1":9223372036854775808}})"},
      {"2^64 for an integer", R"({"countdownMinutes":18446744073709551616})"},
      {"an array for an object", R"({"notes":["scene 1","Welcome"]})"},
      {"a number for a note", R"({"notes":{"scene 1":7}})"},
      {"a string among the steps", R"({"visited":[1,"2"]})"},
      {"an object for the steps", R"({"visited":{"1":true}})"},
      {"a number for a text", R"({"thumbnail":3})"},
      {"an array for the plan", "[]"},
      {"10,000 levels", R"({"notes":)" + deep + "}"},
      {"invalid UTF-8", "{\"title\":\"\xC3\x28\"}"},
      {"not JSON", "{"},
  };
  for (const auto& [name, bytes] : cases) {
    SCOPED_TRACE(name);
    EXPECT_EQ(read(bytes), std::nullopt);
  }
}

// The name given to save must match the one in SundayPlan::kind(), or load would not find the
// plan. The true beside the loaded plan says that it may be written again.
TEST(SundayPlanPayloadTest, LoadsAsTheStoresSundayKind) {
  TestSupport::TemporaryFolder folder;
  SetupStore::SetupStore store(
      folder.path(), "Account", "Church", {SundayPlan::kind()}, [] { return false; }, nullptr,
      "UTC");
  ASSERT_TRUE(store.save("sunday", payload(fullPlan())));
  EXPECT_EQ(SundayPlan::load(store), (Studio::SavedValue<SundayPlan>{fullPlan(), true}));
}

}  // namespace
