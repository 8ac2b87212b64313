#pragma once

#include <memory>

#include "Pellora/Account.h"
#include "Platform/Dispatch/MainQueue.h"
#include "Studio/After/SermonSender.h"
#include "Studio/Session/Folders.h"

namespace Studio {

// The application's one sermon sender: the signed-in account, the identity `identify` gives at
// each call (the sign-in session's, so the sender always acts for the church signed in at that
// moment), the pending upload kept in "Sermon upload" of the application's folder, retries
// after 1, 3, 8 and 20 seconds, the real cut, length reading and keeping awake, and the clip
// service reached over a session of its own. The app shell makes it once, on first use, and
// keeps it for the life of the process. Main queue only.
std::shared_ptr<SermonSender> makeAppSermonSender(Platform::MainQueue& main, const Folders& folders,
                                                  std::shared_ptr<Pellora::Account> account,
                                                  SermonSender::Identify identify);

}  // namespace Studio
