#pragma once

#include <string>
#include <string_view>

#include "Platform/Time/Date.h"

// What the test and the two runs of the application it starts agree on: the argument that makes
// the program such a run and the service the church recorded.
namespace ClipQuit {

// The first argument of a run of the application: the first sends the sermon and quits while
// it is on its way (its second argument is the file whose coming tells it to quit), the second
// carries the upload on.
inline constexpr std::string_view quittingRun = "--quit-while-sending";
inline constexpr std::string_view carryingOnRun = "--carry-on";

// The service recorded on Sunday 1 March 2026 at 10:30 UTC, the runs' time zone.
inline constexpr std::string_view serviceName = "Sunday";
inline const Platform::Date serviceStart = Platform::Date::fromUnixSeconds(1'772'361'000);
inline constexpr std::string_view serviceID = "Sunday 2026-03-01 10.30.00";

// Where the runs' pictures of their main states go, under the build's grabs.
inline constexpr std::string_view grabs = "ClipsQuitEndToEnd";

}  // namespace ClipQuit
