#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <string_view>

#include "Platform/Audio/SoundServer.h"

namespace InputKit {

// The sinks this program makes on the sound server (the null sinks of app-sound taps and of
// web pages) and what a killed run of it leaves of them. The server keeps a module loaded by a
// client after the client is gone, so a crash would leave its null sink, the loopback playing
// it on and the programs' streams moved into it; the server then keeps sending those
// programs' streams to the orphan, where nobody hears them. Each sink's name therefore carries
// this program's prefix and the id of the process that made it, and a connection opened to
// make a sink first removes the sinks of processes that no longer run.
namespace OwnSinks {

// A name no other sink has: "tessary_" + this process's id + "_" + a count of the names given
// so far + "_" + `what` (its characters other than ASCII letters and digits made "_").
std::string name(std::string_view what);

// The process that made the sink of that name, when it is one of this program's.
std::optional<pid_t> maker(std::string_view sink);

// Removes every sink of this program whose process no longer runs, with the loopbacks that
// play it on: the streams playing into it go to the default sink first (to another sink when
// the default is a leftover itself), so that their programs are heard again. Sinks of running
// processes, another run of this program's included, stay.
void removeLeftovers(const Platform::SoundServer& server);

}  // namespace OwnSinks

}  // namespace InputKit
