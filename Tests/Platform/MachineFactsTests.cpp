/*
 * Checks that the system version and the model are read from files below a given root, here a
 * temporary folder, and that reading the real machine gives plausible values. The steps of the
 * first test build on each other: an added file replaces a default or wins over the source found
 * before it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "Platform/Hardware/MachineFacts.h"
#include "Support/TemporaryFolder.h"

namespace {

namespace fs = std::filesystem;
using Platform::MachineFacts;

void put(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

TEST(MachineFacts, ReadsTheSystemAndModelFromTheirFiles) {
  TestSupport::TemporaryFolder root;
  EXPECT_EQ(MachineFacts::readSystemVersion(root.path()), "Linux");
  EXPECT_EQ(MachineFacts::readModel(root.path()), "");

  put(root / "usr/lib/os-release", "NAME=Fallback\nPRETTY_NAME=Fallback OS\n");
  EXPECT_EQ(MachineFacts::readSystemVersion(root.path()), "Fallback OS");
  // The C++ escapes leave a backslash before each inner quote in the file; the reader must remove
  // the outer quotes and those backslashes.
  put(root / "etc/os-release",
      "NAME=\"Debian GNU/Linux\"\nPRETTY_NAME=\"Debian GNU/Linux 12 "
      "\\\"bookworm\\\"\"\nID=debian\n");
  EXPECT_EQ(MachineFacts::readSystemVersion(root.path()), "Debian GNU/Linux 12 \"bookworm\"");

  // The length 23 is 22 characters plus a closing zero byte, which the string would lose without
  // it; the reader has to cut that byte off.
  put(root / "proc/device-tree/model", std::string("Raspberry Pi 4 Model B\0", 23));
  EXPECT_EQ(MachineFacts::readModel(root.path()), "Raspberry Pi 4 Model B");
  put(root / "sys/devices/virtual/dmi/id/product_name", "ThinkPad X1 Carbon Gen 11\n");
  EXPECT_EQ(MachineFacts::readModel(root.path()), "ThinkPad X1 Carbon Gen 11");
}

TEST(MachineFacts, CountsThisMachinesProcessorsAndMemory) {
  const MachineFacts facts = MachineFacts::read();
  EXPECT_GE(facts.processorCount, 1);
  EXPECT_GT(facts.physicalMemory, 64u << 20);
  EXPECT_FALSE(facts.systemVersion.empty());
}

}  // namespace
