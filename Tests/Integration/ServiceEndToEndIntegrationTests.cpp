// A whole service end to end, as a church would live through one: the service harness goes
// live recording and streaming to a real nginx, is killed mid-service, and is started again
// over the same folders, where it carries the service on and ends it normally. Then the files
// are checked as a viewer and an editor would meet them: every recording part and every
// stream nginx received plays, at the program's size and rates, without missing pictures, and
// with the marker's flashes and beeps together.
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
#include "Support/Nginx/NginxRtmpServer.h"
#include "Support/TemporaryFolder.h"

namespace {

namespace fs = std::filesystem;
using namespace IntegrationChecks;

const std::string key = "church-key";
// A kill loses the last unfinished fragment of part 1 and the pictures still inside the
// recorder's encoder (its look-ahead and frame threads hold about a second).
constexpr double fragment = 1;
constexpr double encoderHold = 1.5;

std::vector<std::string> harness(const std::string& mode, const fs::path& church,
                                 std::uint16_t port) {
  return {TESSARY_SERVICE_HARNESS, mode, church.string(), std::to_string(port), key};
}

TEST(ServiceEndToEnd, KilledWhileLiveThenCarriedOnAndEndedNormally) {
  TestSupport::TemporaryFolder folder;
  TestSupport::NginxRtmpServer nginx(folder / "nginx", key, {}, true);
  const fs::path church = folder / "church";
  const fs::path journal = church / "carry-on journal.json";

  // Live, recording and streaming, until the journal names part 1 and 25 s have gone by.
  HarnessProcess first(harness("live", church, nginx.rtmpPort()), folder.path());
  const std::optional<fs::path> killedPart = killedWhileLive(first, 25, journal);
  ASSERT_TRUE(killedPart);

  // Started again over the same folders: the offer waits for the repair, then the service
  // carries on for 15 s and ends.
  HarnessProcess second(harness("carry-on", church, nginx.rtmpPort()), folder.path());
  expectCarriedOn(second);
  expectEndedWell(second);
  const std::vector<fs::path> after = partsSaid(second);
  ASSERT_EQ(after.size(), 1u) << joined(second.lines());
  expectPhaseSaid(first);
  expectPhaseSaid(second);

  // Part 1 repaired in its own file, part 2 beside it; nothing half-done left; no journal.
  const fs::path part1 = *killedPart;
  const fs::path part2 = after[0];
  EXPECT_NE(part1, part2);
  ASSERT_TRUE(fs::exists(part1));
  ASSERT_TRUE(fs::exists(part2));
  EXPECT_EQ(filesIn(church / "Recordings", ".mp4"), (std::vector<fs::path>{part1, part2}));
  expectNothingHalfDone(church / "Recordings");
  EXPECT_FALSE(fs::exists(journal));

  // Both parts and both publishes nginx received, read side by side.
  const std::vector<fs::path> received = nginx.recordings();
  ASSERT_EQ(received.size(), 2u);
  const std::vector<fs::path> files{part1, part2, received[0], received[1]};
  const std::vector<MarkerTimes> markers = markersOf(files);
  // A part's own writer adds its drops to the recorder's count as the part finishes, which the
  // killed part 1 never did: its count holds nothing.
  const std::vector<std::optional<int>> dropped{std::nullopt, dropsSaid(second, "recorder"),
                                                dropsSaid(first, "stream"),
                                                dropsSaid(second, "stream")};
  std::vector<Played> played;
  for (std::size_t index = 0; index < files.size(); ++index) {
    played.push_back(expectProgram(files[index], markers[index], dropped[index]));
  }
  EXPECT_GE(played[0].seconds, 25 - fragment - encoderHold);
  EXPECT_GE(played[1].seconds, 14);
  for (std::size_t run = 0; run < 2; ++run) {
    expectAlike(files[run], played[run], files[run + 2], played[run + 2]);
  }

  // The carried-on run's log: it opened recording and without destinations, and the stream's
  // records come after that note.
  const std::vector<fs::path> logs = filesIn(church / "Logs", ".log");
  ASSERT_EQ(logs.size(), 2u);
  const std::vector<nlohmann::json> lines = logLines(logs[1]);
  const auto opened = std::find_if(lines.begin(), lines.end(), [](const nlohmann::json& line) {
    return line.value("kind", "") == "note" && line["value"].value("service", "") == "opened";
  });
  ASSERT_NE(opened, lines.end());
  EXPECT_EQ((*opened)["value"].value("recording", false), true) << opened->dump();
  EXPECT_EQ((*opened)["value"].value("destinations", nlohmann::json()), nlohmann::json::array())
      << opened->dump();
  const auto streamRecord = [](const nlohmann::json& line) {
    return line.value("kind", "") == "output" && line["value"].contains("stream");
  };
  EXPECT_EQ(std::find_if(lines.begin(), opened, streamRecord), opened);
  EXPECT_NE(std::find_if(opened, lines.end(), streamRecord), lines.end());
}

}  // namespace
