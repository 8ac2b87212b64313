#include "FakeInhibitServices.h"

#include <fcntl.h>
#include <poll.h>
#include <systemd/sd-bus.h>
#include <unistd.h>

#include <cerrno>

namespace OutputKitTests {

struct FakeInhibitHandlers {
  static int login(sd_bus_message* call, void* context, sd_bus_error*);
  static int screenSaver(sd_bus_message* call, void* context, sd_bus_error*);
};

FakeInhibitServices::FakeInhibitServices(const std::string& address) {
  server_.emplace(address,
                  std::vector<TestSupport::BusServer::Object>{
                      {"/org/freedesktop/login1", &FakeInhibitHandlers::login, this},
                      {"/org/freedesktop/ScreenSaver", &FakeInhibitHandlers::screenSaver, this}},
                  std::vector<const char*>{"org.freedesktop.login1", "org.freedesktop.ScreenSaver"});
}

FakeInhibitServices::~FakeInhibitServices() {
  server_.reset();
  for (const int end : readEnds_) close(end);
}

int FakeInhibitHandlers::login(sd_bus_message* call, void* context, sd_bus_error*) {
  auto& self = *static_cast<FakeInhibitServices*>(context);
  if (!sd_bus_message_is_method_call(call, "org.freedesktop.login1.Manager", "Inhibit")) return 0;
  const char* fields[4] = {};
  if (sd_bus_message_read(call, "ssss", &fields[0], &fields[1], &fields[2], &fields[3]) < 0) {
    return sd_bus_reply_method_errorf(call, SD_BUS_ERROR_INVALID_ARGS, "four texts expected");
  }
  int ends[2];
  if (pipe2(ends, O_CLOEXEC) != 0) return -errno;
  {
    std::lock_guard guard(self.mutex_);
    self.inhibitors_.push_back(
        FakeInhibitServices::Inhibitor{fields[0], fields[1], fields[2], fields[3]});
    self.readEnds_.push_back(ends[0]);
  }
  const int result = sd_bus_reply_method_return(call, "h", ends[1]);  // the reply holds a copy
  close(ends[1]);
  return result;
}

int FakeInhibitHandlers::screenSaver(sd_bus_message* call, void* context, sd_bus_error*) {
  auto& self = *static_cast<FakeInhibitServices*>(context);
  if (sd_bus_message_is_method_call(call, "org.freedesktop.ScreenSaver", "Inhibit")) {
    const char* application = nullptr;
    const char* reason = nullptr;
    if (sd_bus_message_read(call, "ss", &application, &reason) < 0) {
      return sd_bus_reply_method_errorf(call, SD_BUS_ERROR_INVALID_ARGS, "two texts expected");
    }
    std::uint32_t cookie = 0;
    {
      std::lock_guard guard(self.mutex_);
      cookie = static_cast<std::uint32_t>(self.inhibitions_.size()) + 7;
      self.inhibitions_.push_back(
          FakeInhibitServices::Inhibition{application, reason, cookie, false});
    }
    return sd_bus_reply_method_return(call, "u", cookie);
  }
  if (sd_bus_message_is_method_call(call, "org.freedesktop.ScreenSaver", "UnInhibit")) {
    std::uint32_t cookie = 0;
    if (sd_bus_message_read(call, "u", &cookie) < 0) {
      return sd_bus_reply_method_errorf(call, SD_BUS_ERROR_INVALID_ARGS, "a cookie expected");
    }
    {
      std::lock_guard guard(self.mutex_);
      for (FakeInhibitServices::Inhibition& inhibition : self.inhibitions_) {
        if (inhibition.cookie == cookie) inhibition.ended = true;
      }
    }
    return sd_bus_reply_method_return(call, "");
  }
  return 0;
}

std::vector<FakeInhibitServices::Inhibitor> FakeInhibitServices::inhibitors() const {
  std::lock_guard guard(mutex_);
  return inhibitors_;
}

bool FakeInhibitServices::held(std::size_t inhibitor, bool waitForEnd) const {
  int end = -1;
  {
    std::lock_guard guard(mutex_);
    if (inhibitor >= readEnds_.size()) return false;
    end = readEnds_[inhibitor];
  }
  pollfd closed{end, POLLIN, 0};
  return poll(&closed, 1, waitForEnd ? 5000 : 0) == 0;
}

std::vector<FakeInhibitServices::Inhibition> FakeInhibitServices::inhibitions() const {
  std::lock_guard guard(mutex_);
  return inhibitions_;
}

}  // namespace OutputKitTests
