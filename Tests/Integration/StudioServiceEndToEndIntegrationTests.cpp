// A whole service through the studio, as a church would live through one: the church saved
// first as the studio saves it, then the studio harness opens the studio's root over it, goes
// live recording and streaming to a real nginx through the studio's own actions and is killed
// mid-service. Started again over the same folder, it carries the service on from the offer,
// switches, holds, goes on to the next service and ends. Then the files are checked as a
// viewer and an editor would meet them, the logs and usage reports as the church's helpers
// would read them, and the studio is opened once more to find the church as it was saved.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "Checks/HarnessProcess.h"
#include "Checks/MarkerTimes.h"
#include "Checks/ServiceFiles.h"
#include "Integration/Pipeline/HarnessChurch.h"
#include "Integration/StudioHarness/StudioChurch.h"
#include "Platform/Dispatch/LoopMainQueue.h"
#include "SetupStore/Defaults.h"
#include "Studio/Session/Rig.h"
#include "Support/Nginx/NginxRtmpServer.h"
#include "Support/TemporaryFolder.h"

namespace {

namespace fs = std::filesystem;
using namespace IntegrationChecks;
using StudioHarness::StudioChurch;

const std::string key = "church-key";
// The carry-on run's length: the carried service for its first half, the next for the rest.
constexpr int carryOnSeconds = 30;
// A kill loses the last unfinished fragment of part 1 and the pictures still inside the
// recorder's encoder (its look-ahead and frame threads hold about a second).
constexpr double fragment = 1;
constexpr double encoderHold = 1.5;
// The fade of the switcher's Take and hold when no other was chosen.
constexpr double fade = 0.5;

std::vector<std::string> harness(const std::string& mode, const fs::path& church,
                                 std::uint16_t port) {
  return {TESSARY_STUDIO_HARNESS, mode, church.string(), std::to_string(port), key,
          std::to_string(mode == "live" ? 120 : carryOnSeconds)};
}

bool has(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// The names of the operations a service log holds, in order, each the program refused followed
// by its refusal's name: "cut", "putInNext (nothingChanged)".
std::vector<std::string> operationsIn(const fs::path& log) {
  std::vector<std::string> names;
  for (const nlohmann::json& line : logLines(log)) {
    if (line.value("kind", "") != "operation") continue;
    const nlohmann::json& operation = line["value"]["operation"];
    std::string name = operation.is_object() && !operation.empty() ? operation.begin().key()
                                                                    : operation.dump();
    if (line["value"].contains("refused")) {
      name += " (" + line["value"]["refused"].get<std::string>() + ")";
    }
    names.push_back(name);
  }
  return names;
}

// The usage events the harness reported, each "<name> <properties>", but the alarms shown.
std::vector<std::string> usageSaid(const HarnessProcess& process) {
  std::vector<std::string> events;
  for (const std::string& line : process.linesStarting("usage ")) {
    if (line.rfind("usage alarm_shown ", 0) != 0) events.push_back(line.substr(6));
  }
  return events;
}

// When a service log's run opened: its name ends in the time, after the service's name.
std::string openedAt(const fs::path& log) {
  const std::string name = log.stem().string();
  return name.substr(name.rfind(' ') + 1);
}

TEST(StudioServiceEndToEnd, KilledWhileLiveThenCarriedOnToTheNextServiceAndEnded) {
  TestSupport::TemporaryFolder folder;
  TestSupport::NginxRtmpServer nginx(folder / "nginx", key, {}, true);
  const fs::path church = folder / "church";
  const fs::path journal = church / "carry-on journal.json";
  ASSERT_EQ(StudioChurch::save(church, nginx.rtmpPort()), std::nullopt);

  // Live, recording and streaming, until the journal names part 1 and 25 s have gone by.
  HarnessProcess first(harness("live", church, nginx.rtmpPort()), folder.path());
  const std::optional<fs::path> killedPart = killedWhileLive(first, 25, journal);
  ASSERT_TRUE(killedPart);
  EXPECT_TRUE(has(first.lines(), "took")) << joined(first.lines());

  // Started again over the same folder: the offer waits for the repair and says what Carry on
  // brings back; pressed, the service carries on, switches, holds, goes on to the next service
  // and ends.
  HarnessProcess second(harness("carry-on", church, nginx.rtmpPort()), folder.path());
  expectCarriedOn(second);
  EXPECT_TRUE(second.waitFor("next service", 60)) << joined(second.lines());
  expectEndedWell(second);
  for (const char* row : {"restore live Welcome", "restore recording Continues as part 2",
                                 "restore stream Church stream, same stream key"}) {
    EXPECT_TRUE(has(second.lines(), row)) << row << "\n" << joined(second.lines());
  }
  const std::vector<std::string> banner = second.linesStarting("banner ");
  ASSERT_FALSE(banner.empty()) << joined(second.lines());
  EXPECT_EQ(banner[0], "banner Recording continues as part 2.");
  for (const char* done : {"sermon in next", "cut", "held", "unheld"}) {
    EXPECT_TRUE(has(second.lines(), done)) << done << "\n" << joined(second.lines());
  }
  expectPhaseSaid(first);
  expectPhaseSaid(second);

  // Part 1 repaired in its own file; part 2 and the next service's own part beside it; nothing
  // half-done left; no journal.
  const std::vector<fs::path> after = partsSaid(second);
  ASSERT_EQ(after.size(), 2u) << joined(second.lines());
  const fs::path part1 = *killedPart;
  std::vector<fs::path> parts = after;
  parts.push_back(part1);
  std::sort(parts.begin(), parts.end());
  EXPECT_EQ(filesIn(church / "Recordings", ".mp4"), parts);
  EXPECT_EQ(std::count(after.begin(), after.end(), part1), 0);
  expectNothingHalfDone(church / "Recordings");
  EXPECT_FALSE(fs::exists(journal));

  // Every part and both publishes nginx received, read side by side: the next service keeps
  // the stream up, so each run of the harness published once.
  const std::vector<fs::path> received = nginx.recordings();
  ASSERT_EQ(received.size(), 2u);
  std::vector<fs::path> files{part1, received[0], received[1]};
  files.insert(files.end(), after.begin(), after.end());
  const std::vector<MarkerTimes> markers = markersOf(files);
  // A part's own writer adds its drops to the recorder's count as the part finishes, which the
  // killed part 1 never did: its count holds nothing. The carry-on run's count is of both its
  // recorders together, which bounds each of their parts.
  std::vector<std::optional<int>> dropped{std::nullopt, dropsSaid(first, "stream"),
                                          dropsSaid(second, "stream")};
  dropped.insert(dropped.end(), after.size(), dropsSaid(second, "recorder"));
  // The carried run held: its part and the stream cover the marker for as long as the harness
  // said, and a fade at each end.
  const std::vector<std::string> held = second.linesStarting("held for ");
  ASSERT_EQ(held.size(), 1u) << joined(second.lines());
  const double covered = std::stod(held[0].substr(9)) + 2 * fade;
  std::vector<Played> played;
  for (std::size_t index = 0; index < files.size(); ++index) {
    const bool holds = files[index] == received[1] || files[index] == after[0];
    played.push_back(
        expectProgram(files[index], markers[index], dropped[index], holds ? covered : 0));
  }
  EXPECT_GE(played[0].seconds, 25 - fragment - encoderHold);
  EXPECT_GE(played[3].seconds, carryOnSeconds / 2 - 1);
  EXPECT_GE(played[4].seconds, carryOnSeconds / 2 - 1);
  expectAlike(part1, played[0], received[0], played[1]);
  expectAlike(after[0], played[3], received[1], played[2]);

  // The logs: one a run, each with the operations done in it, in order; what was done before
  // the service went live belongs to no run.
  std::vector<fs::path> logs = filesIn(church / "Logs", ".log");
  ASSERT_EQ(logs.size(), 3u);
  std::sort(logs.begin(), logs.end(), [](const fs::path& one, const fs::path& other) {
    return openedAt(one) < openedAt(other);
  });
  EXPECT_EQ(operationsIn(logs[0]), (std::vector<std::string>{"take"}));
  // Carrying on puts the interrupted service's Next back, where the opening studio had already
  // put the same first scene.
  EXPECT_EQ(operationsIn(logs[1]), (std::vector<std::string>{"putInNext (nothingChanged)",
                                                             "putInNext", "cut", "hold", "hold"}));
  EXPECT_EQ(operationsIn(logs[2]), (std::vector<std::string>{"nextService"}));

  // The usage reports of both runs, as the studio's actions made them, in order; the alarms a
  // busy machine may show are left aside.
  EXPECT_EQ(usageSaid(first),
            (std::vector<std::string>{
                R"(take {"style":"cut"})",
                R"(go_live {"destinations":1,"outcome":"started","recording":true})",
                R"(take {"style":"take"})"}))
      << joined(first.lines());
  EXPECT_EQ(usageSaid(second),
            (std::vector<std::string>{R"(take {"style":"cut"})", "service_ended {}"}))
      << joined(second.lines());

  // Opened once more: the church as it was saved, and nothing to carry on.
  Platform::LoopMainQueue main;
  SetupStore::Defaults defaults(StudioChurch::defaultsFile(church));
  const Studio::SecretStore keys = Studio::SecretStore::memory();
  const auto phase = std::make_shared<ServiceHarness::MarkerPhase>();
  const std::unique_ptr<Studio::Rig> rig = Studio::Rig::open(
      StudioChurch::account, StudioChurch::church, StudioChurch::folders(church),
      std::make_shared<Studio::VolunteerLock>(keys, defaults), std::nullopt,
      [phase](std::shared_ptr<SoundKit::SoundEngine> sound) {
        return std::make_shared<ServiceHarness::MarkedInputs>(std::move(sound), phase);
      },
      defaults, keys, false, StreamBase::CanvasSize::hd, main,
      [](const Telemetry::TelemetryEvent&) {});
  for (int tries = 0; tries < 600 && !rig->isLaunched(); ++tries) main.runFor(0.05);
  ASSERT_TRUE(rig->isLaunched());
  const SceneCore::SceneSetup saved = StudioChurch::show();
  EXPECT_EQ(rig->state().scenes.setup.scenes, saved.scenes);
  EXPECT_EQ(rig->state().scenes.setup.holdingSlide, saved.holdingSlide);
  EXPECT_EQ(rig->session().destinations(),
            (std::vector<Studio::SavedDestination>{StudioChurch::destination(nginx.rtmpPort())}));
  EXPECT_EQ(rig->name(rig->state().next), "Welcome");
  EXPECT_FALSE(rig->afterCrash().isOffered());
  rig->shutdown();
}

}  // namespace
