// The busy sermon sender the update tests stand on: it stays uploading while the storage holds
// its part, its observers see the phase change, and letting the part go ends the send.
#include "UploadingSender.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <vector>

#include "Platform/Dispatch/ManualMainQueue.h"

namespace {

using Phase = TessaryAppTests::UploadingSender::Phase;

long threadsOfThisProcess() {
  const std::filesystem::directory_iterator tasks("/proc/self/task");
  return std::distance(begin(tasks), end(tasks));
}

TEST(UploadingSender, IsBusyUploadingUntilTheHeldPartGoesOnAndTheSermonIsSent) {
  Platform::ManualMainQueue main;
  TessaryAppTests::UploadingSender uploading(main);
  auto& sender = uploading.sender();
  std::vector<Phase::Case> seen;
  const auto watch = sender.phase.observe([&](const Phase& now) { seen.push_back(now.which); });

  ASSERT_TRUE(uploading.startUploading());
  EXPECT_TRUE(sender.isBusy());
  EXPECT_EQ(seen, (std::vector<Phase::Case>{Phase::Case::preparing, Phase::Case::uploading}));
  // Nothing the main queue runs moves it on while the part is held.
  main.runUntilIdle();
  EXPECT_EQ(sender.phase.get(), Phase::uploading());

  ASSERT_TRUE(uploading.finishUpload());
  EXPECT_FALSE(sender.isBusy());
  EXPECT_EQ(sender.phase.get().which, Phase::Case::sent);
  EXPECT_FALSE(sender.phase.get().sermonID.empty());
  EXPECT_EQ(sender.problem.get(), std::nullopt);
  EXPECT_EQ(seen, (std::vector<Phase::Case>{Phase::Case::preparing, Phase::Case::uploading,
                                            Phase::Case::sent}));
}

// A test that ends while the part is held (a failed assertion, say) leaves no request waiting
// and none of the sender's, the service's or the relay's threads running.
TEST(UploadingSender, GoneWhileUploadingLeavesNoThreadBehind) {
  Platform::ManualMainQueue main;
  const long before = threadsOfThisProcess();
  {
    TessaryAppTests::UploadingSender uploading(main);
    ASSERT_TRUE(uploading.startUploading());
    EXPECT_GT(threadsOfThisProcess(), before);
  }
  EXPECT_LE(threadsOfThisProcess(), before);
}

}  // namespace
