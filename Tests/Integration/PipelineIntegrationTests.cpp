// The assembled service pipeline goes live for real: its recorder writes parts and nginx on
// 127.0.0.1 receives its stream; and it carries on a service from a journal that names what is
// no longer there.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "Integration/Pipeline/ServicePipeline.h"
#include "OutputKit/RecordingChecks.h"
#include "Platform/Files/Url.h"
#include "Support/Nginx/NginxRtmpServer.h"
#include "Support/TemporaryFolder.h"
#include "SupportKit/CrashJournal.h"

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
  pipeline.runner().recovery().journal().waitForWrites();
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

// A journal that names what is no longer there: a scene deleted since, a destination the
// church no longer has and a picture size no output makes. The service still carries on over
// the real recorder and stream, with one sentence for the destination it cannot find.
TEST(ServicePipeline, CarriesOnAJournalOfVanishedThingsWithOneSentence) {
  TestSupport::TemporaryFolder folder;
  TestSupport::NginxRtmpServer nginx(folder / "nginx", "church-key", {}, true);
  const std::filesystem::path church = folder / "church";
  std::filesystem::create_directories(church / "Recordings");
  {
    SupportKit::CrashJournal journal(church / "carry-on journal.json", 60);
    SupportKit::CrashJournal::Entry entry;
    entry.run = "run-7";
    entry.name = "Sunday";
    entry.scene = "gone";
    entry.next = "sermon";
    entry.recording = true;
    entry.part = 1;
    entry.folder = Platform::Url::fromFilePath(church / "Recordings");
    entry.destinations = {"Church stream", "Old church"};
    entry.destinationIDs = std::vector<std::string>{"church", "old"};
    entry.ceilings = std::map<std::string, std::int64_t>{{"church", 999}, {"old", 1080}};
    entry.canvas = 1080;
    entry.time = Platform::Date::now();
    ASSERT_TRUE(journal.write(entry).has_value());
  }
  ServicePipeline pipeline({church, nginx.rtmpPort(), "church-key"});
  bool ready = false;
  pipeline.launch([&] { ready = true; });
  ASSERT_TRUE(pipeline.runUntil([&] { return ready; }, 30));

  EXPECT_EQ(pipeline.runner().carryOn(),
            std::vector<std::string>{"Old church could not be found. Choose where to stream and "
                                     "press Stream: the service carries on meanwhile."});
  ASSERT_TRUE(pipeline.runner().run());
  EXPECT_EQ(pipeline.runner().run()->id, "run-7");
  const auto part = [&] { return pipeline.runner().recorder()->status().part; };
  EXPECT_TRUE(pipeline.runUntil([&] { return part().has_value(); }, 10));
  EXPECT_EQ(part(), 2);
  // The size no output makes is left out; the known one stays, for a stream added later.
  EXPECT_EQ(pipeline.runner().ceilings(),
            (std::map<std::string, OutputKit::OutputSize>{{"old", OutputKit::OutputSize::p1080}}));
  // The vanished scene cannot come back: the cut that follows takes what Next held at launch.
  const SceneCore::CoreState& state = pipeline.runner().controller().state();
  EXPECT_EQ(state.live.side.composition.scene, StreamBase::SceneID("welcome"));
  EXPECT_EQ(state.next, StreamBase::SceneID("sermon"));
  ASSERT_NE(pipeline.runner().streamOutput(), nullptr);
  ASSERT_TRUE(
      pipeline.runUntil([&] { return pipeline.runner().streamOutput()->status().live; }, 10));
  pipeline.runUntil([] { return false; }, 2);
  ASSERT_TRUE(pipeline.end());
  ASSERT_EQ(nginx.recordings().size(), 1u);
}

}  // namespace
