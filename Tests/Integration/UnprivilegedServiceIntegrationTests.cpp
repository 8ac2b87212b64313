// A whole service under a desktop account without real-time rights: the service harness runs as
// the unprivileged user nobody (setpriv), its folders inside the test's own, with a scripted
// RealtimeKit serving its system bus. It goes live recording and streaming to a real nginx and
// ends normally; its recording and the stream nginx received play with the marker's flashes and
// beeps together, and its service log says once what scheduling each of the engine's threads
// got: real-time for the render and mix threads, a higher priority for the encoders and the
// recorder, each from RealtimeKit, as the system refused them.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "Checks/HarnessProcess.h"
#include "Checks/LipSync.h"
#include "Checks/MarkerTimes.h"
#include "OutputKit/RecordingChecks.h"
#include "Support/DBus/FakeRealtimeKit.h"
#include "Support/DBus/PrivateBusDaemon.h"
#include "Support/Nginx/NginxRtmpServer.h"
#include "Support/TemporaryFolder.h"

namespace {

namespace fs = std::filesystem;
using IntegrationChecks::HarnessProcess;
using IntegrationChecks::MarkerTimes;

constexpr const char* setpriv = "/usr/bin/setpriv";
constexpr uid_t nobody = 65534;
const std::string key = "church-key";
constexpr int liveSeconds = 20;

std::string joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

// A folder the user nobody owns.
fs::path ownedByNobody(const fs::path& folder) {
  fs::create_directories(folder);
  EXPECT_EQ(chown(folder.c_str(), nobody, nobody), 0) << folder;
  return folder;
}

// The leak sanitizer's settings for the service, with its suppressions file copied where nobody
// may read it: the build tree may lie in a home only its owner can enter.
std::vector<std::string> leakSettingsForNobody(const fs::path& folder) {
  const char* given = std::getenv("LSAN_OPTIONS");
  if (given == nullptr) return {};
  std::string settings;
  std::stringstream options(given);
  for (std::string option; std::getline(options, option, ':');) {
    const std::string prefix = "suppressions=";
    if (option.compare(0, prefix.size(), prefix) == 0) {
      const fs::path copy = folder / "lsan-suppressions.txt";
      fs::copy_file(option.substr(prefix.size()), copy, fs::copy_options::overwrite_existing);
      fs::permissions(copy, fs::perms::others_read, fs::perm_options::add);
      option = prefix + copy.string();
    }
    settings += (settings.empty() ? "" : ":") + option;
  }
  return {"LSAN_OPTIONS=" + settings};
}

// What the service log said of each thread's scheduling, by thread, and how often.
struct SaidScheduling {
  std::map<std::string, nlohmann::json> latest;
  std::map<std::string, int> times;
};

SaidScheduling schedulingIn(const fs::path& logs) {
  SaidScheduling said;
  for (const auto& file : fs::directory_iterator(logs)) {
    std::ifstream in(file.path());
    for (std::string line; std::getline(in, line);) {
      const nlohmann::json record = nlohmann::json::parse(line, nullptr, false);
      if (record.is_discarded() || record.value("kind", "") != "engine") continue;
      const nlohmann::json& value = record["value"];
      if (!value.contains("thread")) continue;
      said.latest[value["thread"]] = value;
      ++said.times[value["thread"]];
    }
  }
  return said;
}

// A file of the program: it decodes, and every flash whose beep lies inside the sound has its
// beep within the lip-sync bound, at the same distance all through the file.
void expectInSync(const fs::path& file) {
  SCOPED_TRACE(file.string());
  EXPECT_EQ(OutputKitTests::decodingErrors(file), "");
  const MarkerTimes markers = MarkerTimes::of(file);
  ASSERT_EQ(markers.failure, "");
  EXPECT_GE(markers.flashes.size(), static_cast<std::size_t>(liveSeconds / 2));
  EXPECT_FALSE(IntegrationChecks::expectLipSync(file, markers).empty());
}

TEST(UnprivilegedService, GoesLiveRecordsStreamsAndEndsWithRealTimeFromRealtimeKit) {
#ifdef TESSARY_THREAD_SANITIZER
  // Under the thread sanitizer the pipeline falls below real time: a part's first flash has
  // come a picture (33 ms) away from its beep. Its races are looked for by the end-to-end
  // service test, which runs there.
  GTEST_SKIP() << "a real-time service as another user is checked in the other builds";
#endif
  if (access(setpriv, X_OK) != 0) {
    GTEST_SKIP() << "setpriv (util-linux) is missing, so the service cannot run as another user";
  }
  if (geteuid() != 0) GTEST_SKIP() << "only root may run the service as the user nobody";

  TestSupport::TemporaryFolder folder;
  fs::permissions(folder.path(), fs::perms::owner_all | fs::perms::group_exec |
                                     fs::perms::others_exec);
  // The system bus the service finds RealtimeKit on; every local user may connect.
  TestSupport::PrivateBusDaemon bus;
  ASSERT_EQ(bus.failure(), "");
  fs::permissions(bus.folder().path(), fs::perms::owner_all | fs::perms::others_exec);
  fs::permissions(bus.folder() / "bus", fs::perms::all);
  const TestSupport::FakeRealtimeKit kit(bus.address(), {});
  ASSERT_EQ(kit.failure(), "");
  TestSupport::NginxRtmpServer nginx(folder / "nginx", key, {}, true);

  // The harness, copied where nobody may run it, and its home and folders, which nobody owns.
  const fs::path program = folder / "service_harness";
  fs::copy_file(TESSARY_SERVICE_HARNESS, program);
  const fs::path home = ownedByNobody(folder / "home");
  const fs::path church = ownedByNobody(home / "church");

  std::vector<std::string> environment = leakSettingsForNobody(folder.path());
  environment.push_back("DBUS_SYSTEM_BUS_ADDRESS=" + bus.address());
  HarnessProcess service({setpriv, "--reuid=65534", "--regid=65534", "--clear-groups",
                          program.string(), "live", church.string(),
                          std::to_string(nginx.rtmpPort()), key, std::to_string(liveSeconds)},
                         home, environment);
  ASSERT_TRUE(service.waitFor("live", 90)) << joined(service.lines());
  EXPECT_TRUE(service.waitFor("ended", liveSeconds + 60)) << joined(service.lines());
  EXPECT_TRUE(service.waitFor("tidied", 60)) << joined(service.lines());
  // Every check of the harness holds, but for the health watch's word that the computer is too
  // busy for the service.
  EXPECT_TRUE(service.endedWell(service.exitStatus(30))) << joined(service.lines());
  EXPECT_EQ(service.failuresBesideTheHealthWatch(), std::vector<std::string>{})
      << joined(service.lines());

  // Its recording part, written by nobody, and the stream nginx received.
  const std::vector<std::string> parts = service.linesStarting("part ");
  ASSERT_EQ(parts.size(), 1u) << joined(service.lines());
  const fs::path part = parts[0].substr(5);
  struct stat owner {};
  ASSERT_EQ(stat(part.c_str(), &owner), 0) << part;
  EXPECT_EQ(owner.st_uid, nobody);
  const std::vector<fs::path> received = nginx.recordings();
  ASSERT_EQ(received.size(), 1u);
  for (const fs::path& file : {part, received[0]}) expectInSync(file);

  // Each thread said once; the system refused the user, RealtimeKit granted within its limits.
  // The part writer is started by the recorder's thread and so begins at its nice value, which
  // the system lets it keep.
  const SaidScheduling said = schedulingIn(church / "Logs");
  struct Expected {
    std::string thread, granted;
    int level;
    std::string by;
  };
  const Expected expected[] = {
      {"Tessary render", "real-time", 15, "RealtimeKit"},
      {"Tessary mix", "real-time", 20, "RealtimeKit"},
      {"Tessary stream pictures 1080p", "high priority", -5, "RealtimeKit"},
      {"Tessary stream sound", "high priority", -5, "RealtimeKit"},
      {"Tessary recorder", "high priority", -5, "RealtimeKit"},
      {"Tessary part writer", "high priority", -5, "system"}};
  for (const Expected& each : expected) {
    SCOPED_TRACE(each.thread);
    ASSERT_EQ(said.latest.count(each.thread), 1u) << nlohmann::json(said.latest).dump();
    const nlohmann::json& value = said.latest.at(each.thread);
    EXPECT_EQ(value.value("granted", ""), each.granted) << value.dump();
    EXPECT_EQ(value.value("level", 0), each.level) << value.dump();
    EXPECT_EQ(value.value("by", ""), each.by) << value.dump();
    EXPECT_EQ(said.times.at(each.thread), 1) << value.dump();
  }
  const std::vector<TestSupport::FakeRealtimeKit::Call> calls = kit.calls();
  EXPECT_GE(calls.size(), std::size(expected) - 1);
  for (const TestSupport::FakeRealtimeKit::Call& call : calls) {
    EXPECT_EQ(call.refused, "") << call.method << " for thread " << call.thread;
    EXPECT_NE(call.caller, getpid());
  }
}

}  // namespace
