// A whole service end to end, as a church would live through one: the service harness goes
// live recording and streaming to a real nginx, is killed mid-service, and is started again
// over the same folders, where it carries the service on and ends it normally. Then the files
// are checked as a viewer and an editor would meet them: every recording part and every
// stream nginx received plays, at the program's size and rates, without missing pictures, and
// with the marker's flashes and beeps together.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <future>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "Checks/HarnessProcess.h"
#include "Checks/LipSync.h"
#include "Checks/MarkerTimes.h"
#include "OutputKit/RecordingChecks.h"
#include "Support/Nginx/NginxRtmpServer.h"
#include "Support/RealTimeHolds.h"
#include "Support/TemporaryFolder.h"

namespace {

namespace fs = std::filesystem;
using IntegrationChecks::HarnessProcess;
using IntegrationChecks::MarkerTimes;
using IntegrationChecks::beepSearch;

const std::string key = "church-key";
constexpr double frame = 1.0 / 30;
// A kill loses the last unfinished fragment of part 1 and the pictures still inside the
// recorder's encoder (its look-ahead and frame threads hold about a second).
constexpr double fragment = 1;
constexpr double encoderHold = 1.5;

std::string joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

std::vector<std::string> harness(const std::string& mode, const fs::path& church,
                                 std::uint16_t port) {
  return {TESSARY_SERVICE_HARNESS, mode, church.string(), std::to_string(port), key};
}

// The paths of the "part <path>" lines.
std::vector<fs::path> partsSaid(const HarnessProcess& process) {
  std::vector<fs::path> parts;
  for (const std::string& line : process.linesStarting("part ")) parts.emplace_back(line.substr(5));
  return parts;
}

// The time the pictures span: from the first picture's start to the last one's end.
double pictureSeconds(const nlohmann::json& probed) {
  const int index = OutputKitTests::stream(probed, "video").value("index", -1);
  std::vector<double> times;
  for (const auto& packet : probed.value("packets", nlohmann::json::array())) {
    if (packet.value("stream_index", -2) == index && packet.contains("pts_time")) {
      times.push_back(OutputKitTests::number(packet["pts_time"]));
    }
  }
  if (times.empty()) return 0;
  const auto [first, last] = std::minmax_element(times.begin(), times.end());
  return *last - *first + frame;
}

// The last count of dropped pictures the harness said for the output ("recorder", "stream").
int dropsSaid(const HarnessProcess& process, const std::string& output) {
  const std::vector<std::string> said = process.linesStarting(output + " dropped ");
  return said.empty() ? 0 : std::stoi(said.back().substr(output.size() + 9));
}

// What a file of the program held: its length in seconds and, for each flash measured, the
// seconds by which it follows its beep.
struct Played {
  double seconds = 0;
  std::vector<double> offsets;
};

// The middle of the distances of flash and beep in a file; none when none was measured.
std::optional<double> middle(std::vector<double> offsets) {
  if (offsets.empty()) return std::nullopt;
  const auto half = offsets.begin() + static_cast<std::ptrdiff_t>(offsets.size() / 2);
  std::nth_element(offsets.begin(), half, offsets.end());
  return *half;
}

// A file of the program as the service writes and streams it: H.264 1920×1080 at 30 a second
// with AAC 48 kHz stereo, decoding without errors, a picture for every frame of its length
// but those its output said it dropped, and the marker's flashes with their beeps, but those
// of dropped pictures. `dropped` is none when the output's count cannot hold the file's drops.
Played expectProgram(const fs::path& file, const MarkerTimes& markers,
                     std::optional<int> dropped) {
  SCOPED_TRACE(file.string());
  const nlohmann::json probed = OutputKitTests::probe(file, true);
  (void)OutputKitTests::expectPublished(probed, 1920);
  const nlohmann::json video = OutputKitTests::stream(probed, "video");
  EXPECT_EQ(video.value("height", 0), 1080);
  EXPECT_EQ(video.value("r_frame_rate", ""), "30/1");
  EXPECT_EQ(OutputKitTests::decodingErrors(file), "");

  const double seconds = pictureSeconds(probed);
  const int pictures = OutputKitTests::packets(probed, "video");
  // The output's count of drops also holds pictures dropped before the first one this file
  // received, so it bounds the loss from one side only: no picture more than the file's length
  // holds, and none missing that the output did not say it dropped.
  EXPECT_LE(pictures, 30 * seconds + 1) << seconds << " s";
  if (dropped) {
    EXPECT_GE(pictures + *dropped, 30 * seconds - 1)
        << seconds << " s, " << *dropped << " dropped";
  }

  EXPECT_EQ(markers.failure, "");
  EXPECT_EQ(markers.pictures, pictures);
  // One flash a whole second of the file; a second cut at either end may lose its own, and the
  // first of a carried-on service may come before the program has shown the tone where to beep.
  // A dropped picture may have been a flash, whose beep is then heard alone.
  const std::vector<double> heard = markers.heardFlashes(beepSearch);
  const auto flashes = static_cast<int>(markers.flashes.size());
  const auto beeps = static_cast<int>(markers.beeps.size());
  const auto whole = static_cast<int>(seconds);
  const auto heardCount = static_cast<int>(heard.size());
  EXPECT_GE(beeps, heardCount - 1);
  if (dropped) {
    EXPECT_GE(flashes + *dropped, whole - 1);
    EXPECT_GE(heardCount + *dropped, whole - 2);
    EXPECT_LE(beeps, heardCount + 1 + *dropped);
  }
  // The tone beeps where the program shows each flash: every flash with its beep, together
  // within the lip-sync bound, in every part and every received stream.
  return {seconds, IntegrationChecks::expectLipSync(file, markers)};
}

// The service log's lines, each parsed.
std::vector<nlohmann::json> logLines(const fs::path& file) {
  std::vector<nlohmann::json> lines;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) {
    lines.push_back(nlohmann::json::parse(line, nullptr, false));
  }
  return lines;
}

std::vector<fs::path> filesIn(const fs::path& folder, const std::string& ending = "") {
  std::vector<fs::path> files;
  for (const auto& each : fs::recursive_directory_iterator(folder)) {
    const std::string name = each.path().filename().string();
    if (name.size() >= ending.size() &&
        name.compare(name.size() - ending.size(), ending.size(), ending) == 0) {
      files.push_back(each.path());
    }
  }
  std::sort(files.begin(), files.end());
  return files;
}

// Where each run said the program showed the marker's flash, against its whole second: the
// compositor shows the test picture's frame within a frame of its time, a frame more when a
// picture comes late.
void expectPhaseSaid(const HarnessProcess& process) {
  const std::vector<std::string> said = process.linesStarting("marker phase ");
  ASSERT_EQ(said.size(), 1u) << joined(process.lines());
  const double phase = std::stod(said[0].substr(13)) / 1000;
  EXPECT_LT(std::abs(phase), 2 * frame) << said[0];
}

TEST(ServiceEndToEnd, KilledWhileLiveThenCarriedOnAndEndedNormally) {
  TestSupport::TemporaryFolder folder;
  TestSupport::NginxRtmpServer nginx(folder / "nginx", key, {}, true);
  const fs::path church = folder / "church";
  const fs::path journal = church / "carry-on journal.json";

  // Live, recording and streaming, until the journal names part 1 and 25 s have gone by.
  HarnessProcess first(harness("live", church, nginx.rtmpPort()), folder.path());
  ASSERT_TRUE(first.waitFor("live", 90)) << joined(first.lines());
  ASSERT_TRUE(first.waitFor("journal part 1", 30)) << joined(first.lines());
  ASSERT_TRUE(first.waitFor("live for 25 s", 60)) << joined(first.lines());
  first.kill();
  // Every check of the harness holds, but for the health watch's word on a busy machine.
  EXPECT_EQ(first.failuresBesideTheHealthWatch(), std::vector<std::string>{})
      << joined(first.lines());
  const std::vector<fs::path> before = partsSaid(first);
  ASSERT_EQ(before.size(), 1u) << joined(first.lines());
  ASSERT_TRUE(fs::exists(journal));

  // Started again over the same folders: the offer waits for the repair, then the service
  // carries on for 15 s and ends.
  HarnessProcess second(harness("carry-on", church, nginx.rtmpPort()), folder.path());
  EXPECT_TRUE(second.waitFor("offer ready", 90)) << joined(second.lines());
  EXPECT_TRUE(second.waitFor("carried on", 30)) << joined(second.lines());
  EXPECT_TRUE(second.waitFor("ended", 60)) << joined(second.lines());
  EXPECT_TRUE(second.waitFor("tidied", 60)) << joined(second.lines());
  EXPECT_TRUE(second.endedWell(second.exitStatus(30))) << joined(second.lines());
  EXPECT_EQ(second.failuresBesideTheHealthWatch(), std::vector<std::string>{})
      << joined(second.lines());
  const std::vector<fs::path> after = partsSaid(second);
  ASSERT_EQ(after.size(), 1u) << joined(second.lines());
  expectPhaseSaid(first);
  expectPhaseSaid(second);

  // Part 1 repaired in its own file, part 2 beside it; nothing half-done left; no journal.
  const fs::path part1 = before[0];
  const fs::path part2 = after[0];
  EXPECT_NE(part1, part2);
  ASSERT_TRUE(fs::exists(part1));
  ASSERT_TRUE(fs::exists(part2));
  EXPECT_EQ(filesIn(church / "Recordings", ".mp4"), (std::vector<fs::path>{part1, part2}));
  for (const fs::path& file : filesIn(church / "Recordings")) {
    const std::string name = file.filename().string();
    EXPECT_EQ(name.find(".unfinished"), std::string::npos) << name;
    EXPECT_EQ(name.find(".repairing"), std::string::npos) << name;
  }
  EXPECT_FALSE(fs::exists(journal));

  // Both parts and both publishes nginx received, read side by side.
  const std::vector<fs::path> received = nginx.recordings();
  ASSERT_EQ(received.size(), 2u);
  const std::vector<fs::path> files{part1, part2, received[0], received[1]};
  std::vector<std::future<MarkerTimes>> reading;
  for (const fs::path& file : files) {
    reading.push_back(std::async(std::launch::async, [file] { return MarkerTimes::of(file); }));
  }
  // A part's own writer adds its drops to the recorder's count as the part finishes, which the
  // killed part 1 never did: its count holds nothing.
  const std::vector<std::optional<int>> dropped{std::nullopt, dropsSaid(second, "recorder"),
                                                dropsSaid(first, "stream"),
                                                dropsSaid(second, "stream")};
  std::vector<Played> played;
  for (std::size_t index = 0; index < files.size(); ++index) {
    played.push_back(expectProgram(files[index], reading[index].get(), dropped[index]));
  }
  EXPECT_GE(played[0].seconds, 25 - fragment - encoderHold);
  EXPECT_GE(played[1].seconds, 14);
  // A run's part and its stream carry the same program, so their sound lies alike against their
  // pictures: a packet of priming lost or counted twice on one side shows here.
  for (std::size_t run = 0; run < 2; ++run) {
    const std::optional<double> part = middle(played[run].offsets);
    const std::optional<double> stream = middle(played[run + 2].offsets);
    ASSERT_TRUE(part && stream);
    // Under the thread sanitizer a picture may be drawn frames late, so the two sides are only
    // said there, as the flashes' own distances are.
    if (TestSupport::realTimeHolds) {
      EXPECT_NEAR(*part, *stream, IntegrationChecks::steadyWithin)
          << files[run] << " against " << files[run + 2];
    } else {
      std::cout << files[run].filename().string() << " against its stream: "
                << (*part - *stream) * 1000 << " ms\n";
    }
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
