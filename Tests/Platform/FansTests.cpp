/*
 * Builds small sysfs trees in temporary folders and checks the answer of hasFan for each. The
 * answer is no only when the chassis type is a portable one and neither a fan reading nor a fan
 * cooling device is found; a missing or malformed type counts as having a fan.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "Platform/Hardware/Fans.h"
#include "Support/TemporaryFolder.h"

namespace {

namespace fs = std::filesystem;

using Files = std::vector<std::pair<std::string, std::string>>;

struct FanCase {
  const char* name;
  Files files;
  bool hasFan;
};

// Sysfs trees in miniature: each file under the root with its content.
const std::vector<FanCase> fanCases = {
    {"a laptop that shows no fan", {{"class/dmi/id/chassis_type", "10\n"}}, false},
    {"a convertible with only a processor cooling device",
     {{"class/dmi/id/chassis_type", "31\n"},
      {"class/thermal/cooling_device0/type", "Processor\n"},
      {"class/hwmon/hwmon0/temp1_input", "41000\n"}},
     false},
    {"a laptop with a hwmon fan reading",
     {{"class/dmi/id/chassis_type", "9\n"}, {"class/hwmon/hwmon2/fan1_input", "2400\n"}},
     true},
    {"a laptop whose old driver keeps the reading under its device",
     {{"class/dmi/id/chassis_type", "10\n"}, {"class/hwmon/hwmon0/device/fan2_input", "0\n"}},
     true},
    {"a laptop with an ACPI fan cooling device",
     {{"class/dmi/id/chassis_type", "8\n"}, {"class/thermal/cooling_device3/type", "Fan\n"}},
     true},
    {"a desktop without any fan shown", {{"class/dmi/id/chassis_type", "3\n"}}, true},
    {"a tree without a chassis type", {}, true},
    {"a chassis type that is not a number", {{"class/dmi/id/chassis_type", "10x\n"}}, true},
};

// The folders come first because ofstream does not make them. The temporary stream closes at the
// end of its statement, so the text is on file before hasFan looks.
void put(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

// A reading of 0 still shows a fan, merely one at rest.
TEST(Fans, OnlyAPortableComputerThatShowsNoFanHasNone) {
  for (const FanCase& fanCase : fanCases) {
    // A fresh root for each case keeps the files of one out of the next.
    TestSupport::TemporaryFolder root;
    for (const auto& [path, text] : fanCase.files) put(root / path, text);
    EXPECT_EQ(Platform::hasFan(root.path()), fanCase.hasFan) << fanCase.name;
  }
}

}  // namespace
