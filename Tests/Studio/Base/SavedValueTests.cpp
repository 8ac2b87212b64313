/*
 * Checks how a record travels to and from the setup store, and when the result may be written
 * back. A table first turns store answers into a value plus a writable flag without touching a
 * disk; the other tests then run a real store in a temporary folder. Saved values are compared
 * whole, so one expectation covers both the value and the flag. The last test swaps the record's
 * described JSON for text from a function of the caller's.
 */
#include "Studio/Base/SavedValue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "Support/TemporaryFolder.h"

namespace {

using SetupStore::SetupLoad;
using SetupStore::SetupLoaded;
using SetupStore::SetupSource;

// A record of a kind of the studio's own.
struct Plan {
  std::string name;
  bool operator==(const Plan&) const = default;
  static constexpr auto description() {
    return StreamBase::describe(StreamBase::field("name", &Plan::name));
  }
};
using Saved = Studio::SavedValue<Plan>;

const SetupStore::SetupKind plans{"plans", 2, {1}};

// A record whose members are described out of name order, with a number that may not be finite.
struct Week {
  std::string title;
  double gain = 0;
  bool operator==(const Week&) const = default;
  static constexpr auto description() {
    using StreamBase::field;
    return StreamBase::describe(field("title", &Week::title), field("gain", &Week::gain));
  }
};

// Marks the text with the given version and the current source, so table rows differ only in their
// text, version and kind of answer.
SetupLoaded payload(std::string text, std::int64_t version) {
  return {std::move(text), version, SetupSource::current()};
}

TEST(SavedValueTest, TheStoresAnswerDecidesTheValueAndWhetherItMayBeWritten) {
  struct Case {
    const char* name;
    SetupStore::SetupResult<SetupLoad> answer;
    Saved expected;
  };
  const Plan easter{"Easter"};
  // The flag follows the kind of answer, not the payload: a failed load and the read-only answers
  // give false, the others true even without a value. A version 1 payload loaded under version 2
  // gives no value but may be replaced, while the same payload in a read-only answer may not.
  const std::vector<Case> cases = {
      {"the load fails", SetupStore::refused(SetupStore::SetupStoreError::unknownKind("plans")),
       {std::nullopt, false}},
      {"loaded, decodes", SetupLoad::loaded(payload(R"({"name":"Easter"})", 2)), {easter, true}},
      {"loaded, does not decode", SetupLoad::loaded(payload(R"({"name":3})", 2)),
       {std::nullopt, true}},
      {"loaded, older version", SetupLoad::loaded(payload(R"({"name":"Easter"})", 1)),
       {std::nullopt, true}},
      {"newer build, best decodes",
       SetupLoad::readOnly(payload(R"({"name":"Easter"})", 2), 3), {easter, false}},
      {"newer build, best is older",
       SetupLoad::readOnly(payload(R"({"name":"Easter"})", 1), 3), {std::nullopt, false}},
      {"newer build, best does not decode", SetupLoad::readOnly(payload("[", 2), 3),
       {std::nullopt, false}},
      {"newer build, nothing readable", SetupLoad::readOnly(std::nullopt, 3),
       {std::nullopt, false}},
      {"empty", SetupLoad::empty(), {std::nullopt, true}},
      {"unreadable", SetupLoad::unreadable(), {std::nullopt, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Saved::from(c.answer, plans.version()), c.expected);
  }
}

TEST(SavedValueTest, LoadsFromTheStoreEvenWhenANewerBuildWroteItsFile) {
  TestSupport::TemporaryFolder folder;
  // Each call makes a new store over the same folder, so a saved record reaches the next store
  // through its files.
  const auto open = [&](const SetupStore::SetupKind& kind) {
    return std::make_unique<SetupStore::SetupStore>(folder.path(), "Account", "Church",
                                                    std::vector{kind}, [] { return false; },
                                                    nullptr, "UTC");
  };
  const auto store = open(plans);
  EXPECT_EQ(Saved::load(*store, plans), (Saved{std::nullopt, true})) << "nothing saved yet";
  ASSERT_TRUE(store->save("plans", R"({"name":"Easter"})"));
  EXPECT_EQ(Saved::load(*store, plans), (Saved{Plan{"Easter"}, true}));

  // The temporary store's kind is at version 3 and its payload has no name. Easter coming back
  // below therefore shows that the version 2 record is still found, and false keeps this kind from
  // writing over the newer one.
  ASSERT_TRUE(open(SetupStore::SetupKind("plans", 3, {2, 1}))->save("plans", R"({"later":1})"));
  EXPECT_EQ(Saved::load(*open(plans), plans), (Saved{Plan{"Easter"}, false}));
}

TEST(SavedValueTest, SavesTheRecordsSortedJsonAndRefusesANumberJsonCannotHold) {
  TestSupport::TemporaryFolder folder;
  const SetupStore::SetupKind weeks{"weeks", 1};
  SetupStore::SetupStore store(
      folder.path(), "Account", "Church", {weeks}, [] { return false; }, nullptr, "UTC");
  using SavedWeek = Studio::SavedValue<Week>;
  const Week easter{"Easter", 0.5};
  ASSERT_TRUE(SavedWeek::save(easter, store, weeks));
  // The raw text is compared because a round trip alone would not show the order of the members:
  // title is described first, yet gain is written first.
  EXPECT_EQ(store.load("weeks")->found->payload, R"({"gain":0.5,"title":"Easter"})");
  EXPECT_EQ(SavedWeek::load(store, weeks), (SavedWeek{easter, true}));

  // JSON has no form for NaN, so the save has to fail before it replaces the Easter record, which
  // the last expectation reads back.
  const auto refused = SavedWeek::save(Week{"Pentecost", std::nan("")}, store, weeks);
  ASSERT_FALSE(refused);
  const auto* failure = std::get_if<Platform::Failure>(&refused.error());
  ASSERT_NE(failure, nullptr);
  EXPECT_EQ(failure->code, std::make_error_code(std::errc::invalid_argument));
  EXPECT_EQ(SavedWeek::load(store, weeks), (SavedWeek{easter, true})) << "nothing written";
}

TEST(SavedValueTest, SavesThroughTheRecordsOwnPayloadWhenGivenOne) {
  TestSupport::TemporaryFolder folder;
  SetupStore::SetupStore store(
      folder.path(), "Account", "Church", {plans}, [] { return false; }, nullptr, "UTC");
  // Easter becomes {"name":"Easter!"}. The added mark in the loaded record proves that this text
  // was stored and not the one from the description.
  const auto shouted = [](const Plan& plan) { return R"({"name":")" + plan.name + R"(!"})"; };
  ASSERT_TRUE(Saved::save(Plan{"Easter"}, store, plans, shouted));
  EXPECT_EQ(Saved::load(store, plans), (Saved{Plan{"Easter!"}, true}));
}

}  // namespace
