// A church's whole first road through the program as a newcomer tries it: ./run.sh's try-out
// (tools/try-out.sh) over an empty session, with this test program started again as the
// application under its virtual display, its keyring, sound server, RTMP server and the local
// stand-ins of the maker's services. The first run signs in through the try-out's browser,
// answers the first-run wizard and goes live; the test reads with ffprobe what nginx received,
// looks at the recording and kills the run as a crash would. The second, over the same folder,
// carries the service on, ends it with the hold-to-end button, looks at its recording on After,
// sends the sermon trimmed from it to the local clip service, which must join exactly what the
// program cut, and quits. After each, the try-out has ended every peer it started and written
// nothing outside its folder.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "NewcomerRoadRoles.h"
#include "Platform/Files/ReadFile.h"
#include "QovVovividir/EndToEnd/Runs/AppRun.h"
#include "Support/CommandOutput.h"
#include "Support/Eventually.h"
#include "Support/ProcessesNaming.h"
#include "Support/TemporaryFolder.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using EndToEnd::AppRun;

double secondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// "codec,…" of the file's first stream of that type, as ffprobe reads them.
std::string probed(const fs::path& file, const char* stream, const char* entries) {
  return TestSupport::commandOutput(std::string(TESSARY_FFPROBE) + " -v error -select_streams " +
                                    stream + " -show_entries stream=" + entries + " -of csv=p=0 '" +
                                    file.string() + "'");
}

// The rate of the file's pictures, from the times of its first video stream's packets as ffprobe
// reads them: a stream still being written has too few for ffprobe's own guess to settle on
// it. None before it holds the pictures of `atLeast` seconds at 30 a second.
std::optional<double> framesPerSecond(const fs::path& file, int atLeast) {
  std::istringstream times(TestSupport::commandOutput(
      std::string(TESSARY_FFPROBE) +
      " -v error -select_streams v:0 -show_entries packet=pts_time -of csv=p=0 '" + file.string() +
      "'"));
  std::vector<double> seconds;
  for (std::string line; std::getline(times, line);) {
    if (!line.empty()) seconds.push_back(std::stod(line));
  }
  std::sort(seconds.begin(), seconds.end());
  if (seconds.size() < static_cast<std::size_t>(atLeast * 30) || seconds.back() <= seconds.front())
    return std::nullopt;
  return static_cast<double>(seconds.size() - 1) / (seconds.back() - seconds.front());
}

// The files under the folder with that extension.
std::vector<fs::path> filesUnder(const fs::path& folder, const std::string& extension) {
  std::vector<fs::path> found;
  std::error_code unread;
  for (fs::recursive_directory_iterator each(folder, unread), end; each != end;
       each.increment(unread)) {
    if (each->path().extension() == extension) found.push_back(each->path());
  }
  return found;
}

class NewcomerRoad : public ::testing::Test {
 protected:
  void SetUp() override { fs::create_directories(outsideHome); }

  // A run that gave up leaves the application and its peers running, the try-out waiting on it:
  // each is ended by its id, and the try-out then ends.
  void TearDown() override {
    for (const std::string& left : TestSupport::processesNaming(folder)) {
      kill(std::stoi(left), SIGTERM);
    }
  }

  // A start of the application through the try-out over an empty session, as the run given.
  std::unique_ptr<AppRun> start(std::string_view run, const std::string& log) {
    const fs::path printed = temporary / log;
    return std::make_unique<AppRun>(
        std::vector<std::string>{TESSARY_TRY_OUT, AppRun::thisProgram(), TESSARY_LOCAL_SERVICES,
                                 folder.string(), "yes", std::string(run)},
        std::vector<std::string>{"PATH=/usr/bin:/bin", "HOME=" + outsideHome.string(),
                                 "TESSARY_RESOURCES=" TESSARY_BUILT_RESOURCES,
                                 std::string(::NewcomerRoad::tryOutLog) + "=" + printed.string()},
        printed);
  }

  // How many times nginx let a stream of the church's key be published.
  std::size_t publishes() const {
    std::istringstream log(Platform::readWholeFile(folder / "logs" / "nginx.log").value_or(""));
    const std::string granted =
        "publish: name='" + std::string(::NewcomerRoad::streamKey) + "' args='' type=live";
    std::size_t count = 0;
    for (std::string line; std::getline(log, line);) {
      count += line.find(granted) != std::string::npos ? 1 : 0;
    }
    return count;
  }

  TestSupport::TemporaryFolder temporary;
  const fs::path outsideHome = temporary / "outside";
  const fs::path folder = temporary / "try-out";
};

TEST_F(NewcomerRoad, GoesLiveFromACleanTryOutAndCarriesTheServiceOnAfterACrash) {
  const Clock::time_point started = Clock::now();
  std::string times;
  const auto reached = [&](AppRun& run, const std::string& milestone) {
    if (!run.waitFor(milestone)) return false;
    char figure[64];
    std::snprintf(figure, sizeof figure, "%.1f s", secondsSince(started));
    times += (times.empty() ? "" : ", ") + milestone + " " + figure;
    return true;
  };
  const std::unique_ptr<AppRun> first = start(::NewcomerRoad::firstStartRun, "first.log");
  ASSERT_TRUE(reached(*first, "started")) << first->output();
  const std::optional<std::string> pid = first->saidAfter("pid: ");
  ASSERT_TRUE(pid) << first->output();

  // Signed in through the try-out's browser, to the stand-ins' church.
  ASSERT_TRUE(reached(*first, "signed in")) << first->output();
  const std::string card = first->saidAfter("signed-in card: ").value_or("");
  EXPECT_NE(card.find("You're signed in"), std::string::npos) << card;
  EXPECT_NE(card.find("Local Test Church \u00b7 volunteer@tessary.local"), std::string::npos)
      << card;

  ASSERT_TRUE(reached(*first, "wizard")) << first->output();
  ASSERT_TRUE(reached(*first, "set up")) << first->output();
  ASSERT_TRUE(reached(*first, "screen added")) << first->output();
  ASSERT_TRUE(reached(*first, "ready")) << first->output();
  ASSERT_TRUE(reached(*first, "live")) << first->output();

  // nginx receives the program at 1080p30 in H.264 with AAC sound, and the recording's parts are
  // written in the try-out's videos.
  const fs::path received =
      folder / "nginx" / "recordings" / (std::string(::NewcomerRoad::streamKey) + ".flv");
  std::optional<double> rate;
  EXPECT_TRUE(TestSupport::eventually(
      [&] {
        rate = framesPerSecond(received, 20);
        return rate.has_value();
      },
      std::chrono::seconds(90)))
      << first->output();
  EXPECT_NEAR(rate.value_or(0), 30, 0.5);
  EXPECT_EQ(probed(received, "v:0", "codec_name,width,height"), "h264,1920,1080\n");
  EXPECT_EQ(probed(received, "a:0", "codec_name,sample_rate"), "aac,48000\n");
  std::vector<fs::path> parts;
  ASSERT_TRUE(TestSupport::eventually(
      [&] {
        parts = filesUnder(folder / "Videos", ".mp4");
        return !parts.empty();
      },
      std::chrono::seconds(90)));
  EXPECT_EQ(probed(parts.front(), "v:0", "codec_name,width,height"), "h264,1920,1080\n");

  // Killed as a crash would end it: the try-out ends with it and ends every peer it started.
  ASSERT_EQ(kill(std::stoi(*pid), SIGKILL), 0);
  const std::optional<int> ended = first->ending();
  ASSERT_TRUE(ended) << first->output();
  EXPECT_TRUE(WIFEXITED(*ended) && WEXITSTATUS(*ended) == 128 + SIGKILL) << first->output();
  EXPECT_TRUE(TestSupport::eventually([&] { return TestSupport::processesNaming(folder).empty(); },
                                      std::chrono::seconds(30)))
      << testing::PrintToString(TestSupport::processesNaming(folder));
  EXPECT_TRUE(fs::is_empty(outsideHome)) << "nothing written in the home outside the folder";

  // Started again through the try-out over the same folder: still signed in, the program offers
  // to carry the service on, and the service goes out again once carried on.
  const std::size_t publishedBefore = publishes();
  const std::unique_ptr<AppRun> again = start(::NewcomerRoad::startAgainRun, "again.log");
  ASSERT_TRUE(reached(*again, "started again")) << again->output();
  ASSERT_TRUE(reached(*again, "carried on")) << again->output();
  EXPECT_EQ(again->output().find("the gate shows signedOut"), std::string::npos) << again->output();
  EXPECT_NE(again->output().find("the gate shows workspace"), std::string::npos) << again->output();
  const std::string offer = again->saidAfter("carry-on offer: ").value_or("");
  EXPECT_NE(offer.find("Tessary closed during the service at "), std::string::npos) << offer;
  EXPECT_TRUE(TestSupport::eventually([&] { return publishes() > publishedBefore; },
                                      std::chrono::seconds(90)))
      << "the carried-on service goes out again";

  // Ended with the volunteer's hold-to-end button; After lists the recording with its health.
  ASSERT_TRUE(reached(*again, "ended")) << again->output();
  ASSERT_TRUE(reached(*again, "sent")) << again->output();
  const std::string recording = again->saidAfter("recording: ").value_or("");
  const std::string health = again->saidAfter("health: ").value_or("");
  EXPECT_NE(recording.find("Service"), std::string::npos) << recording;
  EXPECT_EQ(health.find("No log"), std::string::npos) << "the log is summarised\n"
                                                      << again->output();

  // The sermon, its start moved a step on the trim page, reaches the clip service as the
  // program cut it, as long as the range it was cut from.
  const auto seconds = [](const std::string& clock) {
    const std::string::size_type colon = clock.find(':');
    return colon == std::string::npos
               ? -1
               : std::stoi(clock.substr(0, colon)) * 60 + std::stoi(clock.substr(colon + 1));
  };
  std::istringstream shown(again->saidAfter("range: ").value_or(""));
  std::string start;
  std::string end;
  shown >> start >> end;
  EXPECT_EQ(seconds(start), 5) << "a step of the start handle\n" << again->output();
  std::istringstream cut(again->saidAfter("cut: ").value_or(""));
  std::string sha256;
  double from = 0;
  double to = 0;
  ASSERT_TRUE(cut >> sha256 >> from >> to) << "the trimmed copy was read while it was sent\n"
                                           << again->output();
  EXPECT_EQ(from, 5.0);
  EXPECT_GT(to, from + 10) << again->output();
  const std::string services =
      Platform::readWholeFile(folder / "logs" / "services.log").value_or("");
  std::smatch sermon;
  ASSERT_TRUE(std::regex_search(
      services, sermon, std::regex(R"(Received (.+) \([0-9]+ bytes, SHA-256 ([0-9a-f]+)\))")))
      << services;
  EXPECT_EQ(sermon[2].str(), sha256) << "the clip service joined what the program sent";
  const std::string length = TestSupport::commandOutput(
      std::string(TESSARY_FFPROBE) + " -v error -show_entries format=duration -of csv=p=0 '" +
      sermon[1].str() + "'");
  // Within one picture of the range.
  EXPECT_NEAR(length.empty() ? 0 : std::stod(length), to - from, 1.0 / 30 + 1e-3) << length;

  ASSERT_TRUE(reached(*again, "quitting")) << again->output();
  const std::optional<int> quit = again->ending();
  ASSERT_TRUE(quit) << again->output();
  EXPECT_TRUE(WIFEXITED(*quit) && WEXITSTATUS(*quit) == 0) << again->output();
  EXPECT_TRUE(TestSupport::eventually([&] { return TestSupport::processesNaming(folder).empty(); },
                                      std::chrono::seconds(30)))
      << testing::PrintToString(TestSupport::processesNaming(folder));
  EXPECT_TRUE(fs::is_empty(outsideHome)) << "nothing written in the home outside the folder";
  std::printf("[ times    ] %s\n", times.c_str());
  std::printf("[ after    ] %s · %s\n", recording.c_str(), health.c_str());
  std::printf(
      "[ sermon   ] %.3f to %.3f s of the recording (shown %s to %s), %s s long, SHA-256 %s\n",
      from, to, start.c_str(), end.c_str(), length.substr(0, length.find('\n')).c_str(),
      sha256.c_str());
}

}  // namespace
