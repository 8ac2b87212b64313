#pragma once

#include <cstdint>

namespace Platform {

// The kernel's own layout of a thread's scheduling for sched_setattr and sched_getattr (the
// first version of it, which every kernel since 3.14 reads; later fields are left to their
// defaults). The C library declares neither call, and the kernel's header of it clashes with
// the C library's own.
struct SchedulingAttributes {
  std::uint32_t size = sizeof(SchedulingAttributes);
  std::uint32_t policy = 0;
  std::uint64_t flags = 0;
  std::int32_t nice = 0;
  std::uint32_t priority = 0;
  // In ordinary scheduling, the thread's turn in nanoseconds (0: the kernel's usual one).
  std::uint64_t runtime = 0;
  std::uint64_t deadline = 0;
  std::uint64_t period = 0;
};

// The policy the thread has stays, whatever `policy` says.
constexpr std::uint64_t keepPolicyFlag = 0x08;

}  // namespace Platform
