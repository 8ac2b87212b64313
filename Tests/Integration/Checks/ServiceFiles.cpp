#include "Checks/ServiceFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <future>
#include <iostream>

#include "Checks/LipSync.h"
#include "OutputKit/RecordingChecks.h"
#include "Support/RealTimeHolds.h"

namespace IntegrationChecks {
namespace {

namespace fs = std::filesystem;

constexpr double frame = 1.0 / 30;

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

// The middle of the distances of flash and beep in a file; none when none was measured.
std::optional<double> middle(std::vector<double> offsets) {
  if (offsets.empty()) return std::nullopt;
  const auto half = offsets.begin() + static_cast<std::ptrdiff_t>(offsets.size() / 2);
  std::nth_element(offsets.begin(), half, offsets.end());
  return *half;
}

}  // namespace

std::string joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

std::optional<fs::path> killedWhileLive(HarnessProcess& process, int seconds,
                                        const fs::path& journal) {
  const bool live = process.waitFor("live", 90) && process.waitFor("journal part 1", 30) &&
                    process.waitFor("live for " + std::to_string(seconds) + " s", 60);
  process.kill();
  EXPECT_EQ(process.failuresBesideTheHealthWatch(), std::vector<std::string>{})
      << joined(process.lines());
  const std::vector<fs::path> parts = partsSaid(process);
  EXPECT_TRUE(live) << joined(process.lines());
  EXPECT_EQ(parts.size(), 1u) << joined(process.lines());
  EXPECT_TRUE(fs::exists(journal));
  if (!live || parts.size() != 1 || !fs::exists(journal)) return std::nullopt;
  return parts[0];
}

void expectCarriedOn(HarnessProcess& process) {
  EXPECT_TRUE(process.waitFor("offer ready", 90)) << joined(process.lines());
  EXPECT_TRUE(process.waitFor("carried on", 30)) << joined(process.lines());
}

void expectEndedWell(HarnessProcess& process) {
  EXPECT_TRUE(process.waitFor("ended", 60)) << joined(process.lines());
  EXPECT_TRUE(process.waitFor("tidied", 60)) << joined(process.lines());
  EXPECT_TRUE(process.endedWell(process.exitStatus(30))) << joined(process.lines());
  EXPECT_EQ(process.failuresBesideTheHealthWatch(), std::vector<std::string>{})
      << joined(process.lines());
}

std::vector<fs::path> partsSaid(const HarnessProcess& process) {
  std::vector<fs::path> parts;
  for (const std::string& line : process.linesStarting("part ")) parts.emplace_back(line.substr(5));
  return parts;
}

int dropsSaid(const HarnessProcess& process, const std::string& output) {
  const std::vector<std::string> said = process.linesStarting(output + " dropped ");
  return said.empty() ? 0 : std::stoi(said.back().substr(output.size() + 9));
}

void expectPhaseSaid(const HarnessProcess& process) {
  const std::vector<std::string> said = process.linesStarting("marker phase ");
  ASSERT_EQ(said.size(), 1u) << joined(process.lines());
  const double phase = std::stod(said[0].substr(13)) / 1000;
  EXPECT_LT(std::abs(phase), 2 * frame) << said[0];
}

std::vector<MarkerTimes> markersOf(const std::vector<fs::path>& files) {
  std::vector<std::future<MarkerTimes>> reading;
  for (const fs::path& file : files) {
    reading.push_back(std::async(std::launch::async, [file] { return MarkerTimes::of(file); }));
  }
  std::vector<MarkerTimes> read;
  for (auto& each : reading) read.push_back(each.get());
  return read;
}

Played expectProgram(const fs::path& file, const MarkerTimes& markers,
                     std::optional<int> dropped, double covered) {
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
  // A time covered holds at most this many whole seconds.
  const int unseen = covered > 0 ? static_cast<int>(std::floor(covered)) + 1 : 0;
  EXPECT_GE(beeps, heardCount - 1);
  if (dropped) {
    EXPECT_GE(flashes + *dropped + unseen, whole - 1);
    EXPECT_GE(heardCount + *dropped + unseen, whole - 2);
    EXPECT_LE(beeps, heardCount + 1 + *dropped + unseen);
  }
  // The tone beeps where the program shows each flash: every flash with its beep, together
  // within the lip-sync bound, in every part and every received stream.
  return {seconds, expectLipSync(file, markers)};
}

void expectAlike(const fs::path& part, const Played& partPlayed, const fs::path& stream,
                 const Played& streamPlayed) {
  const std::optional<double> partMiddle = middle(partPlayed.offsets);
  const std::optional<double> streamMiddle = middle(streamPlayed.offsets);
  ASSERT_TRUE(partMiddle && streamMiddle) << part << " against " << stream;
  // Under the thread sanitizer a picture may be drawn frames late, so the two sides are only
  // said there, as the flashes' own distances are.
  if (TestSupport::realTimeHolds) {
    EXPECT_NEAR(*partMiddle, *streamMiddle, steadyWithin) << part << " against " << stream;
  } else {
    std::cout << part.filename().string() << " against its stream: "
              << (*partMiddle - *streamMiddle) * 1000 << " ms\n";
  }
}

std::vector<nlohmann::json> logLines(const fs::path& file) {
  std::vector<nlohmann::json> lines;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) {
    lines.push_back(nlohmann::json::parse(line, nullptr, false));
  }
  return lines;
}

std::vector<fs::path> filesIn(const fs::path& folder, const std::string& ending) {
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

void expectNothingHalfDone(const fs::path& folder) {
  for (const fs::path& file : filesIn(folder)) {
    const std::string name = file.filename().string();
    EXPECT_EQ(name.find(".unfinished"), std::string::npos) << name;
    EXPECT_EQ(name.find(".repairing"), std::string::npos) << name;
  }
}

}  // namespace IntegrationChecks
