#pragma once

#include "QovVovividir/TessaryApp/Shell.h"

namespace NewcomerRoad {

// The start after the first one was killed on air, through the window: carries the service on
// from the offer the program makes, lets it record 12 seconds more, ends it with the hold-to-end
// button of the Volunteer view (locked behind a PIN and unlocked again), looks at its recording
// on After's recordings page once its log is summarised, sends the sermon trimmed from it
// (sendTheSermon) and quits with Ctrl+Q. Says "pid: " and its id, then "started again"; the
// offer's words ("carry-on offer: ") and "carried on" once on air again; "ended"; the
// recording's row ("recording: ") and its health ("health: "); what the sending says;
// "quitting".
bool startAgain(QovVovividir::Shell& shell);

}  // namespace NewcomerRoad
