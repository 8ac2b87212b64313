#pragma once

#include <QString>

#include <filesystem>
#include <optional>
#include <vector>

#include "Platform/Time/Date.h"
#include "Studio/After/ClipsFlow.h"
#include "Studio/After/RecordedService.h"

// What the page of an upload left unfinished tells of it: which sermon it is, how much of it
// the clip service has, until when carrying on picks it up, where its still is taken, and which
// other recordings could be sent once it is finished or thrown away. It reads the flow, its
// sender's pending upload and its board as they are and keeps nothing. Main queue only.
namespace QovVovividir::InterruptedStory {

// The file of the pending upload's recording; none without a pending upload or a recording.
std::optional<std::filesystem::path> recordingFile(const Studio::ClipsFlow& flow);

// The pending upload's confirmed share as a whole percentage, cut towards 0; 0 without one.
int percent(const Studio::ClipsFlow& flow);

// The sermon from Morning Service, March 3 (34 minutes 12 seconds) is 42% sent. Carry on picks
// up where it stopped, until 9:30 PM tonight.
//
// Named by the service holding its recording, else by the pending upload's file name, else as
// "your recording"; the until clause only while the reservation can still be used.
QString story(const Studio::ClipsFlow& flow, Platform::Date now);

// Half the board's length of the pending upload's recording; 1 s without a recording or a
// length known for it.
double stillSeconds(const Studio::ClipsFlow& flow);

// The first three of the board's services, in its order, that are not being recorded and do
// not hold the pending upload's recording.
std::vector<Studio::RecordedService> others(const Studio::ClipsFlow& flow);

}  // namespace QovVovividir::InterruptedStory
