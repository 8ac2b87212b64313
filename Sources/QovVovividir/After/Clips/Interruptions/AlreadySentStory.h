#pragma once

#include <QString>

#include <optional>
#include <string>

#include "Pellora/SentSermon.h"
#include "Studio/After/ClipsFlow.h"

// What the page for an already-sent recording tells of it: which file it is, on which drive,
// of which service, and where and when its sermon went. It reads the flow and its board as
// they are and keeps nothing; the drive is looked up by the caller, once for each file chosen.
// Main queue only.
namespace QovVovividir::AlreadySentStory {

// “Morning Service 2025-03-02 10.00.00.mp4” on the drive “Archive” is the Morning Service of
// March 2. Its sermon went to Grace on Sunday, March 2.
//
// The file is the flow's chosen one; `drive` is the name of the drive it lies on, left out
// when none. The service is the board's service holding the file, else the newest one of which
// a sermon was sent from a recording of `sent`'s fingerprint, left out when there is none.
// With no file chosen it tells of “This recording”, on no drive and of no service.
QString story(const Studio::ClipsFlow& flow, const Pellora::SentSermon& sent,
              const std::optional<std::string>& drive);

}  // namespace QovVovividir::AlreadySentStory
