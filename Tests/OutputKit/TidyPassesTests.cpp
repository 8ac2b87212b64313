#include "OutputKit/Recorder/TidyPasses.h"

#include <gtest/gtest.h>

#include "Platform/Files/PosixFileSystem.h"
#include "Support/TemporaryFolder.h"

namespace {

// A recorder that goes idle while another still records, as the last one of a service still
// finishing while the next service records, must not rewrap beside it: the parts being written
// carry the same marker as those a crash left.
TEST(TidyPasses, NoPassBeginsWhileAnyRecordingRuns) {
  TestSupport::TemporaryFolder folder;
  OutputKit::TidyPasses& passes = OutputKit::TidyPasses::shared();
  Platform::FileSystem& files = Platform::PosixFileSystem::shared();
  passes.recordingBegins();
  passes.recordingBegins();
  EXPECT_FALSE(passes.begin(folder.path(), files));
  passes.recordingEnds();
  EXPECT_FALSE(passes.begin(folder.path(), files)) << "one recording still runs";
  passes.recordingEnds();
  EXPECT_TRUE(passes.begin(folder.path(), files));
}

}  // namespace
