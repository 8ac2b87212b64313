#pragma once

#include <string_view>

// What the test and the runs of the application it starts through the try-out agree on: the
// arguments that make the program such a run, where a run finds what the try-out printed, and
// the church's stream key.
namespace NewcomerRoad {

// The first argument of a run. The first start, from a clean try-out folder to going live.
inline constexpr std::string_view firstStartRun = "--newcomer-first-start";
// The start after it was killed on air: carrying the service on to its end.
inline constexpr std::string_view startAgainRun = "--newcomer-start-again";

// Names the file of what the try-out printed, in a run's environment.
inline constexpr const char* tryOutLog = "NEWCOMER_ROAD_TRY_OUT_LOG";

// The key the church gives its own RTMP server, kept in the keyring.
inline constexpr std::string_view streamKey = "newcomer-road-5521";

// Where the runs' pictures of each step go, under the build's grabs.
inline constexpr std::string_view grabs = "NewcomerRoad";

}  // namespace NewcomerRoad
