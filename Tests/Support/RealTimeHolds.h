#pragma once

namespace TestSupport {

// Whether real-time expectations (a picture within its frame, sound without a gap) can hold in
// this build: they hold only where the code runs at its own speed, not under the thread
// sanitizer, whose instrumented code runs many times slower. Tests keep their timing
// assertions where they hold and check only correctness elsewhere.
#ifdef TESSARY_THREAD_SANITIZER
inline constexpr bool realTimeHolds = false;
#else
inline constexpr bool realTimeHolds = true;
#endif

}  // namespace TestSupport
