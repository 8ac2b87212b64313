#pragma once

#include "Pellora/SessionModel.h"
#include "QovVovividir/Account/Alerts.h"
#include "Studio/After/SermonSender.h"
#include "Studio/Session/Rig.h"

namespace QovVovividir {

// Signs the user out, first asking when the open studio (`open`, may be null) is live. The
// sermon sender stops (a running upload is cancelled, the saved one kept for later) before the
// session lets the identity go; the studio itself is closed by whoever follows the session.
// False when the person kept the service and nothing changed. Main queue only.
bool signOut(Studio::Rig* open, Alerts& alerts, Studio::SermonSender& sender,
             Pellora::SessionModel& session);

}  // namespace QovVovividir
