#pragma once

#include "QovVovividir/TessaryApp/Shell.h"

namespace NewcomerRoad {

// A newcomer's first start, through the window: signs in through the browser, accepts the terms
// and declines the usage reports, answers the first-run wizard with one camera and the try-out's
// RTMP server as a custom destination, adds the try-out's screen as the picture, goes through
// This Sunday to its ready step and goes live. Says "pid: " and its id, then "started"; the
// signed-in card's words ("signed-in card: ") and "signed in"; "wizard"; what the wizard says
// when it finds no camera ("no camera: "); "set up", "screen added", "ready", and "live" once
// the service is on air.
bool firstStart(QovVovividir::Shell& shell);

}  // namespace NewcomerRoad
