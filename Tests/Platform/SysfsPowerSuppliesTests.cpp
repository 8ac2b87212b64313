/*
 * Writes small sysfs trees into temporary folders and checks what
 * SysfsPowerSupplies::isOnBattery() makes of them. build() turns Supply values into folders of
 * attribute files, and battery() and mains() shorten the two common shapes. The first test varies
 * which supplies stand side by side; the second keeps to one battery and varies the exact bytes of
 * its files. Table rows get a root of their own, so no supply is left over from the row before.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "Platform/Power/SysfsPowerSupplies.h"
#include "Support/TemporaryFolder.h"

namespace {

namespace fs = std::filesystem;
using Platform::SysfsPowerSupplies;

// One supply under class/power_supply: its attribute files and what they hold.
struct Supply {
  std::string name;
  // Keyed by file name. The text is written as it stands, so a line end has to be part of the
  // value.
  std::map<std::string, std::string> files;
};

void build(const fs::path& root, const std::vector<Supply>& supplies) {
  for (const Supply& supply : supplies) {
    const fs::path folder = root / "class/power_supply" / supply.name;
    fs::create_directories(folder);
    // The unnamed stream is closed at the end of the statement, so the text is on disk before a
    // reader opens it. Empty text still creates an empty file.
    for (const auto& [file, text] : supply.files) std::ofstream(folder / file) << text;
  }
}

Supply battery(const std::string& status) {
  return {"BAT0", {{"type", "Battery\n"}, {"scope", "System\n"}, {"status", status}}};
}
Supply mains(const std::string& online) {
  return {"AC", {{"type", "Mains\n"}, {"online", online}}};
}

TEST(SysfsPowerSupplies, OnBatteryWhenTheComputersBatteryDischargesAndNoMainsIsOnline) {
  struct Case {
    std::string what;
    std::vector<Supply> supplies;
    bool onBattery;
  };
  // Mains online outweighs a discharging battery, and a battery whose scope is "Device" does not
  // count. With BAT0 "Full" and BAT1 "Discharging" the answer is false, because BAT0 comes first
  // by name.
  const std::vector<Case> cases = {
      {"a laptop on battery", {mains("0\n"), battery("Discharging\n")}, true},
      {"the same laptop on mains", {mains("1\n"), battery("Charging\n")}, false},
      {"a desktop without a battery", {mains("1\n")}, false},
      {"nothing at all", {}, false},
      {"a full battery not charging on mains", {mains("1\n"), battery("Not charging\n")}, false},
      {"a battery that says it discharges while mains is online",
       {mains("1\n"), battery("Discharging\n")},
       false},
      {"a battery without a scope file",
       {mains("0\n"), {"BAT1", {{"type", "Battery\n"}, {"status", "Discharging\n"}}}},
       true},
      {"a discharging mouse battery on a desktop",
       {mains("1\n"),
        {"hidpp_battery_0",
         {{"type", "Battery\n"}, {"scope", "Device\n"}, {"status", "Discharging\n"}}}},
       false},
      {"a discharging mouse battery beside a laptop's charging one",
       {{"hid-mouse-battery",
         {{"type", "Battery\n"}, {"scope", "Device\n"}, {"status", "Discharging\n"}}},
        battery("Charging\n")},
       false},
      {"the first battery by name decides",
       {battery("Full\n"), {"BAT1", {{"type", "Battery\n"}, {"status", "Discharging\n"}}}},
       false},
      {"a battery without its line end", {battery("Discharging")}, true},
  };
  for (const Case& each : cases) {
    TestSupport::TemporaryFolder root;
    build(root.path(), each.supplies);
    EXPECT_EQ(SysfsPowerSupplies(root.path()).isOnBattery(), each.onBattery) << each.what;
  }
}

TEST(SysfsPowerSupplies, FilesThatCannotBeReadOrHoldSomethingElseAreNotOnBattery) {
  // The match is exact apart from one optional line end: "Discharging" alone counts in the test
  // above, while a second line end, a blank or a carriage return here does not. The length 13 is
  // 11 letters, the null character and the line end; without it the string would stop at the null
  // and read as a plain "Discharging".
  const std::vector<std::string> statuses = {
      "",
      "\n",
      "Discharging \n",
      " Discharging\n",
      "discharging\n",
      "Discharging\n\n",
      "Discharging\r\n",
      std::string("Discharging\0\n", 13),
      std::string(100000, 'D'),
  };
  for (const std::string& status : statuses) {
    TestSupport::TemporaryFolder root;
    build(root.path(), {battery(status)});
    EXPECT_FALSE(SysfsPowerSupplies(root.path()).isOnBattery()) << '"' << status << '"';
  }

  // The status is a valid "Discharging\n" throughout, so only the type can turn the answer to
  // false.
  for (const std::string type : {"", "Battery \n", "battery\n", "UPS\n", "Batteryy\n"}) {
    TestSupport::TemporaryFolder root;
    build(root.path(), {{"BAT0", {{"type", type}, {"status", "Discharging\n"}}}});
    EXPECT_FALSE(SysfsPowerSupplies(root.path()).isOnBattery()) << '"' << type << '"';
  }

  // A missing status, and one that is a folder and cannot be read as a file.
  TestSupport::TemporaryFolder root;
  build(root.path(), {{"BAT0", {{"type", "Battery\n"}}}});
  EXPECT_FALSE(SysfsPowerSupplies(root.path()).isOnBattery());
  // Adds to the tree built just above, where BAT0 has a type but no status yet.
  fs::create_directories(root / "class/power_supply/BAT0/status");
  EXPECT_FALSE(SysfsPowerSupplies(root.path()).isOnBattery());
  EXPECT_FALSE(SysfsPowerSupplies(root / "nowhere").isOnBattery());
}

}  // namespace
