#pragma once

#include <sys/types.h>

#include <cstddef>
#include <functional>
#include <vector>

#include "Platform/Audio/SoundServer.h"
#include "Studio/Inputs/Choices/SourceChoice.h"

namespace QovVovividir {

// The programs whose sound can be taken: the sound server's clients, by the same app id the
// app-sound input finds them by, so that whatever is listed can be taken.
struct RunningApps {
  // Whether a process belongs to this program (it is this one or runs below it, as the
  // browsers showing web pages do).
  using Ours = std::function<bool(pid_t)>;

  // Names longer than this many bytes are cut: a client names itself as it likes.
  static constexpr std::size_t longestName = 256;

  // One choice per app id ("application.id", else "application.process.binary"), named by the
  // first of its clients' "application.name" (else the id), in natural order of the names.
  // Clients without an id are left out, and so are the clients whose "application.process.id"
  // is a process of ours.
  static std::vector<Studio::SourceChoice> of(
      const std::vector<Platform::SoundServer::Client>& clients, const Ours& ours);

  // The session's sound server asked now; empty when there is none.
  static std::vector<Studio::SourceChoice> now();
};

}  // namespace QovVovividir
