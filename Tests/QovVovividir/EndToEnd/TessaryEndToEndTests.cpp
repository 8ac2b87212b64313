// The real program end to end, in a D-Bus session with a keyring of its own and an X server of
// the test's own: the person's keys through xdotool, the browser through xdg-open's generic road
// (the desktop's web handler and $BROWSER, a script that asks for the sign-in page, follows its
// redirect to the app's scheme and starts the program a second time with that address, as the
// desktop would), the maker's
// web site and hosted service on a local server. The test follows the program's own lines on its
// standard error and its identity file, and ends it by its id.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "AccessibleTree.h"
#include "Pellora/BrowserSignIn.h"
#include "Pellora/IdentityStore.h"
#include "Pellora/WebAddress.h"
#include "Platform/Files/ReadFile.h"
#include "Support/ChildProcess.h"
#include "Support/CommandOutput.h"
#include "Support/Eventually.h"
#include "Support/TemporaryFolder.h"
#include "Support/Web/LocalWebServer.h"
#include "Support/X11/OpenboxManager.h"
#include "Support/X11/XvfbServer.h"

namespace {

using EndToEnd::AccessibleTree;
using Request = TestSupport::LocalWebServer::Request;
using Answer = TestSupport::LocalWebServer::Answer;

std::string queryValue(const Request& request, const std::string& name) {
  for (const auto& [key, value] : request.query) {
    if (key == name) return value;
  }
  return {};
}

Answer json(int status, std::string body) { return {status, std::move(body), "application/json", {}}; }

std::string variable(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

std::string contents(const std::filesystem::path& file) {
  return Platform::readWholeFile(file).value_or("");
}

struct Program {
  pid_t pid = -1;
  std::filesystem::path log;

  bool said(const std::string& line) const {
    return contents(log).find(line + "\n") != std::string::npos;
  }
  bool waitFor(const std::string& line) const {
    return TestSupport::eventually([&] { return said(line); }, std::chrono::seconds(30));
  }
};

// Sends the termination signal and waits for the end: the wait status, none when the program
// was still running after half a minute (it is then killed).
std::optional<int> terminated(pid_t pid) {
  kill(pid, SIGTERM);
  int status = 0;
  const bool ended = TestSupport::eventually(
      [&] { return waitpid(pid, &status, WNOHANG) == pid; }, std::chrono::seconds(30));
  if (ended) return status;
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
  return std::nullopt;
}

struct TessaryEndToEnd {
  TestSupport::TemporaryFolder folder;
  std::unique_ptr<TestSupport::LocalWebServer> server =
      std::make_unique<TestSupport::LocalWebServer>();
  std::optional<TestSupport::XvfbServer> xserver;
  std::string display;
  std::vector<std::string> environment;
  // The program's settings and data: the session's, unless a test gives it folders of its own.
  std::filesystem::path dataHome = variable("XDG_DATA_HOME");
  std::filesystem::path configHome = variable("XDG_CONFIG_HOME");

  TessaryEndToEnd() {
    server->on("/web/connect/tessary", [](const Request& request) {
      Answer answer{302, "", "text/plain", {}};
      answer.headers.emplace_back("Location",
                                  std::string(Pellora::BrowserSignIn::redirect) +
                                      "?code=code-7&state=" +
                                      Pellora::WebAddress::percentEncoded(queryValue(request, "state")));
      return answer;
    });
    server->answer("/web/auth/desktop-token",
                   json(200, R"({"access_token":"access-ann","refresh_token":"refresh-ann",)"
                             R"("expires_in":3600,"token_type":"bearer",)"
                             R"("user":{"id":"u1","email":"ann@example.org"}})"));
    server->answer("/sb/rest/v1/rpc/list_my_churches",
                   json(200, R"([{"status":"active","church_id":"c1","organization_name":"Grace"}])"));
    server->answer("/sb/rest/v1/owner_legal_acceptances", json(200, "[]"));
    server->answer("/sb/auth/v1/logout", {204, "", "application/json", {}});
  }

  // The server picks a display number nothing else holds: one chosen here could be taken by
  // another test's server between the look and the start, and the program would then meet a
  // server of someone else's.
  bool startXServer() {
    xserver.emplace(1600, 1000);
    display = xserver->display();
    return xserver->failure().empty();
  }

  void writeBrowser() {
    const auto browser = folder / "browser.sh";
    const std::string notes = (folder / "second.log").string();
    std::ofstream(browser) << "#!/bin/sh\n"
                           << "echo \"browser: $1\" >> '" << notes << "'\n"
                           << "location=$(curl -sS -o /dev/null -w '%{redirect_url}' \"$1\" 2>>'"
                           << notes << "') || exit 1\n"
                           << "echo \"browser: back to $location\" >> '" << notes << "'\n"
                           << "'" << TESSARY_PROGRAM << "' \"$location\" 2>>'"
                           << (folder / "second.log").string() << "' &\n";
    std::filesystem::permissions(browser, std::filesystem::perms::owner_all);
    // With a display, xdg-open's generic road asks the desktop's web handler before $BROWSER:
    // the script is that handler too.
    const std::filesystem::path applications = dataHome / "applications";
    std::filesystem::create_directories(applications);
    std::ofstream(applications / "tessary-test-browser.desktop")
        << "[Desktop Entry]\nType=Application\nName=Test browser\nExec=" << browser.string()
        << " %u\nMimeType=x-scheme-handler/http;x-scheme-handler/https;\n";
    std::filesystem::create_directories(configHome);
    std::ofstream(configHome / "mimeapps.list")
        << "[Default Applications]\nx-scheme-handler/http=tessary-test-browser.desktop\n"
        << "x-scheme-handler/https=tessary-test-browser.desktop\n";
    environment = {"HOME=" + variable("HOME"),
                   "XDG_DATA_HOME=" + dataHome.string(),
                   "XDG_CONFIG_HOME=" + configHome.string(),
                   "XDG_RUNTIME_DIR=" + variable("XDG_RUNTIME_DIR"),
                   "DBUS_SESSION_BUS_ADDRESS=" + variable("DBUS_SESSION_BUS_ADDRESS"),
                   "PATH=/usr/bin:/bin",
                   "DISPLAY=" + display,
                   "XAUTHORITY=" + variable("XAUTHORITY"),
                   "QT_QPA_PLATFORM=xcb",
                   "BROWSER=" + browser.string(),
                   "TESSARY_RESOURCES=" TESSARY_BUILT_RESOURCES,
                   "QOV_SUPABASE_URL=" + server->url("/sb"),
                   "QOV_WEB_URL=" + server->url("/web/"),
                   "QOV_SUPABASE_PUBLISHABLE_KEY=pk_test_1"};
    // Under the sanitizers the program answers to the same options as the test.
    for (const char* name : {"ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS", "TSAN_OPTIONS"}) {
      if (std::getenv(name) != nullptr) {
        environment.push_back(std::string(name) + "=" + variable(name));
      }
    }
  }

  Program start(const std::string& name) {
    Program program{-1, folder / (name + ".log")};
    const std::string log = program.log.string();
    program.pid = TestSupport::startChild({TESSARY_PROGRAM}, environment, [log] {
      const int file = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      if (file >= 0) dup2(file, 2);
    });
    return program;
  }

  // The keyboard goes to the program's window (which gives its first control the focus), once
  // it is on screen: the window exists, with its name, a moment before it is mapped.
  bool focus() {
    const std::string command = "DISPLAY=" + display +
                                " xdotool search --sync --onlyvisible --name '^Tessary$' "
                                "windowfocus --sync";
    return std::system(command.c_str()) == 0;
  }
  // A click of the pointer at that point of the program's window, the window found by its name
  // as a person's tool finds it.
  bool clickInWindow(int x, int y) {
    const std::string command = "DISPLAY=" + display +
                                " timeout 30 xdotool search --sync --name '^Tessary$' mousemove "
                                "--window %1 --sync " +
                                std::to_string(x) + " " + std::to_string(y) + " click 1";
    return std::system(command.c_str()) == 0;
  }
  bool clickOnScreen(const AccessibleTree::Place& place) {
    const std::string command = "DISPLAY=" + display + " xdotool mousemove --sync " +
                                std::to_string(place.centreX()) + " " +
                                std::to_string(place.centreY()) + " click 1";
    return std::system(command.c_str()) == 0;
  }
  // Where on the screen the pointer is once put at the corner of the window found by the
  // program's name, "x,y": where the X server has that window.
  std::string cornerOfWindowNamed() {
    std::istringstream shell(TestSupport::commandOutput(
        "DISPLAY=" + display +
        " timeout 30 xdotool search --sync --name '^Tessary$' mousemove --window %1 --sync 0 0 "
        "getmouselocation --shell"));
    std::string x;
    std::string y;
    for (std::string line; std::getline(shell, line);) {
      if (line.rfind("X=", 0) == 0) x = line.substr(2);
      if (line.rfind("Y=", 0) == 0) y = line.substr(2);
    }
    return x + "," + y;
  }
  // Keys as the person presses them, to the window that has the keyboard.
  bool press(const std::vector<std::string>& keys) {
    std::string command = "DISPLAY=" + display + " xdotool key";
    for (const auto& key : keys) command += " " + key;
    return std::system(command.c_str()) == 0;
  }
};

TEST(KeyringTessary, SignsInThroughTheBrowserAndOpensSignedInWithoutTheServiceAfterwards) {
  TessaryEndToEnd world;
  ASSERT_TRUE(world.startXServer());
  world.writeBrowser();

  Program first = world.start("first");
  ASSERT_TRUE(first.waitFor("Tessary: the gate shows signedOut")) << contents(first.log);
  // Another start without an address, while this one listens, only says so.
  {
    const std::string log = (world.folder / "third.log").string();
    const pid_t third = TestSupport::startChild({TESSARY_PROGRAM}, world.environment, [log] {
      const int file = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      if (file >= 0) dup2(file, 2);
    });
    int status = 0;
    ASSERT_EQ(waitpid(third, &status, 0), third);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1);
    EXPECT_EQ(contents(log), "Tessary is already running.\n");
  }
  // The window's first button has the focus: "Sign in" opens the browser, whose page comes
  // back through the second start of the program.
  ASSERT_TRUE(world.focus());
  ASSERT_TRUE(world.press({"Return"}));
  ASSERT_TRUE(first.waitFor("Tessary: the gate shows waiting")) << contents(first.log);
  ASSERT_TRUE(first.waitFor("Tessary: the gate shows greeting"))
      << contents(first.log) << contents(world.folder / "second.log");
  ASSERT_TRUE(world.press({"Tab", "Return"}));
  ASSERT_TRUE(first.waitFor("Tessary: the gate shows beforeYouStart")) << contents(first.log);
  // Back from the card's first control (or from none) to its last, the button.
  ASSERT_TRUE(world.press({"shift+Tab", "Return"}));
  ASSERT_TRUE(first.waitFor("Tessary: the gate shows workspace"))
      << contents(first.log) << contents(world.folder / "second.log");
  TestSupport::endChild(first.pid);

  const auto identity =
      Pellora::IdentityStore{std::filesystem::path(variable("XDG_DATA_HOME")) / "Tessary" /
                                 "identity.json",
                             std::nullopt}
          .read();
  ASSERT_TRUE(identity.has_value());
  EXPECT_EQ(identity->scope(), "u1/c1");
  EXPECT_EQ(identity->email, "ann@example.org");

  // The service is gone: the saved identity and the terms accepted here open the workspace.
  world.server.reset();
  Program second = world.start("again");
  ASSERT_TRUE(second.waitFor("Tessary: the gate shows workspace")) << contents(second.log);
  EXPECT_FALSE(second.said("Tessary: the gate shows signedOut"));
  EXPECT_FALSE(second.said("Tessary: the gate shows greeting"));
  // The workspace opens the church's studio; a termination signal shuts it down and ends the
  // program as a quit does.
  ASSERT_TRUE(TestSupport::eventually(
      [&] {
        return contents(second.log).find("Tessary: the studio of u1/c1 is open, ") !=
               std::string::npos;
      },
      std::chrono::seconds(60)))
      << contents(second.log);
  const auto signalled = std::chrono::steady_clock::now();
  const auto status = terminated(second.pid);
  const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(
      std::chrono::steady_clock::now() - signalled);
  ASSERT_TRUE(status.has_value()) << contents(second.log);
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << contents(second.log);
  EXPECT_TRUE(second.said("Tessary: ending on a termination signal"));
  const std::string log = contents(second.log);
  const auto line = log.find("Tessary: the studio of ");
  std::fprintf(stderr, "%s\nTessary ended %lld ms after its termination signal\n",
               log.substr(line, log.find('\n', line) - line).c_str(),
               static_cast<long long>(took.count()));
}

// Under a window manager, as a desktop runs the program: Openbox frames and places the window.
// The person's tool finds the window by its name and clicks "Sign in" where the accessibility
// tree has it, then opens the menu bar's Tessary menu and its About item. The window of that
// name is the one on screen, where the program says it is.
TEST(KeyringTessary, UnderAWindowManagerTakesClicksInTheWindowOfItsName) {
  TessaryEndToEnd world;
  ASSERT_TRUE(world.startXServer());
  const TestSupport::OpenboxManager manager(world.display);
  ASSERT_EQ(manager.failure(), "");
  // A first start, whatever the session's other tests signed in.
  world.dataHome = world.folder / "data";
  world.configHome = world.folder / "config";
  world.writeBrowser();
  // As a screen reader asks of the programs it reads.
  world.environment.push_back("QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1");
  Program first = world.start("first");
  ASSERT_TRUE(first.waitFor("Tessary: the gate shows signedOut")) << contents(first.log);
  const std::optional<AccessibleTree> tree = AccessibleTree::ofSession();
  ASSERT_TRUE(tree.has_value());
  const auto found = [&](const char* role, const char* name) {
    std::optional<AccessibleTree::Place> place;
    TestSupport::eventually([&] { return (place = tree->find(role, name)).has_value(); },
                            std::chrono::seconds(30));
    return place;
  };
  const auto frame = found("frame", "Tessary");
  ASSERT_TRUE(frame.has_value());
  EXPECT_EQ(world.cornerOfWindowNamed(), std::to_string(frame->x) + "," + std::to_string(frame->y));
  const auto clickInWindow = [&](const AccessibleTree::Place& place) {
    return world.clickInWindow(place.centreX() - frame->x, place.centreY() - frame->y);
  };

  const auto signIn = found("push button", "Sign in");
  ASSERT_TRUE(signIn.has_value());
  ASSERT_TRUE(clickInWindow(*signIn));
  ASSERT_TRUE(first.waitFor("Tessary: the gate shows waiting")) << contents(first.log);
  ASSERT_TRUE(first.waitFor("Tessary: the gate shows greeting"))
      << contents(first.log) << contents(world.folder / "second.log");

  const auto menu = found("menu item", "Tessary");
  ASSERT_TRUE(menu.has_value());
  ASSERT_TRUE(clickInWindow(*menu));
  const auto about = found("menu item", "About Tessary");
  ASSERT_TRUE(about.has_value()) << "the Tessary menu did not open";
  ASSERT_TRUE(world.clickOnScreen(*about));
  const std::string box = "DISPLAY=" + world.display +
                          " timeout 30 xdotool search --sync --onlyvisible --name '^About Tessary'";
  EXPECT_EQ(std::system(box.c_str()), 0) << "the About box did not open";
  TestSupport::endChild(first.pid);
}

}  // namespace
