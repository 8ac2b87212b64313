#include <gtest/gtest.h>

#include <csignal>
#include <optional>
#include <string>
#include <vector>

#include "SetupStore/Envelope.h"
#include "StoreFixture.h"
#include "Support/FaultyFileSystem.h"

namespace {

using namespace SetupStoreTesting;
using SetupStore::SetupLoad;
using TestSupport::FaultyFileSystem;
using TestSupport::FileStep;
namespace fs = std::filesystem;

struct Fault {
  const char* what;
  FileStep step;
  const char* onPath;
  bool newSaved;  // the step comes after the new file took its name
};

// Each step a save of a kind with a good current file takes.
const Fault backingUp[] = {
    {"making the folder", FileStep::createFolders, "", false},
    {"reading the old file", FileStep::readWholeFile, "scenes.v4.json", false},
    {"writing the backup", FileStep::write, "000001.json.new", false},
    {"flushing the backup", FileStep::flush, "000001.json.new", false},
    {"naming the backup", FileStep::moveWithoutReplacing, "backups/scenes.v4/000001.json", false},
    {"opening the new file", FileStep::open, "scenes.v4.json.new", false},
    {"writing the new file", FileStep::write, "scenes.v4.json.new", false},
    {"flushing the new file", FileStep::flush, "scenes.v4.json.new", false},
    {"renaming the new file", FileStep::rename, "scenes.v4.json", false},
    {"flushing the store's folder", FileStep::flushFolder, "%27s", true},
};

// Each step a save of a kind with a damaged current file takes.
const Fault quarantining[] = {
    {"moving the damaged file aside", FileStep::moveWithoutReplacing,
     "unreadable/scenes.v4.000001.json", false},
    {"writing the new file", FileStep::write, "scenes.v4.json.new", false},
    {"renaming the new file", FileStep::rename, "scenes.v4.json", false},
    {"flushing the quarantine", FileStep::flushFolder, "unreadable", true},
};

class SetupStoreFaults : public StoreFixture {
 protected:
  void withGoodCurrentFile() {
    fs::remove_all(folder);
    ASSERT_TRUE(store->save("scenes", "old"));
  }

  void withDamagedCurrentFile() {
    fs::remove_all(folder);
    put("backups/scenes.v4/000001.json", envelopeText("backup", 4));
    put("scenes.v4.json", "damaged");
  }

  // What a fresh store finds, and that the save left nothing half made behind.
  void expectWholeFiles(const std::string& expected, bool quarantined) {
    const auto loaded = open()->load("scenes");
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->outcome, SetupLoad::Case::loaded);
    EXPECT_EQ(payloadOf(loaded), expected);
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
      EXPECT_NE(entry.path().extension(), ".new") << entry.path();
    }
    for (const std::string& name : names("backups/scenes.v4")) {
      EXPECT_TRUE(SetupStore::Envelope::read(read("backups/scenes.v4/" + name).value())) << name;
    }
    EXPECT_EQ(names("unreadable").size(), quarantined ? 1u : 0u);
  }

  // Saves "new" with the step failing: the save fails unless the step comes after the new
  // file took its name, and every descriptor is closed.
  void saveFailing(const Fault& fault) {
    FaultyFileSystem files(fault.step, fault.onPath);
    const auto saved = open(files)->save("scenes", "new");
    EXPECT_GT(files.failures, 0);
    EXPECT_EQ(saved.has_value(), fault.newSaved);
    EXPECT_TRUE(files.openDescriptors.empty());
  }
};

TEST_F(SetupStoreFaults, AFailingStepLeavesTheOldSetupOrTheWholeNewOne) {
  for (const Fault& fault : backingUp) {
    SCOPED_TRACE(fault.what);
    withGoodCurrentFile();
    saveFailing(fault);
    expectWholeFiles(fault.newSaved ? "new" : "old", false);
  }
}

TEST_F(SetupStoreFaults, AFailingStepAroundAQuarantineFallsBackToTheBackups) {
  for (const Fault& fault : quarantining) {
    SCOPED_TRACE(fault.what);
    withDamagedCurrentFile();
    saveFailing(fault);
    const bool moved = fault.step != FileStep::moveWithoutReplacing;
    // After the quarantine the damaged file is in "unreadable"; before, it is where it was.
    EXPECT_EQ(fs::exists(folder / "scenes.v4.json"), !moved || fault.newSaved);
    expectWholeFiles(fault.newSaved ? "new" : "backup", moved);
  }
}

using SetupStoreFaultsDeathTest = SetupStoreFaults;

TEST_F(SetupStoreFaultsDeathTest, AProcessKilledAtAnyStepLeavesTheOldSetupOrTheNewOne) {
  for (const Fault& fault : backingUp) {
    SCOPED_TRACE(fault.what);
    withGoodCurrentFile();
    EXPECT_EXIT(
        {
          FaultyFileSystem files(fault.step, fault.onPath);
          files.dying = true;
          (void)open(files)->save("scenes", std::string(100'000, 'n'));
          std::raise(SIGKILL);  // a step the save did not reach dies all the same
        },
        testing::KilledBySignal(SIGKILL), "");
    const auto loaded = open()->load("scenes");
    ASSERT_TRUE(loaded);
    ASSERT_EQ(loaded->outcome, SetupLoad::Case::loaded);
    // The new payload is long: compare its length, so that a failure reads shortly.
    EXPECT_EQ(payloadOf(loaded)->size(), fault.newSaved ? 100'000u : 3u);
    EXPECT_EQ(loaded->found->source, SetupStore::SetupSource::current());
  }
}

}  // namespace
