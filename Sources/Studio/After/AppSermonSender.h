#pragma once

#include <memory>

#include "Pellora/SessionModel.h"
#include "Platform/Dispatch/MainQueue.h"
#include "Studio/After/SermonSender.h"
#include "Studio/Session/Folders.h"

namespace Studio {

// The application's one sermon sender: the session's account and signed-in identity, the
// pending upload kept in "Sermon upload" of the application's folder, retries after 1, 3, 8 and
// 20 seconds, the real cut, length reading and keeping awake, and the clip service reached over
// a session of its own. The app shell makes it once, on first use, and keeps it for the life of
// the process; `session` must outlive it. Main queue only.
std::shared_ptr<SermonSender> makeAppSermonSender(Platform::MainQueue& main, const Folders& folders,
                                                  const Pellora::SessionModel& session);

}  // namespace Studio
