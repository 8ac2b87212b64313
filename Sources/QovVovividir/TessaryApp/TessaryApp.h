#pragma once

namespace QovVovividir::TessaryApp {

// The program: starts the application (one instance a user: a later start hands its address to
// the running one and ends), its fonts, the reports, the holder of the studio and the shell,
// then runs until the person quits, the desktop's session ends or a termination signal comes;
// each of these shuts the open studio down first. The exit code.
int run(int argc, char** argv);

}  // namespace QovVovividir::TessaryApp
