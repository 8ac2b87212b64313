#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "../../OutputKit/RecordingChecks.h"
#include "OutputKit/Recorder/PartWriter.h"
#include "OutputKit/Recorder/Repair.h"
#include "RecoveryFixture.h"

namespace {

using namespace RecoveryFixture;
using OutputKit::Repair;
namespace fs = std::filesystem;

// The recorder's own repair: a part the stopped app left with half a box at its end and its
// marker beside it is cut back to its whole boxes before the offer becomes ready.
TEST_F(RecoveryTest, PreparingRepairsTheInterruptedPartsWithTheRecordersRepair) {
  const fs::path recordings = folder / "Recordings";
  fs::create_directories(recordings);
  const fs::path part = recordings / "Sunday part 2.mp4";
  {
    auto writer = OutputKit::PartWriter::make(part, {320, 180}, OutputKitTests::hostTime(0),
                                              {1'000'000, 128'000, 1, false});
    ASSERT_TRUE(writer);
    OutputKitTests::appendProgram(**writer, OutputKitTests::hostTime(0), 0, 2, 320, 180);
    ASSERT_TRUE(OutputKitTests::finished(**writer));
  }
  const auto whole = fs::file_size(part);
  {
    std::ofstream torn(part, std::ios::binary | std::ios::app);
    torn.write("\0\0\x10\0moof", 8);
  }
  std::ofstream(Repair::marker(part)).flush();
  ASSERT_EQ(Repair::unfinished(recordings), std::vector<fs::path>{part});

  Entry entry = entryOf(2);
  entry.folder = Platform::Url::fromFilePath(recordings);
  leave(entry);
  const auto recovery = std::make_unique<Recovery>(
      journal, [this] { return now; }, main);
  EXPECT_FALSE(recovery->offer()->ready);
  prepare(*recovery);

  EXPECT_TRUE(recovery->offer()->ready);
  EXPECT_EQ(fs::file_size(part), whole);
}

}  // namespace
