// The assembled service pipeline goes live for real: its recorder writes parts and nginx on
// 127.0.0.1 receives its stream.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "Integration/Pipeline/ServicePipeline.h"
#include "OutputKit/RecordingChecks.h"
#include "Support/Nginx/NginxRtmpServer.h"
#include "Support/TemporaryFolder.h"

namespace {

using ServiceHarness::ServicePipeline;

TEST(ServicePipeline, GoesLiveRecordingAndStreamingThenEnds) {
  TestSupport::TemporaryFolder folder;
  TestSupport::NginxRtmpServer nginx(folder / "nginx", "church-key", {}, true);
  ServicePipeline pipeline({folder / "church", nginx.rtmpPort(), "church-key"});
  bool ready = false;
  pipeline.launch([&] { ready = true; });
  ASSERT_TRUE(pipeline.runUntil([&] { return ready; }, 30));
  pipeline.putOnLive("welcome");

  ASSERT_EQ(pipeline.goLive(true, {pipeline.destination()}), std::nullopt);
  EXPECT_TRUE(std::filesystem::exists(pipeline.place().journal));
  pipeline.runUntil([] { return false; }, 3);
  ASSERT_TRUE(pipeline.runner().streamOutput());
  EXPECT_TRUE(pipeline.runner().streamOutput()->status().live);
  ASSERT_TRUE(pipeline.end());

  ASSERT_EQ(pipeline.runner().closed().size(), 1u);
  const auto& parts = pipeline.runner().closed()[0].parts;
  ASSERT_EQ(parts.size(), 1u);
  const nlohmann::json part = OutputKitTests::probe(parts[0]);
  EXPECT_EQ(OutputKitTests::stream(part, "video").value("height", 0), 1080) << part.dump();
  EXPECT_GT(OutputKitTests::number(part["format"]["duration"]), 2);
  ASSERT_EQ(nginx.recordings().size(), 1u);
  const nlohmann::json received = OutputKitTests::probe(nginx.recordings()[0]);
  EXPECT_EQ(OutputKitTests::stream(received, "video").value("height", 0), 1080) << received.dump();
  EXPECT_FALSE(std::filesystem::exists(pipeline.place().journal));
}

}  // namespace
