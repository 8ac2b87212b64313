#pragma once

namespace TestSupport {

// Takes the privilege to raise scheduling (CAP_SYS_NICE) from the calling thread alone, while
// it lives, so a test run as root meets the refusals a desktop user's threads meet: SCHED_FIFO
// and a nice value below 0 are refused. False from `dropped` when the thread never had it.
class WithoutNicePrivilege {
 public:
  WithoutNicePrivilege();
  ~WithoutNicePrivilege();
  WithoutNicePrivilege(const WithoutNicePrivilege&) = delete;
  WithoutNicePrivilege& operator=(const WithoutNicePrivilege&) = delete;

  bool dropped() const { return dropped_; }

 private:
  bool dropped_ = false;
};

}  // namespace TestSupport
