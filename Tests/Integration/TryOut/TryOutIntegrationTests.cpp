// The try-out that ./run.sh starts when no service is configured, over a session that has
// nothing: no display, no D-Bus session, no sound server, no runtime folder. A stand-in for the
// app (the app itself is not the point here) reports what the try-out gave it: a virtual
// display, a keyring, a sound server, the local services, the RTMP server, and xdg-open taking
// the browser's part in signing in. Once the stand-in ends, nothing the try-out started runs
// on, and nothing was written outside its folder.
#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "Support/ChildProcess.h"
#include "Support/CommandOutput.h"
#include "Support/Eventually.h"
#include "Support/ProcessesNaming.h"
#include "Support/TemporaryFolder.h"

namespace {

namespace fs = std::filesystem;

std::string contents(const fs::path& file) {
  std::ifstream stream(file);
  std::stringstream text;
  text << stream.rdbuf();
  return text.str();
}

// The stand-in for the app. Started with the sign-in's callback (by the try-out's xdg-open) it
// keeps the callback; started by the try-out, it reports each peer it finds, signs in through
// xdg-open as the app does, streams a second of test picture to the RTMP server the try-out
// printed, and ends with 7.
constexpr const char* appStandIn = R"script(#!/bin/sh
case "${1:-}" in
  com.brevane.vovividir://*) printf '%s\n' "$1" > "$REPORTS/callback"; exit 0 ;;
esac
{
  echo "argument=${1:-}"
  echo "home=$HOME"
  [ -S "/tmp/.X11-unix/X${DISPLAY#:}" ] && echo "display=yes"
  dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.NameHasOwner string:org.freedesktop.secrets | grep -q 'boolean true' &&
    echo "keyring=yes"
  pactl info >/dev/null 2>&1 && echo "sound=yes"
  echo "web=$QOV_WEB_URL"
  echo "key=$QOV_SUPABASE_PUBLISHABLE_KEY"
  echo "browser=$(xdg-mime query default x-scheme-handler/https)"
  /usr/bin/xdg-open "${QOV_WEB_URL}connect/tessary?challenge=c1&state=s1" && echo "opened=yes"
  rtmp=$(sed -n 's/.*\(rtmp:\/\/127\.0\.0\.1:[0-9]*\/live\).*/\1/p' "$REPORTS/try-out.log")
  "$FFMPEG" -v error -f lavfi -i testsrc=size=320x180:rate=30 -t 1 -c:v libx264 -f flv \
    "$rtmp/any-key" && echo "streamed=yes"
} > "$REPORTS/report" 2>&1
exit 7
)script";

// A socket of this process bound to the port on loopback, listening or not; -1 when the port is
// taken. A listening one takes the port as a server does (SO_REUSEADDR), over the connections a
// server there just closed: those wait out TIME_WAIT on the port for a minute, and a bind
// without it is refused meanwhile.
int holdPort(int port, bool listening) {
  const int holder = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  const int yes = 1;
  if (listening) ::setsockopt(holder, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(static_cast<std::uint16_t>(port));
  if (::bind(holder, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      (listening && ::listen(holder, 1) != 0)) {
    ::close(holder);
    return -1;
  }
  return holder;
}

// A port on loopback that nothing holds now, below the range the system hands out for servers
// that ask for any port and for outgoing connections: the tests running beside this one take
// ports from that range all the time, and may take one the moment it is given back. 0 when none
// is free.
int portOutsideTheSystemsRange() {
  int low = 32768;
  std::ifstream("/proc/sys/net/ipv4/ip_local_port_range") >> low;
  for (int port = low - 2000; port < low; ++port) {
    const int holder = holdPort(port, true);
    if (holder < 0) continue;
    ::close(holder);
    return port;
  }
  return 0;
}

class TryOut : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const fs::path& made : {reports, outsideHome}) fs::create_directories(made);
    std::ofstream(program) << appStandIn;
    fs::permissions(program, fs::perms::owner_all);
  }

  // Runs the try-out over an empty session until it ends; its wait status.
  std::optional<int> run(const std::string& services = TESSARY_LOCAL_SERVICES) {
    const std::string log = (reports / "try-out.log").string();
    const pid_t pid = TestSupport::startChild(
        {TESSARY_TRY_OUT, program.string(), services, folder.string(), "yes", "first-argument"},
        {"PATH=/usr/bin:/bin", "HOME=" + outsideHome.string(), "REPORTS=" + reports.string(),
         "FFMPEG=" TESSARY_FFMPEG},
        [log] {
          const int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
          if (out < 0) return;
          dup2(out, STDOUT_FILENO);
          dup2(out, STDERR_FILENO);
        });
    int status = 0;
    const bool ended = TestSupport::eventually(
        [&] { return waitpid(pid, &status, WNOHANG) == pid; }, std::chrono::seconds(90));
    if (!ended) {
      TestSupport::endChild(pid);
      return std::nullopt;
    }
    return status;
  }

  TestSupport::TemporaryFolder temporary;
  const fs::path reports = temporary / "reports";
  const fs::path outsideHome = temporary / "home";
  const fs::path folder = temporary / "try-out";
  const fs::path program = temporary / "app-stand-in.sh";
};

TEST_F(TryOut, GivesTheAppEveryPeerAndEndsThemAllWithIt) {
  // Another program has bound the RTMP port the try-out looks at first and does not listen yet,
  // as when two start at once: the port looks free, but nginx cannot have it, and the stream
  // must still reach the try-out's own nginx.
  const int rtmpHolder = holdPort(1935, false);
  const std::optional<int> status = run();
  if (rtmpHolder >= 0) ::close(rtmpHolder);
  const std::string log = contents(reports / "try-out.log");
  ASSERT_TRUE(status.has_value()) << log;
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 7)
      << "the try-out ends as the app ended\n"
      << log;

  const std::string report = contents(reports / "report");
  for (const char* line : {"argument=first-argument", "display=yes", "keyring=yes", "sound=yes",
                           "opened=yes", "streamed=yes"}) {
    EXPECT_NE(report.find(std::string(line) + "\n"), std::string::npos) << line << "\n" << report;
  }
  EXPECT_NE(report.find("home=" + (folder / "home").string() + "\n"), std::string::npos) << report;
  EXPECT_NE(report.find("browser=tessary-try-out-browser.desktop\n"), std::string::npos)
      << "pages open in the try-out's own browser\n"
      << report;
  std::smatch web;
  const std::regex local(R"(web=http://127\.0\.0\.1:[0-9]+/web/\n)");
  EXPECT_TRUE(std::regex_search(report, web, local)) << "the app is pointed at the stand-ins\n"
                                                     << report;
  EXPECT_EQ(report.find("key=\n"), std::string::npos) << "a publishable key is given";

  // The stand-in's sign-in page was followed to the app's callback, with the state it was given.
  const std::string callback = contents(reports / "callback");
  EXPECT_TRUE(callback.starts_with("com.brevane.vovividir://auth-callback?")) << callback;
  EXPECT_NE(callback.find("state=s1"), std::string::npos) << callback;
  EXPECT_NE(callback.find("code="), std::string::npos) << callback;

  EXPECT_TRUE(fs::exists(folder / "nginx/recordings/any-key.flv")) << "nginx took any key";
  for (const char* said : {"Trying Tessary on this computer", "Keyring: gnome-keyring",
                           "Sound: PulseAudio of its own", "Display: a virtual one"}) {
    EXPECT_NE(log.find(said), std::string::npos) << said << "\n" << log;
  }

  EXPECT_EQ(TestSupport::processesNaming(folder), std::vector<std::string>{});
  EXPECT_TRUE(fs::is_empty(outsideHome)) << "nothing written in the home outside the folder";
}

TEST_F(TryOut, StartedAgainFindsTheStandInsWhereTheyWereUnlessThatPortIsTaken) {
  // The app keeps its sign-in under the services' address: a second run over the same folder
  // must find them at the first run's port to stay signed in. With that port taken by another
  // program the stand-ins take a free one, and the try-out says the app will ask again.
  // Each run's own address: a run that gives none must not be read as the one before it.
  const auto webAddress = [&] {
    fs::remove(reports / "report");
    const std::optional<int> status = run();
    EXPECT_TRUE(status && WIFEXITED(*status) && WEXITSTATUS(*status) == 7)
        << contents(reports / "try-out.log") << "\nthe stand-ins said:\n"
        << contents(folder / "logs/services-errors.log");
    const std::string report = contents(reports / "report");
    std::smatch web;
    return std::regex_search(report, web, std::regex(R"(web=http://127\.0\.0\.1:([0-9]+)/web/\n)"))
               ? std::stoi(web[1].str())
               : 0;
  };
  const fs::path kept = folder / "services/port";
  const int first = webAddress();
  ASSERT_NE(first, 0) << contents(reports / "report");
  EXPECT_EQ(contents(kept), std::to_string(first) + "\n") << "the first run keeps its port";

  // The first run's port came from the system, which may give it to another test as soon as
  // the stand-ins let it go: the runs after it are pointed at one the system never hands out.
  const int last = portOutsideTheSystemsRange();
  ASSERT_NE(last, 0);
  std::ofstream(kept) << last << "\n";
  EXPECT_EQ(webAddress(), last) << contents(reports / "try-out.log");

  const int holder = holdPort(last, true);
  ASSERT_GE(holder, 0);
  const int third = webAddress();
  ::close(holder);
  EXPECT_NE(third, 0) << contents(reports / "try-out.log");
  EXPECT_NE(third, last);
  EXPECT_NE(contents(reports / "try-out.log")
                .find("The stand-ins' last port, " + std::to_string(last) +
                      ", is taken: the app will ask to sign in again"),
            std::string::npos)
      << contents(reports / "try-out.log");
  EXPECT_EQ(TestSupport::processesNaming(folder), std::vector<std::string>{});
}

TEST_F(TryOut, EndsWhatItStartedWhenAPeerCannotStart) {
  // Services that end at once, before they are ready: the try-out says so, starts no app and
  // ends the display, bus, keyring, sound and RTMP servers it had started.
  const std::optional<int> status = run("/bin/false");
  const std::string log = contents(reports / "try-out.log");
  ASSERT_TRUE(status.has_value()) << log;
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 1) << log;
  EXPECT_NE(log.find("The local services did not start; see " + (folder / "logs").string()),
            std::string::npos)
      << log;
  EXPECT_FALSE(fs::exists(reports / "report")) << "the app was not started";
  EXPECT_EQ(TestSupport::processesNaming(folder), std::vector<std::string>{});
}

}  // namespace
