/*
 * Drives one settings file from several sides and compares two ways of reading it. `value` stays
 * with its first answer, while `currentValue` must follow the file through edits, removal and
 * damage. Each test works in its own temporary folder, so the file is absent until the test writes
 * it.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "SetupStore/Defaults.h"
#include "Support/TemporaryFolder.h"

namespace {

using SetupStore::Defaults;

void writeFile(const std::filesystem::path& file, const std::string& text) {
  std::ofstream(file, std::ios::trunc) << text;
}

// Another program changes the file while this one holds it open: `value` keeps what it read
// first, `currentValue` sees each change, including the file going away and coming back.
TEST(DefaultsCurrentValue, SeesWhatAnotherWriterChanged) {
  TestSupport::TemporaryFolder folder;
  const auto file = folder / "defaults.json";
  Defaults defaults(file);
  EXPECT_EQ(defaults.currentValue("flag"), std::nullopt);

  writeFile(file, R"({"flag": {"boolean": true}})");
  EXPECT_EQ(defaults.currentValue("flag"), Defaults::Value(true));
  // This is the first call of `value`, and it finds a file that did not exist when `defaults` was
  // built.
  EXPECT_EQ(defaults.value("flag"), Defaults::Value(true));

  // A second object on the same path plays the other program. Its write must reach `currentValue`
  // on the first object, but not the answer `value` already gave.
  Defaults other(file);
  ASSERT_TRUE(other.set("flag", Defaults::Value(false)));
  EXPECT_EQ(defaults.value("flag"), Defaults::Value(true));
  EXPECT_EQ(defaults.currentValue("flag"), Defaults::Value(false));

  // Rewritten in place, the same file.
  writeFile(file, R"({"flag": {"boolean": true }})");
  EXPECT_EQ(defaults.currentValue("flag"), Defaults::Value(true));

  std::filesystem::remove(file);
  EXPECT_EQ(defaults.currentValue("flag"), std::nullopt);
  writeFile(file, "not JSON");
  // Text that does not parse reads as an absent key, just like a missing file, and a later good
  // file is picked up again.
  EXPECT_EQ(defaults.currentValue("flag"), std::nullopt);
  writeFile(file, R"({"flag": {"string": "text"}})");
  EXPECT_EQ(defaults.currentValue("flag"), Defaults::Value(std::string("text")));
}

TEST(DefaultsCurrentValue, SeesItsOwnWritesAndKeepsAnUnreadableFileAside) {
  TestSupport::TemporaryFolder folder;
  const auto file = folder / "defaults.json";
  writeFile(file, "{broken");
  Defaults defaults(file);
  EXPECT_EQ(defaults.currentValue("choice"), std::nullopt);
  // The write succeeds although the old file was broken, because that file is first moved to the
  // ".unreadable" name checked below.
  ASSERT_TRUE(defaults.set("choice", Defaults::Value(std::string("declined"))));
  EXPECT_EQ(defaults.currentValue("choice"), Defaults::Value(std::string("declined")));
  EXPECT_TRUE(std::filesystem::exists(folder / "defaults.json.unreadable"));
}

}  // namespace
