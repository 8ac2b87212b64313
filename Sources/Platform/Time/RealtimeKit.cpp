/*
 * Asks RealtimeKit over the system bus to raise a thread's scheduling. Both requests open a
 * connection, read the service's published limit, fit the wished value to it and send the call;
 * the first step that fails ends the request with its error. The real-time request also lowers
 * this process's RLIMIT_RTTIME before it asks. The connection belongs to a local SystemBus, so it
 * is closed on every return.
 */
#include "Platform/Time/RealtimeKit.h"

#include <sys/resource.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <string>

#include "Platform/Bus/BusCall.h"

namespace Platform {

namespace {

constexpr const char* service = "org.freedesktop.RealtimeKit1";
constexpr const char* object = "/org/freedesktop/RealtimeKit1";
const std::string named = "RealtimeKit";

// The system bus, closed when it goes.
struct SystemBus {
  // Stays null when connecting fails, which sd_bus_close_unref accepts.
  sd_bus* bus = nullptr;
  ~SystemBus() { sd_bus_close_unref(bus); }
};

// One of the service's limits, a property of type `type` ("i" or "x") read into `value`.
template <class Number>
Expected<Number> limit(sd_bus* bus, const char* property, const char* type) {
  const auto reply = Bus::call(bus, service, object, "org.freedesktop.DBus.Properties", "Get",
                               named, "ss", service, property);
  if (!reply) return failed(reply.error());
  Number value{};
  // Properties.Get wraps its value in a variant, which has to be entered before the value can be
  // read.
  int result = sd_bus_message_enter_container(reply->message, SD_BUS_TYPE_VARIANT, type);
  if (result >= 0) result = sd_bus_message_read(reply->message, type, &value);
  // A result of 0 means there was nothing to read. It carries no error number, so EBADMSG stands
  // in for one.
  if (result <= 0) {
    return failed(Bus::failure(result < 0 ? result : -EBADMSG,
                               named + " gave no " + property + "."));
  }
  return value;
}

// Lowers this process's RLIMIT_RTTIME, both limits, to at most `most` microseconds.
Expected<void> limitRealTime(std::int64_t most) {
  // Must come before the cast to the unsigned rlim_t, which would turn a negative limit into a
  // huge ceiling.
  if (most <= 0) {
    return failedWithSystemError(EINVAL, named + " allows no real-time time (RTTimeUSecMax).");
  }
  rlimit limits{};
  if (getrlimit(RLIMIT_RTTIME, &limits) != 0) {
    return failedWithSystemError(errno, "The real-time time limit cannot be read.");
  }
  const auto ceiling = static_cast<rlim_t>(most);
  // The soft limit never exceeds the hard one, so a hard limit already low enough settles both.
  if (limits.rlim_max != RLIM_INFINITY && limits.rlim_max <= ceiling) return {};
  limits.rlim_max = ceiling;
  // The soft limit must not end above the new hard one, or setrlimit refuses the pair. With a
  // ceiling of 200000, an unlimited soft limit becomes 200000 and one of 50000 stays.
  limits.rlim_cur = limits.rlim_cur == RLIM_INFINITY ? ceiling : std::min(limits.rlim_cur, ceiling);
  if (setrlimit(RLIMIT_RTTIME, &limits) != 0) {
    return failedWithSystemError(errno, "The real-time time limit cannot be lowered.");
  }
  return {};
}

Expected<void> open(SystemBus& system) {
  const auto bus = Bus::connect(sd_bus_open_system, "system bus");
  if (!bus) return failed(bus.error());
  system.bus = *bus;
  return {};
}

}  // namespace

Expected<int> RealtimeKit::makeRealtime(pid_t thread, int priority) {
  SystemBus system;
  if (const auto opened = open(system); !opened) return failed(opened.error());
  const auto highest = limit<std::int32_t>(system.bus, "MaxRealtimePriority", "i");
  if (!highest) return failed(highest.error());
  const auto longest = limit<std::int64_t>(system.bus, "RTTimeUSecMax", "x");
  if (!longest) return failed(longest.error());
  // The lowered limit stays in force for the whole process even if the service then refuses the
  // thread.
  if (const auto limited = limitRealTime(*longest); !limited) return failed(limited.error());
  // SCHED_RR priorities begin at 1.
  const int asked = std::max(1, std::min(priority, static_cast<int>(*highest)));
  // With a highest priority of 20, a wish of 30 asks for 20 and a wish of 0 asks for 1. The casts
  // give the arguments the widths that "tu" names.
  const auto reply = Bus::call(system.bus, service, object, service, "MakeThreadRealtime", named,
                               "tu", static_cast<std::uint64_t>(thread),
                               static_cast<std::uint32_t>(asked));
  if (!reply) return failed(reply.error());
  return asked;
}

Expected<int> RealtimeKit::makeHighPriority(pid_t thread, int nice) {
  SystemBus system;
  if (const auto opened = open(system); !opened) return failed(opened.error());
  const auto lowest = limit<std::int32_t>(system.bus, "MinNiceLevel", "i");
  if (!lowest) return failed(lowest.error());
  // A lower nice value means a higher priority, so the limit is a floor: with a lowest of -15, a
  // wish of -20 asks for -15 and a wish of -5 stays.
  const int asked = std::max(nice, static_cast<int>(*lowest));
  const auto reply = Bus::call(system.bus, service, object, service, "MakeThreadHighPriority",
                               named, "ti", static_cast<std::uint64_t>(thread),
                               static_cast<std::int32_t>(asked));
  if (!reply) return failed(reply.error());
  return asked;
}

}  // namespace Platform
