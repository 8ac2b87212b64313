/*
 * Answers RealtimeKit's method calls on the thread of a BusServer and applies granted requests to
 * real threads through the kernel. One handler receives each call and passes it on to read a
 * property or to change a thread's scheduling. A change request is parsed, its caller identified,
 * checked against the limits, carried out if allowed, recorded and then answered. The record is
 * shared with the test's thread under a mutex, while the limits are constant and need no lock.
 */
#include "Support/DBus/FakeRealtimeKit.h"

#include <sched.h>
#include <sys/resource.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace TestSupport {

namespace {

constexpr const char* interface = "org.freedesktop.RealtimeKit1";

// The hard RLIMIT_RTTIME of a process as /proc shows it; none when "unlimited" or unreadable.
std::optional<std::uint64_t> hardRealTimeLimit(pid_t process) {
  std::ifstream limits("/proc/" + std::to_string(process) + "/limits");
  for (std::string line; std::getline(limits, line);) {
    if (line.rfind("Max realtime timeout", 0) != 0) continue;
    char soft[32] = {};
    char hard[32] = {};
    // The label is 20 characters long, so reading starts right after it and finds the soft limit,
    // then the hard one.
    if (std::sscanf(line.c_str() + 20, "%31s %31s", soft, hard) != 2) return std::nullopt;
    char* end = nullptr;
    errno = 0;
    const unsigned long long value = std::strtoull(hard, &end, 10);
    // The word "unlimited" has no digits, so `end` stays at `hard` and no limit is given. Trailing
    // characters and overflow end the same way.
    if (errno != 0 || end == hard || *end != 0) return std::nullopt;
    return value;
  }
  return std::nullopt;
}

// Asks for the sender's process id through the bus rather than trusting anything in the message.
// Gives 0 when it cannot be learnt, which `make` refuses.
pid_t callerOf(sd_bus_message* call) {
  sd_bus_creds* creds = nullptr;
  pid_t pid = 0;
  if (sd_bus_query_sender_creds(call, SD_BUS_CREDS_PID, &creds) >= 0) {
    (void)sd_bus_creds_get_pid(creds, &pid);
  }
  sd_bus_creds_unref(creds);
  return pid;
}

}  // namespace

// Static functions, so that `serve` fits the plain callback sd-bus takes; the class befriends this
// struct so that they can reach its private state.
struct FakeRealtimeKitHandlers {
  static int serve(sd_bus_message* call, void* context, sd_bus_error* error);
  static int property(FakeRealtimeKit& self, sd_bus_message* call);
  static int make(FakeRealtimeKit& self, sd_bus_message* call, bool realTime);
};

FakeRealtimeKit::FakeRealtimeKit(const std::string& address, Limits limits, bool refuses)
    : limits_(limits), refuses_(refuses) {
  // Calls can arrive as soon as this returns, even before the constructor has ended, so it comes
  // after all other set-up.
  server_.emplace(address,
                  std::vector<BusServer::Object>{{"/org/freedesktop/RealtimeKit1",
                                                  &FakeRealtimeKitHandlers::serve, this}},
                  std::vector<const char*>{interface});
}

std::vector<FakeRealtimeKit::Call> FakeRealtimeKit::calls() const {
  // A copy is made under the lock, as the serving thread may be adding a call at the same moment.
  std::lock_guard guard(mutex_);
  return calls_;
}

int FakeRealtimeKitHandlers::serve(sd_bus_message* call, void* context, sd_bus_error*) {
  auto& self = *static_cast<FakeRealtimeKit*>(context);
  if (sd_bus_message_is_method_call(call, "org.freedesktop.DBus.Properties", "Get")) {
    return property(self, call);
  }
  if (sd_bus_message_is_method_call(call, interface, "MakeThreadRealtime")) {
    return make(self, call, true);
  }
  if (sd_bus_message_is_method_call(call, interface, "MakeThreadHighPriority")) {
    return make(self, call, false);
  }
  // Zero tells sd-bus that the call was not handled here, so it goes on to its own handling of it.
  return 0;
}

int FakeRealtimeKitHandlers::property(FakeRealtimeKit& self, sd_bus_message* call) {
  const char* owner = nullptr;
  const char* name = nullptr;
  if (sd_bus_message_read(call, "ss", &owner, &name) < 0 || std::strcmp(owner, interface) != 0) {
    return sd_bus_reply_method_errorf(call, SD_BUS_ERROR_INVALID_ARGS, "no such interface");
  }
  const std::string wanted(name);
  sd_bus_message* reply = nullptr;
  int result = sd_bus_message_new_method_return(call, &reply);
  if (wanted == "MaxRealtimePriority" && result >= 0) {
    result = sd_bus_message_append(reply, "v", "i", self.limits_.maxRealtimePriority);
  } else if (wanted == "MinNiceLevel" && result >= 0) {
    result = sd_bus_message_append(reply, "v", "i", self.limits_.minNiceLevel);
  } else if (wanted == "RTTimeUSecMax" && result >= 0) {
    result = sd_bus_message_append(reply, "v", "x", self.limits_.rttimeUSecMax);
  } else {
    sd_bus_message_unref(reply);
    return sd_bus_reply_method_errorf(call, SD_BUS_ERROR_UNKNOWN_PROPERTY, "no such property");
  }
  // With no bus named, the message goes out on the connection it was made for.
  if (result >= 0) result = sd_bus_send(nullptr, reply, nullptr);
  sd_bus_message_unref(reply);
  return result;
}

// Handles both methods, which differ in the type of the level: unsigned for a real-time priority,
// signed for a nice value. Both fit the signed 64-bit field of the record. A call that cannot be
// parsed gets an error and is not recorded; any other is recorded, whether granted or refused.
int FakeRealtimeKitHandlers::make(FakeRealtimeKit& self, sd_bus_message* call, bool realTime) {
  FakeRealtimeKit::Call made{realTime ? "MakeThreadRealtime" : "MakeThreadHighPriority"};
  int result = 0;
  if (realTime) {
    std::uint32_t priority = 0;
    result = sd_bus_message_read(call, "tu", &made.thread, &priority);
    made.priority = priority;
  } else {
    std::int32_t nice = 0;
    result = sd_bus_message_read(call, "ti", &made.thread, &nice);
    made.priority = nice;
  }
  if (result < 0) {
    return sd_bus_reply_method_errorf(call, SD_BUS_ERROR_INVALID_ARGS, "a thread and a level");
  }
  made.caller = callerOf(call);
  const auto thread = static_cast<pid_t>(made.thread);
  // This path exists only if the thread belongs to the calling process, which is how a thread of
  // some other process is told apart.
  const std::filesystem::path task = "/proc/" + std::to_string(made.caller) + "/task/" +
                                     std::to_string(made.thread);
  // Read for both methods, but only a real-time request is judged by it.
  const std::optional<std::uint64_t> limit = hardRealTimeLimit(made.caller);
  if (self.refuses_) {
    made.refused = SD_BUS_ERROR_ACCESS_DENIED;
  } else if (made.caller <= 0 || !std::filesystem::exists(task)) {
    made.refused = SD_BUS_ERROR_ACCESS_DENIED;
  } else if (realTime && (made.priority < 1 ||
                          made.priority > self.limits_.maxRealtimePriority || !limit ||
                          *limit > static_cast<std::uint64_t>(self.limits_.rttimeUSecMax))) {
    // With the default limits, priority 20 and a hard limit of 200000 pass; priority 21, a hard
    // limit of 200001 or an unlimited one end here.
    made.refused = SD_BUS_ERROR_ACCESS_DENIED;
  } else if (!realTime && made.priority < self.limits_.minNiceLevel) {
    // Lower nice values mean more processor time, so the limit is a floor: by default -15 passes
    // and -16 is refused.
    made.refused = SD_BUS_ERROR_ACCESS_DENIED;
  } else if (realTime) {
    sched_param parameters{};
    parameters.sched_priority = static_cast<int>(made.priority);
    // Linux takes a thread id here and changes that thread alone, not its whole process. A kernel
    // refusal is reported as a failure, apart from the denials above.
    if (sched_setscheduler(thread, SCHED_RR | SCHED_RESET_ON_FORK, &parameters) != 0) {
      made.refused = SD_BUS_ERROR_FAILED;
    }
  } else if (setpriority(PRIO_PROCESS, static_cast<id_t>(thread),
                         static_cast<int>(made.priority)) != 0) {
    made.refused = SD_BUS_ERROR_FAILED;
  }
  // Copied out first, because `made` is moved into the record before the answer is sent.
  const std::string refused = made.refused;
  {
    // Recorded before the reply goes out, so a test that has its answer already finds the call in
    // `calls`.
    std::lock_guard guard(self.mutex_);
    self.calls_.push_back(std::move(made));
  }
  if (!refused.empty()) {
    return sd_bus_reply_method_errorf(call, refused.c_str(), "not granted");
  }
  return sd_bus_reply_method_return(call, "");
}

}  // namespace TestSupport
