/*
 * Signs out in a fixed order, sender before session, after one question that can end it while
 * nothing has changed yet.
 */
#include "QovVovividir/Account/SignOut.h"

#include <optional>

namespace QovVovividir {

bool signOut(Studio::Rig* open, Alerts& alerts, Studio::SermonSender& sender,
             Pellora::SessionModel& session) {
  if (open != nullptr && open->session().isLive()) {
    const AlertAnswer answer =
        alerts.ask({"You are live. Sign out anyway?", "", {"Sign out", "Cancel"}, std::nullopt});
    // The answer is compared by its text, so this must stay equal to the button's label above.
    if (answer.button != "Sign out") return false;
  }
  sender.stop();
  session.signOut();
  return true;
}

}  // namespace QovVovividir
