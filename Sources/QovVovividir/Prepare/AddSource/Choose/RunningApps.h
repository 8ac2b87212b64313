#pragma once

#include <sys/types.h>

#include <cstddef>
#include <functional>
#include <vector>

#include "Platform/Audio/SoundServer.h"
#include "Platform/Process/DesktopApps.h"
#include "Studio/Inputs/Choices/SourceChoice.h"

namespace QovVovividir {

// The programs whose sound can be taken: the sound server's clients, by the same app id the
// app-sound input finds them by, so that whatever is listed can be taken; and the desktop's
// applications running now that have not opened a sound stream yet, by their program's file
// name, the id the server gives a program that does not name itself.
struct RunningApps {
  // Whether a process belongs to this program (it is this one or runs below it, as the
  // browsers showing web pages do).
  using Ours = std::function<bool(pid_t)>;

  // Names longer than this many bytes are cut: a client names itself as it likes.
  static constexpr std::size_t longestName = 256;

  // One choice per app id ("application.id", else "application.process.binary"), named by the
  // first of its clients' "application.name" (else the id); then one per desktop application
  // whose program no client has as its id or binary, under the entry's name; all in natural
  // order of the names. Clients without an id are left out, and so are the clients whose
  // "application.process.id", and the desktop applications whose process, is one of ours.
  static std::vector<Studio::SourceChoice> of(
      const std::vector<Platform::SoundServer::Client>& clients,
      const std::vector<Platform::RunningDesktopApp>& desktop, const Ours& ours);

  // The session's sound server and the desktop's applications, asked now; the applications
  // alone when there is no server.
  static std::vector<Studio::SourceChoice> now();
};

}  // namespace QovVovividir
