#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace Platform {

// A program running now that the desktop offers as an application: an installed desktop entry
// shown in the menus starts it. It counts as that application whether or not it plays sound.
struct RunningDesktopApp {
  // Its executable's file name, as the sound server names a client's program.
  std::string binary;
  // The entry's Name.
  std::string name;
  pid_t process = 0;
  bool operator==(const RunningDesktopApp&) const = default;
};

// The user's processes whose executable is the program of a shown desktop entry (an
// application neither hidden nor kept out of the menus) of the application folders of
// XDG_DATA_HOME and XDG_DATA_DIRS, one per process. Entries whose command begins with a shell,
// `env` or another launcher name no application, so they are left out. Reads the entries, the
// variables and /proc afresh at every call; safe from any thread.
std::vector<RunningDesktopApp> runningDesktopApps();

}  // namespace Platform
