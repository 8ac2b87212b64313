// The tests' scripted RealtimeKit on a bus of its own that every local user may reach, so that
// the whole-service benchmarks can be run as a plain user whom RealtimeKit gives real-time
// scheduling: Debian's rtkit serves only the system bus of a machine whose polkit runs, and a
// sandboxed machine may not let it start its threads. Run as root (it gives threads SCHED_RR
// with root's privilege, within rtkit's limits and checks); it prints the bus's address, for the
// benchmark's DBUS_SYSTEM_BUS_ADDRESS, and serves until it is ended.
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <filesystem>

#include "Support/DBus/FakeRealtimeKit.h"
#include "Support/DBus/PrivateBusDaemon.h"

int main() {
  namespace fs = std::filesystem;
  TestSupport::PrivateBusDaemon bus;
  if (!bus.failure().empty()) {
    std::fprintf(stderr, "%s\n", bus.failure().c_str());
    return 1;
  }
  // Taken by the wait below, on every thread started from here on; the bus's daemon, started
  // before, still ends when it is told to.
  sigset_t ending;
  sigemptyset(&ending);
  sigaddset(&ending, SIGINT);
  sigaddset(&ending, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &ending, nullptr);
  fs::permissions(bus.folder().path(), fs::perms::owner_all | fs::perms::others_exec);
  fs::permissions(bus.folder() / "bus", fs::perms::all);
  const TestSupport::FakeRealtimeKit kit(bus.address(), {});
  if (!kit.failure().empty()) {
    std::fprintf(stderr, "%s\n", kit.failure().c_str());
    return 1;
  }
  std::printf("%s\n", bus.address().c_str());
  std::fflush(stdout);
  int signal = 0;
  sigwait(&ending, &signal);
  const auto calls = kit.calls();
  const auto granted = std::count_if(calls.begin(), calls.end(),
                                     [](const auto& call) { return call.refused.empty(); });
  std::printf("granted %td of %zu requests\n", granted, calls.size());
  return 0;
}
