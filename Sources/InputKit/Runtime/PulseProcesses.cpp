/*
 * Finds an application's or a process's clients on the sound server and asks about, mutes or taps
 * their streams. The numbers passed between these methods are the server's client indexes, which a
 * caller gets from processes or webKitSound and gives to isPlaying, mute or tap. The queries and
 * mute each use a connection of their own that ends with the call, while a tap keeps the one it
 * makes. A server that cannot be reached reads as no clients and nothing playing, and mute then
 * does nothing.
 */
#include "InputKit/Runtime/PulseProcesses.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>

#include "InputKit/Adapters/AppSound/AppSoundRules.h"
#include "InputKit/Runtime/ProcessTap.h"
#include "InputKit/Runtime/ProcessTree.h"
#include "Platform/Audio/SoundServer.h"

namespace InputKit {

namespace {

std::shared_ptr<Platform::SoundServer> connect(const std::string& server) {
  auto connected = Platform::SoundServer::connect(server, "Tessary");
  // The error is dropped here, so callers see only null and give their empty answer.
  return connected ? std::move(*connected) : nullptr;
}

const std::string* property(const Platform::SoundServer::Client& client, const std::string& key) {
  const auto found = client.properties.find(key);
  return found == client.properties.end() ? nullptr : &found->second;
}

std::optional<pid_t> processOf(const Platform::SoundServer::Client& client) {
  const std::string* text = property(client, "application.process.id");
  if (text == nullptr || text->empty()) return std::nullopt;
  char* end = nullptr;
  const long pid = std::strtol(text->c_str(), &end, 10);
  // The whole text must be a number: "412" is taken, "412x" and "-1" are not.
  if (*end != '\0' || pid <= 0) return std::nullopt;
  return static_cast<pid_t>(pid);
}

}  // namespace

std::vector<std::uint32_t> PulseProcesses::processes(const std::string& appID) const {
  std::vector<std::uint32_t> kept;
  if (appID.empty()) return kept;
  const auto server = connect(server_);
  if (!server) return kept;
  const pid_t own = getpid();
  const std::vector<pid_t> browsers = browsers_ ? browsers_() : std::vector<pid_t>();
  for (const Platform::SoundServer::Client& client : server->clients()) {
    const std::string* id = property(client, "application.id");
    // The binary's name is used only when the client has no application.id; an id that is present
    // but does not match is not given a second try.
    if (id == nullptr) id = property(client, "application.process.binary");
    if (id == nullptr || !AppSoundRules::belongs(*id, appID)) continue;
    const std::optional<pid_t> pid = processOf(client);
    // Leaves out this program's own sound and that of the browsers and their child processes. A
    // client without a usable process id cannot be checked this way and is kept.
    if (pid && (*pid == own || descendsFrom(*pid, browsers))) continue;
    kept.push_back(client.index);
  }
  std::sort(kept.begin(), kept.end());
  return kept;
}

std::vector<std::uint32_t> PulseProcesses::webKitSound(pid_t process) const {
  std::vector<std::uint32_t> kept;
  const auto server = connect(server_);
  if (!server || process <= 0) return kept;
  for (const Platform::SoundServer::Client& client : server->clients()) {
    const std::optional<pid_t> pid = processOf(client);
    // The client that plays may be a helper several levels down, so its parents are followed
    // upwards: if 530 is a child of 520 and 520 of 500, asking for 500 finds 530.
    if (pid && descendsFrom(*pid, {process})) kept.push_back(client.index);
  }
  std::sort(kept.begin(), kept.end());
  return kept;
}

void PulseProcesses::mute(const std::vector<std::uint32_t>& processes, bool muted) const {
  if (processes.empty()) return;
  const auto server = connect(server_);
  if (!server) return;
  for (const Platform::SoundServer::SinkInput& input : server->sinkInputs()) {
    // Streams already in the wanted state are passed over, so that no needless request goes to the
    // server; so are streams that have no client.
    if (!input.client || input.muted == muted ||
        std::find(processes.begin(), processes.end(), *input.client) == processes.end()) {
      continue;
    }
    // A stream that ended meanwhile needs no muting.
    (void)server->mute(input.index, muted);
  }
}

bool PulseProcesses::isPlaying(const std::vector<std::uint32_t>& processes) const {
  if (processes.empty()) return false;
  const auto server = connect(server_);
  if (!server) return false;
  const auto inputs = server->sinkInputs();
  return std::any_of(inputs.begin(), inputs.end(), [&](const auto& input) {
    // A corked stream is paused: it exists on the server but does not count as playing. One
    // uncorked stream of any listed client is enough.
    return !input.corked && input.client &&
           std::find(processes.begin(), processes.end(), *input.client) != processes.end();
  });
}

tl::expected<std::unique_ptr<ProcessTapping>, ProcessTapRefusal> PulseProcesses::tap(
    const std::vector<std::uint32_t>& processes, bool mutes, const std::string& name,
    const StreamBase::InputKey& key, std::shared_ptr<SoundKit::SoundEngine> engine) {
  // The indexes go on unchanged, so the tap follows exactly these clients; one that connects later
  // has another index and needs a new tap.
  auto made = ProcessTap::make(server_, processes, mutes, name, key, engine);
  if (!made) return tl::unexpected(made.error());
  return std::unique_ptr<ProcessTapping>(std::move(*made));
}

}  // namespace InputKit
