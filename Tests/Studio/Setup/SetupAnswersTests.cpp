/*
 * Checks the JSON record of the setup answers in both directions, and what the answer about the
 * sender means for streaming. Reading gives either complete answers or nullopt, with no partial
 * result in between. Only switching has to be present; the other members may be absent, but one
 * that is present with a bad value spoils the whole record.
 */
#include "Studio/Setup/SetupAnswers.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using Studio::SetupAnswers;
using Sender = SetupAnswers::Sender;
using Switching = SetupAnswers::Switching;
using StreamBase::SourceID;

// The defaults equal what reading gives for absent members, so a row names only what its payload
// holds.
SetupAnswers answered(Switching switching, bool showsWords = false,
                      std::optional<Sender> sender = std::nullopt,
                      std::optional<SourceID> picture = std::nullopt) {
  return {switching, showsWords, sender, std::move(picture)};
}

// Three checks a row: the payload reads as the answers, the answers write exactly the expected
// text, and that text reads as the same answers. For example {"switching":"oneCamera"} is written
// back with "showsWords":false in front, because showsWords is written even when absent from the
// payload, while an absent sender or picture is left out and unknown members are dropped.
TEST(SetupAnswersRecord, ReadsThePayloadAndWritesItBackWithSortedKeys) {
  struct Case {
    const char* what;
    std::string payload;
    SetupAnswers answers;
    std::string writtenBack;
  };
  const std::vector<Case> cases = {
      {"only the switching", R"({"switching":"oneCamera"})", answered(Switching::oneCamera),
       R"({"showsWords":false,"switching":"oneCamera"})"},
      {"every member",
       R"({"switching":"switcher","showsWords":true,"sender":"somethingElse","picture":"ATEM"})",
       answered(Switching::switcher, true, Sender::somethingElse, SourceID("ATEM")),
       R"({"picture":"ATEM","sender":"somethingElse","showsWords":true,"switching":"switcher"})"},
      {"other members are passed over",
       R"({"later":{"deep":[1,2]},"sender":"tessary","switching":"severalCameras","zoom":1.5})",
       answered(Switching::severalCameras, false, Sender::tessary),
       R"({"sender":"tessary","showsWords":false,"switching":"severalCameras"})"},
      {"blanks around the members",
       " {\n  \"showsWords\" : false,\n  \"switching\" : \"switcher\"\n}\n",
       answered(Switching::switcher), R"({"showsWords":false,"switching":"switcher"})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(SetupAnswers::read(c.payload), c.answers);
    EXPECT_EQ(c.answers.payload(), c.writtenBack);
    EXPECT_EQ(SetupAnswers::read(c.writtenBack), c.answers);
  }
}

// Words are matched by case and types are not converted, so "Switcher", 1 for a boolean or "true"
// in quotes all fail, even beside a good switching. Unknown members are passed over only if they
// are valid themselves, as the bad UTF-8 in a name shows.
TEST(SetupAnswersRecord, AnyOtherPayloadIsUnreadableAsAWhole) {
  // Nesting this deep could exhaust the stack of a reader that recursed without a limit. It is
  // tried alone and inside the unknown member x, because passing over a member has to keep to a
  // limit as well.
  const std::string deepArrays = std::string(10'000, '[') + std::string(10'000, ']');
  struct Case {
    const char* what;
    std::string payload;
  };
  const std::vector<Case> cases = {
      {"empty", ""},
      {"not JSON", "switching=oneCamera"},
      {"cut short", R"({"switching":"oneCam)"},
      {"an array", R"([{"switching":"oneCamera"}])"},
      {"a string", R"("oneCamera")"},
      {"null", "null"},
      {"no switching", R"({"showsWords":true,"sender":"tessary"})"},
      {"switching null", R"({"switching":null})"},
      {"switching in another case", R"({"switching":"Switcher"})"},
      {"switching a number", R"({"switching":3})"},
      {"sender in another case", R"({"switching":"oneCamera","sender":"Tessary"})"},
      {"sender a boolean", R"({"switching":"oneCamera","sender":true})"},
      {"showsWords a string", R"({"switching":"oneCamera","showsWords":"true"})"},
      {"showsWords a number", R"({"switching":"oneCamera","showsWords":1})"},
      {"picture a number", R"({"switching":"oneCamera","picture":5})"},
      {"picture an object", R"({"switching":"oneCamera","picture":{"id":"ATEM"}})"},
      {"10,000 nested arrays", deepArrays},
      {"10,000 nested arrays in a member", R"({"switching":"oneCamera","x":)" + deepArrays + "}"},
      {"invalid UTF-8 in a text", "{\"switching\":\"oneCamera\",\"picture\":\"\xC3\x28\"}"},
      {"invalid UTF-8 in a name", "{\"switching\":\"oneCamera\",\"\xFF\":1}"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SetupAnswers::read(c.payload), std::nullopt) << c.what;
  }
}

// A sender not yet answered counts as streaming from here, so the chosen services stay as they
// are; somethingElse empties the set whatever was chosen.
TEST(SetupAnswersRecord, OnlyAnotherSenderMakesTheStudioRecordOnly) {
  const std::unordered_set<std::string> chosen{"youtube", "facebook"};
  struct Case {
    std::optional<Sender> sender;
    bool recordsOnly;
    std::unordered_set<std::string> streamed;
  };
  const std::vector<Case> cases = {
      {std::nullopt, false, chosen},
      {Sender::tessary, false, chosen},
      {Sender::somethingElse, true, {}},
  };
  for (const Case& c : cases) {
    const SetupAnswers answers = answered(Switching::switcher, false, c.sender);
    // The payload includes the sender when there is one, so it tells the rows apart without a name
    // for each.
    SCOPED_TRACE(answers.payload());
    EXPECT_EQ(answers.recordsOnly(), c.recordsOnly);
    EXPECT_EQ(answers.streamed(chosen), c.streamed);
  }
}

}  // namespace
