#pragma once

#include <memory>

#include "QovVovividir/Account/AppObjects.h"
#include "SetupStore/Defaults.h"

namespace QovVovividir::AppAccount {

// The process's main queue, on Qt's loop; first used on the thread of the application object.
Platform::MainQueue& mainQueue();

// The computer's settings of this user: the one object over the standard file, so that no two
// objects of the program write the file over each other.
const std::shared_ptr<SetupStore::Defaults>& defaults();

// The process's objects: the environment and the build's information, the session in the
// desktop's keyring, an ephemeral web session, and "Tessary/identity.json" in the user's data
// folder (reading "Qov Vovividir/identity.json" that earlier builds wrote).
AppObjects& objects();

inline const Pellora::PelloraConfig& config() { return objects().config(); }
inline const std::shared_ptr<Pellora::Account>& account() { return objects().account(); }
inline Pellora::SessionModel& session() { return objects().session(); }
inline Pellora::TermsModel& terms() { return objects().terms(); }
inline const std::shared_ptr<Studio::SermonSender>& sender() { return objects().sender(); }

}  // namespace QovVovividir::AppAccount
