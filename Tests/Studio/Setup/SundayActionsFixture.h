#pragma once

#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "SceneCore/Scene/Model/Calendar.h"
#include "Studio/Session/DateWriting.h"
#include "Studio/Session/ServiceSession.h"
#include "Studio/Setup/SetupAnswers.h"
#include "Studio/Setup/SundayActions.h"
#include "Studio/Setup/SundayPlan.h"
#include "Studio/Setup/UsualService.h"
#include "Studio/Support/InputActionsFixture.h"
#include "Support/FaultyFileSystem.h"

// The Sunday actions of a studio over the church's show and catalogue (the input actions'
// fixture), with the plan and the usual service in a setup store of their own whose renames
// fail while a test asks saves to fail. Dates are seen in New York, written in US English.
namespace SundayActionsFixtures {

using namespace InputActionsFixtures;
using Studio::SundayActions;
using Studio::SundayPlan;
using Studio::UsualService;

class SundayActionsTest : public InputActionsTest {
 protected:
  void SetUp() override {
    InputActionsTest::SetUp();
    openSession();
    openSunday();
  }
  void TearDown() override {
    sunday.reset();
    session.reset();
    InputActionsTest::TearDown();
  }

  // The service session over the runner as it stands, the destinations and keys kept.
  void openSession() {
    session = std::make_unique<Studio::ServiceSession>(*runner, destinations, keys, main,
                                                       [](const Telemetry::TelemetryEvent&) {});
  }

  // The Sunday actions built anew over the store, as a studio opening reads it.
  void openSunday() {
    sunday = std::make_unique<SundayActions>(
        *setups, *runner, *actions, send, say, [this] { return answers; }, calendar, writing,
        *session, main, thumbnails, thumbnailFiles);
  }

  // The studio opened anew on that show, with the church's catalogue and sound as before.
  void reopenWith(SceneCore::SceneSetup show) {
    sunday.reset();
    session.reset();
    actions.reset();
    open(std::move(show));
    controller().setSound(Studio::SavedInputs::soundPage(churchList()));
    make(churchList(), inputs.get());
    openSession();
    openSunday();
  }

  // A fresh start of what was sent, with a message line that still says something.
  static constexpr const char* before = "what the studio said before";
  void forget() {
    sent.clear();
    said = before;
  }

  // Every save of the plan or the usual service fails from now on, as on a full disk.
  void failSetupSaves() { setupFiles.limit = -1; }
  void letSetupSavesThrough() { setupFiles.limit = setupFiles.failures; }
  // How many files the setup store has written so far.
  std::size_t setupWrites() const { return setupFiles.renamed.size(); }

  // The bytes of a kind's current file; none when there is no such file.
  std::optional<std::string> fileOf(const SetupStore::SetupKind& kind) const {
    std::ifstream file(setups->folder() /
                       (kind.name() + ".v" + std::to_string(kind.version()) + ".json"));
    if (!file) return std::nullopt;
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
  }

  // A store over the same folder in which a later build knows the kind at version 2.
  std::unique_ptr<SetupStore::SetupStore> newerStore(const std::string& kind) {
    return std::make_unique<SetupStore::SetupStore>(
        setupsFolder, "Studio tests", "St Anne's",
        std::vector<SetupStore::SetupKind>{SetupStore::SetupKind(kind, 2, {1})},
        [] { return false; }, nullptr, "UTC");
  }

  // That wall-clock time in New York on that day of 2024.
  static Platform::Date newYork(int month, int day, int hour = 10, int minute = 0) {
    std::tm noon{};
    noon.tm_year = 2024 - 1900;
    noon.tm_mon = month - 1;
    noon.tm_mday = day;
    noon.tm_hour = 12;  // UTC noon falls on the same day in New York
    const Platform::Date dayOf =
        Platform::Date::fromUnixSeconds(static_cast<double>(timegm(&noon)));
    const auto at = SceneCore::Calendar::named("America/New_York")->date(hour, minute, 0, dayOf);
    EXPECT_TRUE(at);
    return at.value_or(dayOf);
  }

  // The plan and the usual service kept in another folder from now on, the actions not rebuilt.
  void moveSetups(std::filesystem::path to) {
    setupsFolder = std::move(to);
    setups = openSetups();
  }

  std::unique_ptr<SetupStore::SetupStore> openSetups() {
    return std::make_unique<SetupStore::SetupStore>(
        setupsFolder, "Studio tests", "St Anne's",
        std::vector<SetupStore::SetupKind>{SundayPlan::kind(), UsualService::kind()},
        [] { return false; }, nullptr, "UTC", Platform::Date::now, setupFiles);
  }

  TestSupport::FaultyFileSystem setupFiles{TestSupport::FileStep::rename};
  std::filesystem::path setupsFolder = folder / "Setups";
  std::unique_ptr<SetupStore::SetupStore> setups = [this] {
    setupFiles.limit = 0;  // saves go through until a test asks them to fail
    return openSetups();
  }();
  std::optional<Studio::SetupAnswers> answers;
  // Where stream thumbnails are copied (made by the first copy), through a file system whose
  // writes fail while a test asks them to.
  std::optional<std::filesystem::path> thumbnails = folder / "Tessary" / "Thumbnails";
  TestSupport::FaultyFileSystem thumbnailFiles = [] {
    TestSupport::FaultyFileSystem writes{TestSupport::FileStep::write};
    writes.limit = 0;
    return writes;
  }();
  SceneCore::Calendar calendar = *SceneCore::Calendar::named("America/New_York");
  Studio::DateWriting writing{"en_US", "America/New_York"};
  SetupStore::Defaults destinations{folder / "destinations.json"};
  Studio::SecretStore keys = Studio::SecretStore::memory();
  std::unique_ptr<Studio::ServiceSession> session;
  std::unique_ptr<SundayActions> sunday;
};

}  // namespace SundayActionsFixtures
