/*
 * Checks when a user's acceptance of the legal documents still counts, how it is kept on disk, and
 * how the model decides between the local copy and the web's answer. The first tests cover the
 * version dates, the page addresses and the store by themselves. The rest drive the model through
 * a fixture whose queues run only on request, so a test can look at the state before an answer
 * arrives, or forget the user first.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "Pellora/LegalDocuments.h"
#include "Pellora/TermsModel.h"
#include "Pellora/TermsStore.h"
#include "Platform/Dispatch/ManualMainQueue.h"
#include "Platform/Files/ReadFile.h"
#include "Support/TemporaryFolder.h"

namespace Pellora {
namespace {

const std::string current(LegalDocuments::version);
// This is 2026-12-14T08:00:00Z, 32 hours after the start of the day that the current version
// names.
const Platform::Date morning = Platform::Date::fromUnixSeconds(1'797'235'200);

TEST(LegalDocuments, ALaterDateInTheSameFormCovers) {
  // Versions count by the day they name, but only in the exact form of the current one. 20261213
  // names the same day and still fails, as do a trailing space and a 32nd of December.
  const struct {
    std::string version;
    bool covers;
  } cases[] = {
      {current, true},
      {"December 14, 2026", true},
      {"January 2, 2027", true},
      {"December 12, 2026", false},
      {"2026-12-13", false},
      {"20261213", false},
      {"December 13, 2026 ", false},
      {"December 32, 2026", false},
      {"", false},
  };
  for (const auto& each : cases)
    EXPECT_EQ(LegalDocuments::covers(each.version), each.covers) << each.version;
  EXPECT_EQ(LegalDocuments::date(current), Platform::Date::fromUnixSeconds(1'797'120'000));
}

TEST(LegalDocuments, PagesAreUnderTheWebAddress) {
  const PelloraConfig config({{"QOV_WEB_URL", "https://web.example"}}, {});
  EXPECT_EQ(LegalDocuments::terms(config).absoluteString, "https://web.example/terms");
  EXPECT_EQ(LegalDocuments::privacy(config).absoluteString, "https://web.example/privacy");
}

TEST(TermsAcceptance, IsCurrentOnlyWhenBothVersionsCover) {
  EXPECT_TRUE(
      (TermsAcceptance{current, current, morning, TermsAcceptance::Source::app}.isCurrent()));
  EXPECT_FALSE((TermsAcceptance{current, "December 1, 2026", morning, TermsAcceptance::Source::app}
                    .isCurrent()));
}

TEST(TermsStore, KeepsOneAcceptancePerUser) {
  const TestSupport::TemporaryFolder folder;
  // The test does not make the Tessary folder, so the first save has to.
  const TermsStore store{folder / "Tessary/terms.json"};
  const TermsAcceptance ann{current, current, morning, TermsAcceptance::Source::web};
  // Ben's terms version is out of date on purpose: the store keeps an acceptance as given and
  // leaves it to isCurrent to judge it.
  const TermsAcceptance ben{"May 1, 2026", current, morning.advanced(1),
                            TermsAcceptance::Source::app};
  store.save(ann, "ann");
  store.save(ben, "ben");
  EXPECT_EQ(store.read("ann"), ann);
  EXPECT_EQ(store.read("ben"), ben);
  EXPECT_EQ(store.read("cid"), std::nullopt);
  const std::string text = Platform::readWholeFile(store.file).value_or("");
  EXPECT_NE(text.find(R"("acceptedAt":"2026-12-14T08:00:00Z","source":"web")"), std::string::npos)
      << text;
}

TEST(TermsStore, AFileThatDoesNotDecodeCountsAsEmpty) {
  const TestSupport::TemporaryFolder folder;
  const TermsStore store{folder / "terms.json"};
  // An unknown source or a fraction of a second in the time is refused just like text that is not
  // JSON.
  for (
      const std::string bytes :
      {"[]", "garbage",
       R"({"ann":{"termsVersion":"x","privacyVersion":"x","acceptedAt":"2026-12-14T08:00:00Z","source":"email"}})",
       R"({"ann":{"termsVersion":"x","privacyVersion":"x","acceptedAt":"2026-12-14T08:00:00.5Z","source":"app"}})"}) {
    // Opening the stream empties the file, and the temporary closes at the end of the statement,
    // so the bytes are on disk before the read.
    std::ofstream(store.file) << bytes;
    EXPECT_EQ(store.read("ann"), std::nullopt) << bytes;
  }
  const TermsAcceptance ben{current, current, morning, TermsAcceptance::Source::app};
  // An unreadable file must not block later saves.
  store.save(ben, "ben");
  EXPECT_EQ(store.read("ben"), ben);
}

// The model on a manual main queue, with the web lookup on a manual worker queue: the test
// runs the worker's and then the main queue's work when it wants the answer to arrive.
struct TermsFixture : ::testing::Test {
  TestSupport::TemporaryFolder folder;
  TermsStore store{folder / "terms.json"};
  Platform::ManualMainQueue main;
  Platform::ManualMainQueue worker;
  std::optional<TermsAcceptance> web;
  int lookups = 0;
  // Declared last because members are built in order of declaration, and the model's constructor
  // takes the queues and the store above. The lookup reads web when it runs, so a test can set the
  // answer after the fixture is built.
  TermsModel model{main, worker, store, [this] {
                     ++lookups;
                     return web;
                   }};

  // The worker goes first because its lookup is what puts the answer on the main queue; the other
  // way round, the answer would still be waiting there.
  void answer() {
    worker.runUntilIdle();
    main.runUntilIdle();
  }
};

using State = TermsModel::State;

TEST_F(TermsFixture, ACurrentLocalAcceptanceNeedsNoLookup) {
  store.save({current, current, morning, TermsAcceptance::Source::app}, "ann");
  model.check("ann");
  // No queue has run yet, so check must settle this from the store alone.
  EXPECT_EQ(model.state().get(), State::accepted);
  // Gives a lookup that should not exist the chance to run and be counted.
  answer();
  EXPECT_EQ(lookups, 0);
}

TEST_F(TermsFixture, TheWebDecidesOtherwise) {
  const TermsAcceptance fromWeb{current, current, morning, TermsAcceptance::Source::web};
  const struct {
    const char* what;
    std::optional<TermsAcceptance> local;
    std::optional<TermsAcceptance> web;
    State state;
  } cases[] = {
      {"nothing anywhere", std::nullopt, std::nullopt, State::needed},
      {"an old local one, a current web one",
       TermsAcceptance{"May 1, 2026", current, morning, TermsAcceptance::Source::app}, fromWeb,
       State::accepted},
      {"a web one that is not current", std::nullopt,
       TermsAcceptance{"May 1, 2026", current, morning, TermsAcceptance::Source::web},
       State::needed},
      {"another user's current one", std::nullopt, std::nullopt, State::needed},
  };
  int user = 0;
  for (const auto& each : cases) {
    // A fresh id for each case, so that no case finds an acceptance saved by an earlier one.
    const std::string id = "user" + std::to_string(++user);
    if (each.local) store.save(*each.local, id);
    // A current acceptance under another id must never count for this user.
    store.save(fromWeb, "someone else");
    web = each.web;
    model.forget();
    model.check(id);
    EXPECT_EQ(model.state().get(), State::checking) << each.what;
    answer();
    EXPECT_EQ(model.state().get(), each.state) << each.what;
    // An accepted web answer replaces the local copy, whereas one that is not current leaves the
    // store as it was.
    EXPECT_EQ(store.read(id), each.state == State::accepted ? fromWeb : each.local) << each.what;
  }
}

TEST_F(TermsFixture, ChecksAUserOnceUntilForgotten) {
  model.check("ann");
  answer();
  EXPECT_EQ(model.state().get(), State::needed);
  // The answer for ann is already known, so this check starts no second lookup and lookups stays
  // at 1.
  model.check("ann");
  answer();
  EXPECT_EQ(lookups, 1);
  EXPECT_EQ(model.state().get(), State::needed);
  model.forget();
  EXPECT_EQ(model.state().get(), State::checking);
  model.check("ann");
  answer();
  EXPECT_EQ(lookups, 2);
}

TEST_F(TermsFixture, ALateAnswerForAUserNoLongerCheckedChangesNothing) {
  web = TermsAcceptance{current, current, morning, TermsAcceptance::Source::web};
  model.check("ann");
  // The lookup is already queued, so its answer still comes, but for a user who is no longer being
  // checked.
  model.forget();
  answer();
  EXPECT_EQ(model.state().get(), State::checking);
  EXPECT_EQ(store.read("ann"), std::nullopt);
  model.check("ben");
  // Checking cid supersedes ben while both lookups are pending. Both bring the same acceptance,
  // and only cid's may be saved.
  model.check("cid");
  answer();
  EXPECT_EQ(store.read("ben"), std::nullopt);
  EXPECT_EQ(store.read("cid"), web);
}

TEST_F(TermsFixture, AcceptingRecordsTheVersionsNowInForce) {
  // Before a check there is no user to accept for, so nothing is saved, not even under an empty
  // id.
  model.accept(morning);
  EXPECT_EQ(model.state().get(), State::checking);
  EXPECT_EQ(store.read(""), std::nullopt);
  model.check("ann");
  answer();
  ASSERT_EQ(model.state().get(), State::needed);
  model.accept(morning);
  EXPECT_EQ(model.state().get(), State::accepted);
  // The versions are spelled out here instead of taken from current, so changing
  // LegalDocuments::version means changing this line too.
  EXPECT_EQ(store.read("ann"), (TermsAcceptance{"December 13, 2026", "December 13, 2026", morning,
                                                TermsAcceptance::Source::app}));
}

}  // namespace
}  // namespace Pellora
