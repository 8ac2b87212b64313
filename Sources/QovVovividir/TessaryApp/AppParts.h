#pragma once

#include "QovVovividir/Account/RigHost.h"
#include "QovVovividir/TessaryApp/Shell.h"

namespace QovVovividir::TessaryApp {

// What the program makes its studio holder and its shell of: this computer's folders, settings
// and keyring, the process's account objects, sermon sender and reports, the desktop's browser
// and this copy's updates. The gate says each face it shows on the standard error, and the
// shell ends the program by ending Qt's event loop. Made on the main thread once the
// application object exists.
RigHost::Setting hostSetting();
Shell::Parts shellParts(RigHost& host);

}  // namespace QovVovividir::TessaryApp
