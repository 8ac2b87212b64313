#pragma once

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include "Studio/Session/SecretStore.h"
#include "Support/ChildProcess.h"
#include "Support/DBus/PrivateBusDaemon.h"
#include "Support/ScopedVariables.h"
#include "Support/TemporaryFolder.h"

namespace SheetFixtures {

// A real keyring for one test: gnome-keyring-daemon serving secrets from an unlocked login
// keyring on a D-Bus bus of the test's own, with this process's home and data folders in a
// temporary folder, so nothing reaches the person's own keyring. `ready` says whether the
// keyring answered.
class KeyringSession {
 public:
  KeyringSession() {
    for (const char* folder : {"runtime", "share", "config"}) {
      std::filesystem::create_directories(home_ / folder);
    }
    std::filesystem::permissions(home_ / "runtime", std::filesystem::perms::owner_all);
    addresses_.emplace(bus_.address(), bus_.address());
    int pipe[2];
    if (::pipe(pipe) != 0) return;
    const std::string password = "sheet test keyring";
    const bool written =
        ::write(pipe[1], password.data(), password.size()) == static_cast<ssize_t>(password.size());
    ::close(pipe[1]);
    if (written) {
      daemon_ = TestSupport::startChild(
          {"/usr/bin/gnome-keyring-daemon", "--foreground", "--unlock", "--components=secrets"},
          {"HOME=" + home_.path().string(), "XDG_RUNTIME_DIR=" + (home_ / "runtime").string(),
           "XDG_DATA_HOME=" + (home_ / "share").string(), "PATH=/usr/bin:/bin",
           "DBUS_SESSION_BUS_ADDRESS=" + bus_.address()},
          [read = pipe[0]] { ::dup2(read, 0); });
    }
    ::close(pipe[0]);
    ready_ = daemon_ > 0 && answers();
  }
  ~KeyringSession() {
    addresses_.reset();
    if (daemon_ > 0) TestSupport::endChild(daemon_);
  }
  KeyringSession(const KeyringSession&) = delete;
  KeyringSession& operator=(const KeyringSession&) = delete;

  bool ready() const { return ready_; }
  const TestSupport::TemporaryFolder& home() const { return home_; }

 private:
  // The daemon takes its name on the bus a moment after it starts.
  static bool answers() {
    const Studio::SecretStore probe = Studio::SecretStore::keychain("tessary.sheet-test");
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < deadline) {
      if (probe.save("probe", "probe")) return probe.remove("probe");
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }

  TestSupport::TemporaryFolder home_;
  TestSupport::ScopedVariables variables_{
      {{"HOME", home_.path().string()},
       {"XDG_RUNTIME_DIR", (home_ / "runtime").string()},
       {"XDG_DATA_HOME", (home_ / "share").string()},
       {"XDG_CONFIG_HOME", (home_ / "config").string()}}};
  TestSupport::PrivateBusDaemon bus_;
  std::optional<TestSupport::BusAddresses> addresses_;
  pid_t daemon_ = -1;
  bool ready_ = false;
};

}  // namespace SheetFixtures
