/*
 * Opens a bus connection, registers handlers and names on it, then hands it to a thread that
 * alternates between processing messages and sleeping in poll. An eventfd wakes that thread when
 * the server is destroyed. The connection is used by one thread at a time: the constructor before
 * the thread starts, the destructor after it is joined.
 */
#include "Support/DBus/BusServer.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

namespace TestSupport {

namespace {

int pollTimeout(sd_bus* bus) {
  std::uint64_t until = 0;
  if (sd_bus_get_timeout(bus, &until) < 0 || until == UINT64_MAX) return -1;
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  const std::uint64_t current = static_cast<std::uint64_t>(now.tv_sec) * 1'000'000 +
                                static_cast<std::uint64_t>(now.tv_nsec) / 1000;
  // The bus gives an absolute monotonic time in microseconds. Rounding up avoids waking too early:
  // 1500 left becomes 2 ms, not 1.
  return until <= current ? 0 : static_cast<int>((until - current + 999) / 1000);
}

}  // namespace

BusServer::BusServer(const std::string& address, const std::vector<Object>& objects,
                     const std::vector<const char*>& names) {
  int result = sd_bus_new(&bus_);
  if (result >= 0) result = sd_bus_set_address(bus_, address.c_str());
  if (result >= 0) result = sd_bus_set_bus_client(bus_, 1);
  if (result >= 0) result = sd_bus_start(bus_);
  for (const Object& object : objects) {
    if (result >= 0) {
      result = object.withinPath
                   ? sd_bus_add_fallback(bus_, nullptr, object.path, object.handler, object.context)
                   : sd_bus_add_object(bus_, nullptr, object.path, object.handler, object.context);
    }
  }
  for (const char* name : names) {
    if (result >= 0) result = sd_bus_request_name(bus_, name, 0);
  }
  // No thread has started here, so the destructor has nothing to join and only releases the bus.
  if (result < 0) {
    failure_ = std::string("cannot serve on the bus: ") + std::strerror(-result);
    return;
  }
  stop_ = eventfd(0, EFD_CLOEXEC);
  thread_ = std::thread([this] { serve(); });
}

BusServer::~BusServer() {
  if (thread_.joinable()) {
    const std::uint64_t one = 1;
    (void)!write(stop_, &one, sizeof one);
    thread_.join();
  }
  if (stop_ >= 0) close(stop_);
  sd_bus_flush_close_unref(bus_);
}

void BusServer::serve() {
  for (;;) {
    const int result = sd_bus_process(bus_, nullptr);
    if (result < 0) return;
    // More may already be queued in memory, where poll on the socket would not see it, so sleep
    // only once nothing is left.
    if (result > 0) continue;
    pollfd waits[2] = {{sd_bus_get_fd(bus_), static_cast<short>(sd_bus_get_events(bus_)), 0},
                       {stop_, POLLIN, 0}};
    if (poll(waits, 2, pollTimeout(bus_)) < 0 && errno != EINTR) return;
    if (waits[1].revents != 0) return;
  }
}

}  // namespace TestSupport
