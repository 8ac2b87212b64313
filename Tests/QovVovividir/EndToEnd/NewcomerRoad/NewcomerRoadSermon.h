#pragma once

#include "QovVovividir/EndToEnd/Runs/AppOperator.h"

namespace NewcomerRoad {

// From After's recordings page: makes clips of the service, its start moved one step later on
// the trim page, and sends the sermon to the clip service until the page says it is done. Says
// "range: " and the start and end the trim page shows ("0:05 0:19"); "cut: ", the SHA-256 of the
// trimmed copy being sent and the seconds of the recording it was cut from ("<hex> 5 19.37"),
// read while the copy is sent (it is gone once it is); then "sent".
bool sendTheSermon(EndToEnd::Operator& person);

}  // namespace NewcomerRoad
