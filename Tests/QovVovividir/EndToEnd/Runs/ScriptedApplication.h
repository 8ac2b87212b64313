#pragma once

#include <functional>

#include "QovVovividir/TessaryApp/Shell.h"

namespace EndToEnd {

// A run of the application as the program makes it: the account objects from the environment,
// its fonts, the studio holder and the shell over this computer's folders, settings and
// keyring, the browser's sign-in callbacks taken from later starts, a termination signal
// shutting the studio down and ending it; its window shown. In place of the person, `script`
// runs on the event loop; the program then runs on until it is quit or ended. The exit code, 2
// when the script gave up.
int runApplication(int argc, char** argv, const std::function<bool(QovVovividir::Shell&)>& script);

}  // namespace EndToEnd
