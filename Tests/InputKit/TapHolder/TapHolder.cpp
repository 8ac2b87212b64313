// Holds a tap on one application's sound, playing on, until it is killed: the run of this
// program whose death leaves the tap's sink, its loopback and the application's moved streams
// on the sound server. Arguments: the sound server, the application's id.
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <thread>
#include <vector>

#include "InputKit/Runtime/PulseProcesses.h"
#include "SoundKit/Engine/SoundEngine.h"

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  InputKit::PulseProcesses system(argv[1]);
  std::vector<std::uint32_t> clients;
  for (int look = 0; look < 1000 && clients.empty(); ++look) {
    clients = system.processes(argv[2]);
    if (clients.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  if (clients.empty()) return 3;
  const auto engine =
      std::make_shared<SoundKit::SoundEngine>(SoundKit::SoundSettings{StreamBase::Gain::unity, {}});
  auto tap = system.tap(clients, false, "held", {StreamBase::SourceID{"held"}, 0}, engine);
  if (!tap || !(*tap)->start()) return 4;
  for (;;) ::pause();
}
