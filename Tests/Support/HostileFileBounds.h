#pragma once

#include <cstdint>
#include <functional>

namespace TestSupport {

// What a hostile file from outside may cost the process that refuses or draws it. The memory
// is a correctness bound; the time, 5 s, is given slack for a loaded machine and the sanitizer
// builds.
inline constexpr std::int64_t hostileFileMostBytes = 1'000'000'000;
inline constexpr double hostileFileMostSeconds = 5 * 3;

// The resident peak of this process so far (its VmHWM), in bytes; 0 when it cannot be read.
std::int64_t residentPeakBytes();

// The largest resident peak of this process's children that have ended and been waited for
// (a helper program that drew a file), in bytes.
std::int64_t childrenResidentPeakBytes();

// Runs `work` in a fresh process of its own (as `inProcessOfItsOwn`) and fails unless it ends
// within the time and the process's resident peak stays within the memory bound. Work that
// would take far more (a regression) meets an address-space limit of 12 GiB there first, so
// that it cannot take the machine down; the address and thread sanitizers' shadow memory
// leaves no room for one, so their builds have none. The thread sanitizer's build runs the work
// without checking the bounds, which its shadow memory and slowness would break.
void expectWithinHostileFileBounds(const std::function<void()>& work);

}  // namespace TestSupport
