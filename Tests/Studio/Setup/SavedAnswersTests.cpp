// The answers as kept in a real setup store: every way a load can end, through the store's own
// files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "Studio/Setup/SetupAnswers.h"
#include "Support/TemporaryFolder.h"

namespace {

using Studio::SetupAnswers;
using Saved = Studio::SavedValue<SetupAnswers>;

// These answers set all four fields, so a field lost between saving and loading shows up in the
// comparison; the payload test spells out how each one is written.
const SetupAnswers switcherAnswers{SetupAnswers::Switching::switcher, true,
                                   SetupAnswers::Sender::somethingElse,
                                   StreamBase::SourceID("ATEM")};

class SavedAnswers : public testing::Test {
 protected:
  // Each call makes a separate store object over the same folder, so a load through open() has to
  // find its answers on disk and not in what the fixture's store may hold in memory.
  std::unique_ptr<SetupStore::SetupStore> open(std::vector<SetupStore::SetupKind> kinds = {
                                                   SetupAnswers::kind()}) {
    return std::make_unique<SetupStore::SetupStore>(
        folder.path(), "Account", "Church", std::move(kinds), [] { return false; }, nullptr, "UTC");
  }
  // A build that writes the answers in a later version.
  std::unique_ptr<SetupStore::SetupStore> openNewer() {
    // The kind keeps its name but has version 2, so a save through this store makes the version 1
    // store read-only for the same answers.
    return open({SetupStore::SetupKind("setup-answers", 2, {1})});
  }
  std::filesystem::path currentFile() const { return store->folder() / "setup-answers.v1.json"; }

  // The folder must be declared before the store: members are initialised in this order and open()
  // reads folder.path(). Destruction runs the other way, so the store goes before its folder.
  TestSupport::TemporaryFolder folder;
  std::unique_ptr<SetupStore::SetupStore> store = open();
};

TEST_F(SavedAnswers, SavedAnswersLoadAgainAndMayBeChanged) {
  // The second member says whether a save may follow: none with true is a fresh start, none with
  // false must stay untouched.
  EXPECT_EQ(SetupAnswers::load(*store), (Saved{std::nullopt, true})) << "nothing saved yet";

  ASSERT_TRUE(SetupAnswers::save(switcherAnswers, *store));
  EXPECT_EQ(SetupAnswers::load(*open()), (Saved{switcherAnswers, true}));
  const auto stored = store->load("setup-answers");
  ASSERT_TRUE(stored && stored->found);
  // The exact text is compared, because files already on disk hold these keys and spellings.
  EXPECT_EQ(
      stored->found->payload,
      R"({"picture":"ATEM","sender":"somethingElse","showsWords":true,"switching":"switcher"})");

  const SetupAnswers oneCamera{SetupAnswers::Switching::oneCamera};
  ASSERT_TRUE(SetupAnswers::save(oneCamera, *store));
  EXPECT_EQ(SetupAnswers::load(*open()), (Saved{oneCamera, true}));
}

TEST_F(SavedAnswers, APayloadThatIsNoAnswersOpensAsNoneAndIsReplacedAtTheNextSave) {
  // The store takes this payload. It is the answers' own reading that turns it down, with its
  // capital S and three keys absent.
  ASSERT_TRUE(store->save("setup-answers", R"({"switching":"Switcher"})"));
  EXPECT_EQ(SetupAnswers::load(*store), (Saved{std::nullopt, true}));

  ASSERT_TRUE(SetupAnswers::save(switcherAnswers, *store));
  EXPECT_EQ(SetupAnswers::load(*store), (Saved{switcherAnswers, true}));
}

TEST_F(SavedAnswers, ADamagedFileOpensAsNoneAndIsReplacedAtTheNextSave) {
  ASSERT_TRUE(SetupAnswers::save(switcherAnswers, *store));
  // The temporary stream closes at the end of this statement, so the cut-off JSON is on disk
  // before the next load.
  std::ofstream(currentFile(), std::ios::trunc) << "{\"payload\":";
  EXPECT_EQ(store->load("setup-answers")->outcome, SetupStore::SetupLoad::Case::unreadable);
  EXPECT_EQ(SetupAnswers::load(*open()), (Saved{std::nullopt, true}));

  const SetupAnswers oneCamera{SetupAnswers::Switching::oneCamera};
  ASSERT_TRUE(SetupAnswers::save(oneCamera, *store));
  EXPECT_EQ(SetupAnswers::load(*open()), (Saved{oneCamera, true}));
}

TEST_F(SavedAnswers, ANewerBuildsFileKeepsTheAnswersOfThisVersionButRefusesSaving) {
  ASSERT_TRUE(SetupAnswers::save(switcherAnswers, *store));
  ASSERT_TRUE(openNewer()->save("setup-answers", R"({"cameras":"switched elsewhere"})"));
  EXPECT_EQ(store->load("setup-answers")->outcome, SetupStore::SetupLoad::Case::readOnly);
  // The newer save left the version 1 answers readable, so they still load, but with false.
  EXPECT_EQ(SetupAnswers::load(*store), (Saved{switcherAnswers, false}));

  const auto refused = SetupAnswers::save(SetupAnswers{}, *store);
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error(),
            SetupStore::SetupFailure(SetupStore::SetupStoreError::readOnly("setup-answers")));
  EXPECT_EQ(SetupAnswers::load(*open()), (Saved{switcherAnswers, false})) << "nothing written";
}

TEST_F(SavedAnswers, ANewerBuildsFileWithNothingOfThisVersionOpensAsNoneThatCannotBeSaved) {
  // Unlike the test above, version 1 never saved here, so there is nothing to fall back on.
  ASSERT_TRUE(openNewer()->save("setup-answers", R"({"cameras":"switched elsewhere"})"));
  EXPECT_EQ(SetupAnswers::load(*store), (Saved{std::nullopt, false}));
  EXPECT_FALSE(SetupAnswers::save(switcherAnswers, *store));
}

TEST_F(SavedAnswers, AStoreThatDoesNotKnowTheKindGivesNoneThatCannotBeSaved) {
  // This store knows only "sunday", so even a good set of answers has no place in it.
  const auto other = open({SetupStore::SetupKind("sunday", 1)});
  EXPECT_EQ(SetupAnswers::load(*other), (Saved{std::nullopt, false}));
  EXPECT_FALSE(SetupAnswers::save(switcherAnswers, *other));
}

}  // namespace
