#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "AddChooseStepFoundFixture.h"
#include "Platform/Audio/SoundServer.h"
#include "QovVovividir/Prepare/AddSource/Choose/ChooseLookPanel.h"
#include "QovVovividir/Prepare/AddSource/Choose/RunningApps.h"
#include "QovVovividir/Support/Grabs.h"
#include "Support/ChildProcess.h"
#include "Support/PulseAudio/PulseAudioDaemon.h"
#include "Support/ScopedVariables.h"

namespace {

using namespace AddChooseStepFoundFixtures;

// A minute of silence at 8 kHz, mono: a player of it ends by itself should the test not end it.
std::string silence(const TestSupport::TemporaryFolder& folder) {
  const std::string path = (folder / "silence.raw").string();
  std::ofstream out(path, std::ios::binary);
  const std::vector<float> zero(8000 * 60, 0.0F);
  out.write(reinterpret_cast<const char*>(zero.data()),
            static_cast<std::streamsize>(zero.size() * sizeof(float)));
  return path;
}

// A pacat playing into the daemon's sink as the application of that id and name. An outside
// one is started by a shell that leaves it at once, so it is no process below this one, as a
// program the operator started is not; an inside one is this process's own child, as a
// browser the studio started is.
class Player {
 public:
  enum class Where { outside, inside };

  Player(const TestSupport::PulseAudioDaemon& daemon, const std::string& file,
         const std::string& appID, const std::string& name, Where where,
         const TestSupport::TemporaryFolder& home) {
    const std::string pacat =
        "PULSE_PROP=\"application.id=$2\" exec /usr/bin/pacat --playback "
        "--server=\"$3\" --device=\"$4\" --format=float32le --rate=8000 "
        "--channels=1 --client-name=\"$1\" \"$5\" </dev/null >/dev/null 2>&1";
    const std::string pidFile = (home / ("player-" + appID)).string();
    const std::string script =
        where == Where::inside ? pacat : "( " + pacat + " ) & echo $! > \"$6\"";
    const pid_t shell = TestSupport::startChild(
        {"/bin/sh", "-c", script, "sh", name, appID, daemon.server(), daemon.sink(), file, pidFile},
        {"PATH=/usr/bin:/bin", "HOME=" + home.path().string()});
    if (where == Where::inside) {
      child_ = shell;
      return;
    }
    int status = 0;
    waitpid(shell, &status, 0);
    std::ifstream(pidFile) >> outside_;
  }
  ~Player() {
    if (child_ > 0) TestSupport::endChild(child_);
    if (outside_ > 0) kill(outside_, SIGTERM);
  }
  Player(const Player&) = delete;
  Player& operator=(const Player&) = delete;

 private:
  pid_t child_ = -1;
  pid_t outside_ = -1;
};

class AddChooseStepAppSoundTest : public AddChooseStepFoundTest {
 protected:
  void SetUp() override {
    ASSERT_EQ(daemon.failure(), "");
    auto connected = Platform::SoundServer::connect(daemon.server(), "Tessary tests");
    ASSERT_TRUE(connected) << connected.error().sentence;
    server = std::move(*connected);
    AddChooseStepFoundTest::SetUp();
  }

  // Waits until the server has a client of each of those names.
  bool connected(const std::vector<std::string>& names) const {
    return settledUntilClients([&](const std::vector<Platform::SoundServer::Client>& clients) {
      return std::all_of(names.begin(), names.end(), [&](const std::string& name) {
        return std::any_of(clients.begin(), clients.end(), [&](const auto& client) {
          const auto found = client.properties.find("application.name");
          return found != client.properties.end() && found->second == name;
        });
      });
    });
  }
  bool settledUntilClients(
      const std::function<bool(const std::vector<Platform::SoundServer::Client>&)>& holds) const {
    for (int tries = 0; tries < 500; ++tries) {
      if (holds(server->clients())) return true;
      usleep(20'000);
    }
    return false;
  }

  // A program of the test's own offered by a desktop entry of the test's own, started as the
  // operator starts an application: no process below this one. It plays nothing.
  pid_t startDesktopApp(const std::string& binary, const std::string& name) {
    const std::filesystem::path program = home / "bin" / binary;
    std::filesystem::create_directories(program.parent_path());
    std::filesystem::copy_file("/bin/sleep", program);
    std::ofstream(applications / (binary + ".desktop"))
        << "[Desktop Entry]\nType=Application\nName=" << name << "\nExec=" << program.string()
        << " %U\n";
    const std::string pidFile = (home / ("desktop-" + binary)).string();
    const pid_t shell = TestSupport::startChild(
        {"/bin/sh", "-c", "( exec \"$0\" 60 </dev/null >/dev/null 2>&1 ) & echo $! > \"$1\"",
         program.string(), pidFile},
        {"PATH=/usr/bin:/bin"});
    int status = 0;
    waitpid(shell, &status, 0);
    pid_t started = -1;
    std::ifstream(pidFile) >> started;
    desktopApps.push_back(started);
    return started;
  }
  void TearDown() override {
    for (const pid_t app : desktopApps) kill(app, SIGTERM);
    AddChooseStepFoundTest::TearDown();
  }

  TestSupport::PulseAudioDaemon daemon{"tessary_apps", 48000};
  TestSupport::ScopedVariables session{{{"PULSE_SERVER", daemon.server()}}};
  std::shared_ptr<Platform::SoundServer> server;
  TestSupport::TemporaryFolder home;
  // Only the test's own desktop entries: the machine's would list whatever else runs here.
  std::filesystem::path applications = home / "share" / "applications";
  TestSupport::ScopedVariables desktop{{{"XDG_DATA_HOME", (home / "share").string()},
                                        {"XDG_DATA_DIRS", (home / "no-system-share").string()}}};
  std::vector<pid_t> desktopApps;
};

TEST_F(AddChooseStepAppSoundTest, TheAppsPlayingAreListedAtOnceInNaturalOrderWithoutOurOwn) {
  const std::string file = silence(home);
  // About the longest name the server takes: a client naming itself in a whole 64 KiB is
  // refused by the server itself.
  const std::string longName = "Z" + std::string(60'000, 'z');
  using Where = Player::Where;
  const Player ten(daemon, file, "tone10", "Tone 10", Where::outside, home);
  const Player two(daemon, file, "tone2", "Tone 2", Where::outside, home);
  const Player browser(daemon, file, "chromium", "Own browser", Where::inside, home);
  const Player endless(daemon, file, "endless", longName, Where::outside, home);
  ASSERT_TRUE(connected({"Tone 10", "Tone 2", "Own browser", longName}));

  openChurch();
  openOn(AddKind::appSound);
  ASSERT_NE(step(), nullptr);
  EXPECT_FALSE(step()->looking()) << "the apps are taken at once";
  settleDeleted();
  const std::vector<std::string> expected{
      "Tone 2", "Tone 10", "Z" + std::string(QovVovividir::RunningApps::longestName - 1, 'z')};
  EXPECT_EQ(foundNames(), expected) << "neither this program's own clients nor its browser";
  EXPECT_EQ(step()->found().front(), Studio::InputActions::app("tone2", "Tone 2"));
  EXPECT_EQ(shown("addsource.lookagain"), nullptr);
  EXPECT_EQ(part<QovVovividir::ChooseLookPanel>(), nullptr);
  EXPECT_TRUE(reads("FOUND NOW"));
  ViewTests::saveGrab(host(), "AddSourceChoose", "app-sound");

  press("Tone 10");
  ASSERT_EQ(wizard().chosen().size(), 1u);
  EXPECT_EQ(wizard().chosen().front(), Studio::InputActions::app("tone10", "Tone 10"));
  EXPECT_FALSE(wizard().trial().has_value()) << "an app's sound is not tried out";
}

TEST_F(AddChooseStepAppSoundTest, WithoutAnAppOrASoundServerThePageSaysNoAppIsRunning) {
  openChurch();
  openOn(AddKind::appSound);
  EXPECT_EQ(text("addsource.found"), "No app is running.");
  delete dialog.data();
  settle();

  const TestSupport::ScopedVariables nowhere{
      {{"PULSE_SERVER", "unix:" + (home / "no-server").string()}}};
  EXPECT_TRUE(AddChooseStep::runningApps().empty());
  openOn(AddKind::appSound);
  EXPECT_EQ(text("addsource.found"), "No app is running.");
}

// An application the desktop offers is listed while it runs, before it plays: its sound is
// taken by its program's name once it does. It goes from the list when it ends.
TEST_F(AddChooseStepAppSoundTest, DesktopAppsAreListedBeforeTheyPlay) {
  std::filesystem::create_directories(applications);
  const std::string file = silence(home);
  const Player two(daemon, file, "tone2", "Tone 2", Player::Where::outside, home);
  ASSERT_TRUE(connected({"Tone 2"}));
  const pid_t hymnal = startDesktopApp("hymnal-player", "Hymnal Player");
  ASSERT_GT(hymnal, 0);
  // An entry whose program is not running, and one kept out of the menus, list nothing.
  std::ofstream(applications / "idle.desktop")
      << "[Desktop Entry]\nType=Application\nName=Idle\nExec=/bin/true\n";
  std::ofstream(applications / "hidden.desktop")
      << "[Desktop Entry]\nType=Application\nName=Hidden\nNoDisplay=true\nExec=/bin/sleep\n";

  openChurch();
  openOn(AddKind::appSound);
  ASSERT_NE(step(), nullptr);
  settleDeleted();
  EXPECT_EQ(foundNames(), (std::vector<std::string>{"Hymnal Player", "Tone 2"}));
  EXPECT_EQ(step()->found().front(), Studio::InputActions::app("hymnal-player", "Hymnal Player"));
  delete dialog.data();
  settle();

  kill(hymnal, SIGTERM);
  ASSERT_TRUE(settledUntil([&] { return AddChooseStep::runningApps().size() == 1; }));
  openOn(AddKind::appSound);
  settleDeleted();
  EXPECT_EQ(foundNames(), (std::vector<std::string>{"Tone 2"}));
}

}  // namespace
