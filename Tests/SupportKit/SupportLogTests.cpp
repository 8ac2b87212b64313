#include <gtest/gtest.h>

#include "Support/LogCapture.h"
#include "SupportKit/SupportLog.h"

namespace {

TEST(SupportLog, LoggersOfTheAppRedactWhatTheyLog) {
  TestSupport::LogCapture capture;
  const Platform::Logger logger = SupportKit::SupportLog::logger("OutputKit");
  EXPECT_EQ(logger.subsystem(), "com.brevane.vovividir");
  EXPECT_EQ(logger.category(), "OutputKit");
  logger.error("connect to rtmps://live.example.com/app/sk-123 failed, streamKey=sk-123");
  ASSERT_EQ(capture.records().size(), 1u);
  EXPECT_EQ(capture.records()[0].message,
            "connect to rtmps://live.example.com/(hidden) failed, streamKey=(hidden)");
}

}  // namespace
