#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <condition_variable>
#include <cstring>
#include <fstream>
#include <mutex>

#include "Platform/Files/ReadFile.h"
#include "Platform/Process/ProcessRun.h"
#include "Platform/WebAuth/BrowserOpener.h"
#include "Platform/WebAuth/CallbackListener.h"
#include "Platform/WebAuth/DesktopEntry.h"
#include "Support/TemporaryFolder.h"

namespace Platform {
namespace {

// A queue that keeps what is handed to it, so the test can wait for the listener's deliveries.
class CollectingQueue final : public TaskQueue {
 public:
  void async(std::function<void()> work) override {
    std::lock_guard<std::mutex> hold(mutex_);
    work_.push_back(std::move(work));
    changed_.notify_all();
  }
  ScheduledWork after(double, std::function<void()>) override { return {}; }
  MediaTime now() const override { return MediaTime::make(0, 1); }

  // Runs the work handed over once `count` pieces have come (waiting up to 10 s).
  bool runWhen(std::size_t count) {
    std::unique_lock<std::mutex> hold(mutex_);
    if (!changed_.wait_for(hold, std::chrono::seconds(10), [&] { return work_.size() >= count; })) {
      return false;
    }
    auto work = std::move(work_);
    work_.clear();
    hold.unlock();
    for (auto& each : work) each();
    return true;
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<std::function<void()>> work_;
};

const std::string scheme = "com.brevane.vovividir";

struct ListenerFixture : ::testing::Test {
  TestSupport::TemporaryFolder folder;
  std::filesystem::path socket = folder / "Tessary" / "callback.socket";
  CollectingQueue main;
  std::vector<std::string> received;

  std::unique_ptr<CallbackListener> listen() {
    auto listener = CallbackListener::listen(socket, scheme, main, [this](std::string address) {
      received.push_back(std::move(address));
    });
    EXPECT_TRUE(listener) << (listener ? "" : listener.error().sentence);
    return listener ? std::move(*listener) : nullptr;
  }

  // Sends raw bytes as one connection and closes it.
  void sendRaw(const std::string& bytes) {
    const int connection = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strcpy(address.sun_path, socket.c_str());
    ASSERT_EQ(::connect(connection, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    (void)::send(connection, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    ::close(connection);
  }
};

TEST_F(ListenerFixture, HandsTheForwardedAddressesToTheMainQueueInOrder) {
  const auto listener = listen();
  ASSERT_TRUE(listener);
  struct stat status {};
  ASSERT_EQ(::stat(socket.parent_path().c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0700u);
  ASSERT_TRUE(forwardCallback(socket, scheme + "://auth-callback?state=s&code=1"));
  ASSERT_TRUE(forwardCallback(socket, scheme + "://auth-callback?state=s&code=2"));
  ASSERT_TRUE(main.runWhen(2));
  EXPECT_EQ(received, (std::vector<std::string>{scheme + "://auth-callback?state=s&code=1",
                                                scheme + "://auth-callback?state=s&code=2"}));
}

// Each refused line is followed by a good one; the listener takes connections one at a time,
// so when the good one has arrived the refused one has been judged.
TEST_F(ListenerFixture, TakesOnlyOneShortLineOfTheAppsScheme) {
  const auto listener = listen();
  ASSERT_TRUE(listener);
  const std::string good = scheme + "://auth-callback?code=ok";
  for (const std::string& refused : {
           std::string("https://evil.example/?code=1\n"),
           std::string("com.brevane.vovividirx://auth-callback\n"),
           scheme + ":/auth-callback\n",
           scheme + "://auth-callback?code=1\r\n",
           scheme + "://auth\x01" + "callback\n",
           scheme + "://auth-callback?code=" + std::string(CallbackListener::longestLine, 'x') +
               "\n",
           std::string("\n"),
       }) {
    sendRaw(refused);
    ASSERT_TRUE(forwardCallback(socket, good));
    ASSERT_TRUE(main.runWhen(1)) << refused.substr(0, 60);
    EXPECT_EQ(received, std::vector<std::string>{good}) << refused.substr(0, 60);
    received.clear();
  }
  // A megabyte on one line ends that connection without taking anything of it.
  (void)forwardCallback(socket, scheme + "://" + std::string(1024 * 1024, 'a'));
  ASSERT_TRUE(forwardCallback(socket, good));
  ASSERT_TRUE(main.runWhen(1));
  EXPECT_EQ(received, std::vector<std::string>{good});
}

TEST_F(ListenerFixture, RefusesAnotherUsersConnection) {
  if (::getuid() != 0) GTEST_SKIP() << "needs root to connect as another user";
  const auto listener = listen();
  ASSERT_TRUE(listener);
  // Opened up past the folder's own protection, so that only the peer check stands.
  ASSERT_EQ(::chmod(socket.parent_path().c_str(), 0711), 0);
  ASSERT_EQ(::chmod(folder.path().c_str(), 0711), 0);
  ASSERT_EQ(::chmod(socket.c_str(), 0777), 0);
  // Everything the child needs is made before the fork: it only makes system calls.
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strcpy(address.sun_path, socket.c_str());
  const std::string line = scheme + "://auth-callback?code=foreign\n";
  const pid_t child = ::fork();
  if (child == 0) {
    if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(3);
    const int connection = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (::connect(connection, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0) {
      ::_exit(4);
    }
    ::_exit(::send(connection, line.data(), line.size(), MSG_NOSIGNAL) ==
                    static_cast<ssize_t>(line.size())
                ? 0
                : 5);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  // It reached the socket; its line may or may not have gone out before the listener, having
  // checked who it was, closed the connection.
  ASSERT_TRUE(WEXITSTATUS(status) == 0 || WEXITSTATUS(status) == 5)
      << "the other user could not reach the socket: " << WEXITSTATUS(status);
  ASSERT_TRUE(forwardCallback(socket, scheme + "://auth-callback?code=own"));
  ASSERT_TRUE(main.runWhen(1));
  EXPECT_EQ(received, std::vector<std::string>{scheme + "://auth-callback?code=own"});
}

TEST_F(ListenerFixture, OneInstanceListensAndALeftSocketIsReplaced) {
  {
    const auto first = listen();
    ASSERT_TRUE(first);
    const auto second = CallbackListener::listen(socket, scheme, main, [](std::string) {});
    ASSERT_FALSE(second);
    EXPECT_EQ(second.error().code, std::errc::address_in_use);
  }
  EXPECT_FALSE(std::filesystem::exists(socket));
  EXPECT_FALSE(forwardCallback(socket, scheme + "://auth-callback"));
  // A socket file that nobody answers on, as a crashed instance leaves it.
  const int stale = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strcpy(address.sun_path, socket.c_str());
  ASSERT_EQ(::bind(stale, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
  ::close(stale);
  const auto again = listen();
  ASSERT_TRUE(again);
  ASSERT_TRUE(forwardCallback(socket, scheme + "://auth-callback?code=3"));
  ASSERT_TRUE(main.runWhen(1));
}

TEST_F(ListenerFixture, TheSocketsFolderMustBeTheUsersOwn) {
  std::filesystem::create_directories(folder / "elsewhere");
  std::filesystem::create_symlink(folder / "elsewhere", folder / "Tessary");
  const auto listener = CallbackListener::listen(socket, scheme, main, [](std::string) {});
  ASSERT_FALSE(listener);
  EXPECT_EQ(listener.error().code, std::errc::permission_denied);
  std::filesystem::remove(folder / "Tessary");
  std::filesystem::create_directories(folder / "Tessary");
  std::filesystem::permissions(folder / "Tessary", std::filesystem::perms(0755));
  const auto own = listen();
  ASSERT_TRUE(own);
  EXPECT_EQ(std::filesystem::status(folder / "Tessary").permissions(),
            std::filesystem::perms::owner_all);
  EXPECT_FALSE(
      CallbackListener::listen(folder / std::string(200, 'n'), scheme, main, [](std::string) {}));
}

TEST(BrowserOpener, StartsTheOpenerWithTheAddressAsItsOneArgument) {
  const TestSupport::TemporaryFolder folder;
  const auto script = folder / "opener.sh";
  std::ofstream(script) << "#!/bin/sh\nprintf '%s|' \"$#\" \"$@\" > \""
                        << (folder / "seen").string() << "\"\n";
  std::filesystem::permissions(script, std::filesystem::perms::owner_all);
  const BrowserOpener opener(script.string());
  const std::string page = "https://web.example/connect/tessary?challenge=a&state=b;$(id)";
  ASSERT_TRUE(opener.open(page));
  EXPECT_EQ(readWholeFile(folder / "seen").value_or(""), "1|" + page + "|");
  std::filesystem::remove(folder / "seen");
  EXPECT_FALSE(opener.open("--help"));
  EXPECT_FALSE(opener.open("file:///etc/passwd"));
  EXPECT_FALSE(std::filesystem::exists(folder / "seen"));
  EXPECT_FALSE(BrowserOpener("/bin/false").open(page));
  EXPECT_FALSE(BrowserOpener((folder / "missing").string()).open(page));
  EXPECT_EQ(BrowserOpener().program(), "/usr/bin/xdg-open");
}

TEST(DesktopEntry, RegistersTheAppForItsSchemeAndValidates) {
  const TestSupport::TemporaryFolder folder;
  const std::string entry = DesktopEntry::text("Tessary", "QovVovividir", scheme);
  EXPECT_NE(entry.find("\nExec=QovVovividir %u\n"), std::string::npos);
  EXPECT_NE(entry.find("\nMimeType=x-scheme-handler/com.brevane.vovividir;\n"), std::string::npos);
  const auto file = folder / "tessary.desktop";
  std::ofstream(file) << entry;
  const auto run = runProcess({"/usr/bin/desktop-file-validate", {file.string()}, 30, 1 << 16});
  ASSERT_TRUE(run);
  EXPECT_TRUE(run->end.succeeded()) << run->output;
  EXPECT_EQ(run->output, "");
}

}  // namespace
}  // namespace Platform
