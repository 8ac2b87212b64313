// The recorded services of real recordings: the recorder's parts, split by size, of two runs of
// one name 30 s apart, each with the service log the runner opens for it.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

#include "OutputKit/RecordingChecks.h"
#include "OutputKit/Recorder/Recorder.h"
#include "OutputKit/Recorder/RecordingPlan.h"
#include "Platform/Time/HostClock.h"
#include "StreamEngine/Runner/ServiceLogName.h"
#include "Studio/After/RecordedServices.h"
#include "Support/TemporaryFolder.h"
#include "SupportKit/ServiceLog.h"

namespace {

namespace fs = std::filesystem;
using OutputKit::Recorder;

bool eventually(const std::function<bool()>& condition) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

class RecordedServicesOfTheRecorder : public ::testing::Test {
 protected:
  std::shared_ptr<SupportKit::ServiceLog> logOf(const std::string& service, Platform::Date at) {
    auto opened = SupportKit::ServiceLog::open(folder / "Logs",
                                               StreamEngine::serviceLogRun(service, at), 8 << 20, 20);
    EXPECT_TRUE(opened);
    return opened ? *opened : nullptr;
  }

  // One second of program at 30 pictures a second, with its sound, on a wall clock at that
  // second; it returns once the recorder has taken it, so that a part opened meanwhile is named
  // with this second.
  void second(Recorder& recorder, Platform::Date wallClock) {
    wall = wallClock.secondsSinceReferenceDate;
    for (int index = fed; index < fed + 30; ++index) {
      recorder.video({pictures[static_cast<std::size_t>(index) % pictures.size()],
                      start.advanced(index / 30.0)});
      for (std::int64_t first = (index * 1600 + 479) / 480 * 480; first < (index + 1) * 1600;
           first += 480) {
        recorder.audio(StreamBase::AudioBlock(OutputKitTests::tone(first),
                                              start.advanced(static_cast<double>(first) / 48000)));
      }
    }
    fed += 30;
    const double run = runSeconds += 1;
    ASSERT_TRUE(eventually([&] { return recorder.status().seconds >= run - 1e-9; }));
  }

  TestSupport::TemporaryFolder folder;
  std::atomic<double> wall{0};
  int fed = 0;
  double runSeconds = 0;
  Platform::MediaTime start = Platform::HostClock::now();
  std::vector<Platform::PixelBuffer::Ref> pictures = [] {
    std::vector<Platform::PixelBuffer::Ref> made;
    for (int each = 0; each < 15; ++each) made.push_back(OutputKitTests::movingPicture(640, 360, each));
    return made;
  }();
};

TEST_F(RecordedServicesOfTheRecorder, EachRunIsOneServiceWithAllItsPartsAndItsOwnLog) {
  Recorder::Settings settings(folder / "Recordings", OutputKit::RecordingQuality::high,
                              OutputKit::SoundQuality::high);
  settings.reserved = 0;
  settings.realTime = false;
  settings.canvas = StreamBase::CanvasSize(1280, 720);
  settings.partLimit = 1'000'000;
  settings.videoBitRate = 8'000'000;
  Recorder::Environment environment;
  environment.date = [this] { return Platform::Date{wall.load()}; };
  // 20 December 2026, 10:00 UTC, and the second run of the name half a minute later (or, when
  // the first had to run longer for its split, a second after it ended).
  const Platform::Date first = Platform::Date::fromUnixSeconds(1'797'760'800);
  const auto firstLog = logOf("Morning worship", first);
  Recorder recorder(settings, firstLog, environment);
  wall = first.secondsSinceReferenceDate;
  ASSERT_TRUE(recorder.start("Morning worship", 1, first).has_value());
  // Each run goes on until it has a second part: the recorder splits at its disk checks, which
  // come at times of the machine's clock, so a loaded machine needs more program for a split.
  const auto runWithTwoParts = [&](Platform::Date began, std::size_t partsBefore) {
    for (int s = 0; s < 300 && (s < 15 || recorder.status().parts.size() < partsBefore + 2); ++s) {
      second(recorder, began.advanced(s));
    }
  };
  runWithTwoParts(first, 0);
  const std::size_t firstParts = recorder.status().parts.size();
  const Platform::Date again = first.advanced(std::max(30.0, runSeconds + 1));
  const auto againLog = logOf("Morning worship", again);
  wall = again.secondsSinceReferenceDate;
  recorder.nextRun("Morning worship", again, againLog);
  runSeconds = 0;
  runWithTwoParts(again, firstParts);
  recorder.stopAndWait(120);
  const std::vector<fs::path> parts = recorder.status().parts;

  const fs::path againFirst = OutputKit::RecordingPlan::fileURL(
      "Morning worship", 1, again, settings.folder, std::nullopt,
      [](const fs::path&) { return false; });
  const auto split = std::find(parts.begin(), parts.end(), againFirst);
  ASSERT_NE(split, parts.end());
  ASSERT_GE(split - parts.begin(), 2);
  ASSERT_GE(parts.end() - split, 2);

  const auto services =
      Studio::RecordedServices::scan(settings.folder, folder / "Logs", {}, std::nullopt);
  ASSERT_EQ(services.size(), 2u);
  const auto urls = [](const Studio::RecordedService& service) {
    std::vector<fs::path> found;
    for (const auto& part : service.parts) found.push_back(part.url);
    return found;
  };
  EXPECT_EQ(services[0].started, again);
  EXPECT_EQ(urls(services[0]), std::vector<fs::path>(split, parts.end()));
  EXPECT_EQ(services[0].log, againLog->file());
  EXPECT_EQ(services[1].started, first);
  EXPECT_EQ(urls(services[1]), std::vector<fs::path>(parts.begin(), split));
  EXPECT_EQ(services[1].log, firstLog->file());
  for (const auto& service : services) {
    for (std::size_t i = 0; i < service.parts.size(); ++i) {
      EXPECT_EQ(service.parts[i].number, static_cast<std::int64_t>(i + 1));
      EXPECT_EQ(service.parts[i].bytes, OutputKit::RecordingPlan::size(service.parts[i].url));
      EXPECT_GT(service.parts[i].bytes, 0);
    }
  }
}

}  // namespace
