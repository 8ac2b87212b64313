/*
 * Checks how the stored choice and the privacy signal combine into one answer, with defaults files
 * written to a temporary folder. Reporting is allowed unless the choice is `declined` or the
 * signal is on, and the notice is due while the choice is undecided and the signal off. For the
 * signal, the administrator's file comes before the user's. The tests rewrite the files under one
 * living `ReportsConsent`, so its answers have to come from the files as they are at the time of
 * the question.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "SetupStore/Defaults.h"
#include "Support/TemporaryFolder.h"
#include "Telemetry/Config/ReportsConsent.h"

namespace {

using SetupStore::Defaults;
using Telemetry::ReportsConsent;
using Choice = ReportsConsent::Choice;

// A file stream does not create folders, so the parents are made first. The stream is a temporary
// that closes at the end of its statement, so the text is written out before anyone reads it.
void writeFile(const std::filesystem::path& file, const std::string& text) {
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::trunc) << text;
}

// The user's defaults file and one administrator's file, each in its own folder.
struct Files {
  // The order of the members matters: both paths need `folder`, and `consent` needs both paths.
  // Neither file exists until a test writes it.
  TestSupport::TemporaryFolder folder;
  std::filesystem::path user = folder / "user" / "defaults.json";
  std::filesystem::path system = folder / "system" / "Tessary" / "defaults.json";
  ReportsConsent consent{std::make_shared<Defaults>(user), {std::make_shared<Defaults>(system)}};
};

TEST(ReportsConsent, AnswersFollowTheChoiceAndTheSignal) {
  struct Case {
    std::string user;
    Choice choice;
    bool signal;
    bool allows;
    bool needsNotice;
  };
  // Text and type must match exactly: `Accepted`, an unknown word or an integer reads as
  // undecided, and a signal stored as the string `true` does not count. An undecided user is still
  // reported on, with the notice due. A real signal beats even an accepted choice and takes the
  // notice away.
  for (
      const Case& each : std::vector<Case>{
          {"", Choice::undecided, false, true, true},
          {R"({"telemetry.choice": {"string": "accepted"}})", Choice::accepted, false, true, false},
          {R"({"telemetry.choice": {"string": "declined"}})", Choice::declined, false, false,
           false},
          {R"({"telemetry.choice": {"string": "maybe"}})", Choice::undecided, false, true, true},
          {R"({"telemetry.choice": {"string": "Accepted"}})", Choice::undecided, false, true, true},
          {R"({"telemetry.choice": {"integer": 1}})", Choice::undecided, false, true, true},
          {R"({"telemetry.choice": {"string": "accepted"}, "telemetry.disabled": {"boolean": true}})",
           Choice::accepted, true, false, false},
          {R"({"telemetry.disabled": {"boolean": true}})", Choice::undecided, true, false, false},
          {R"({"telemetry.disabled": {"string": "true"}})", Choice::undecided, false, true, true},
      }) {
    Files files;
    if (!each.user.empty()) writeFile(files.user, each.user);
    EXPECT_EQ(files.consent.choice(), each.choice) << each.user;
    EXPECT_EQ(files.consent.privacySignal(), each.signal) << each.user;
    EXPECT_EQ(files.consent.allows(), each.allows) << each.user;
    EXPECT_EQ(files.consent.needsNotice(), each.needsNotice) << each.user;
  }
}

TEST(ReportsConsent, TheChoiceIsStoredAsItsText) {
  Files files;
  ASSERT_TRUE(files.consent.setChoice(Choice::declined));
  EXPECT_EQ(files.consent.choice(), Choice::declined);
  // A second `Defaults` on the same path shows what reached the file, not what the first one holds
  // in memory.
  EXPECT_EQ(Defaults(files.user).value("telemetry.choice"),
            Defaults::Value(std::string("declined")));
  ASSERT_TRUE(files.consent.setChoice(Choice::accepted));
  EXPECT_EQ(files.consent.choice(), Choice::accepted);
  EXPECT_FALSE(std::filesystem::exists(files.system));
}

TEST(ReportsConsent, TheAdministratorsSignalWinsAndIsReadFresh) {
  Files files;
  writeFile(files.user, R"({"telemetry.disabled": {"boolean": true}})");
  EXPECT_TRUE(files.consent.privacySignal());
  // An explicit false from the administrator overrides the user's true: the first file with the
  // key decides, not the stricter value.
  writeFile(files.system, R"({"telemetry.disabled": {"boolean": false}})");
  EXPECT_FALSE(files.consent.privacySignal());
  writeFile(files.system, R"({"telemetry.disabled": {"boolean": true}})");
  // This replaces the user's whole file and so removes the signal from it; the true now comes from
  // the administrator alone.
  writeFile(files.user, R"({"telemetry.choice": {"string": "accepted"}})");
  EXPECT_TRUE(files.consent.privacySignal());
  EXPECT_FALSE(files.consent.allows());
  // A system file without the key leaves the user's own answer.
  writeFile(files.system, R"({})");
  EXPECT_FALSE(files.consent.privacySignal());
  EXPECT_TRUE(files.consent.allows());
  std::filesystem::remove(files.system);
  EXPECT_FALSE(files.consent.privacySignal());
}

TEST(ReportsConsent, TheAdministratorsFilesLieInTheSystemConfigFolders) {
  // The variable belongs to the whole process, so its value is copied before `setenv` can make the
  // pointer from `getenv` stale. An empty optional remembers that it was not set at all.
  std::optional<std::string> old;
  if (const char* value = std::getenv("XDG_CONFIG_DIRS")) old = value;
  ::setenv("XDG_CONFIG_DIRS", "/opt/site:/etc/xdg", 1);
  // The files keep the order of the folders in the variable, where an earlier folder takes
  // precedence. A mismatch does not end the test here, so the variable is still restored.
  EXPECT_EQ(ReportsConsent::administratorFiles(),
            (std::vector<std::filesystem::path>{"/opt/site/Tessary/defaults.json",
                                                "/etc/xdg/Tessary/defaults.json"}));
  if (old) {
    ::setenv("XDG_CONFIG_DIRS", old->c_str(), 1);
  } else {
    ::unsetenv("XDG_CONFIG_DIRS");
  }
}

}  // namespace
