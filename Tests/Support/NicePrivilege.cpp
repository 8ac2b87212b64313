/*
 * Clears CAP_SYS_NICE in the calling thread's effective set and restores it in the destructor,
 * which has to run on the same thread because capabilities belong to a thread.
 */
#include "Support/NicePrivilege.h"

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace TestSupport {

namespace {

// The calling thread's capability sets (pid 0 is the calling thread).
bool capabilities(__user_cap_data_struct (&data)[2], bool set) {
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  return syscall(set ? SYS_capset : SYS_capget, &header, data) == 0;
}

// CAP_SYS_NICE is 23, below 32, so its bit lies in data[0].
constexpr unsigned nice = 1u << CAP_SYS_NICE;

}  // namespace

WithoutNicePrivilege::WithoutNicePrivilege() {
  __user_cap_data_struct data[2] = {};
  if (!capabilities(data, false) || (data[0].effective & nice) == 0) return;
  // The permitted set keeps the bit, which lets the destructor raise it again.
  data[0].effective &= ~nice;
  dropped_ = capabilities(data, true);
}

WithoutNicePrivilege::~WithoutNicePrivilege() {
  if (!dropped_) return;
  __user_cap_data_struct data[2] = {};
  if (!capabilities(data, false)) return;
  data[0].effective |= nice;
  (void)capabilities(data, true);
}

}  // namespace TestSupport
