/*
 * Turns the sound server's clients into a list of apps to choose from, one per app id, sorted by
 * name. now fetches the clients and supplies the test for this program's own processes; of does
 * the filtering and sorting on its arguments alone, so it needs no server.
 */
#include "QovVovividir/Prepare/RunningApps.h"

#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <optional>
#include <string>
#include <unordered_set>

#include "InputKit/Runtime/ProcessTree.h"
#include "Platform/Text/NaturalOrder.h"
#include "Platform/Text/ValidText.h"
#include "Studio/Inputs/InputActions.h"

namespace QovVovividir {

namespace {

using Client = Platform::SoundServer::Client;

// Treats an empty value like a missing one, so the fallbacks in of apply to both. The pointer
// leads into the client's own properties and must not outlive them.
const std::string* property(const Client& client, const std::string& key) {
  const auto found = client.properties.find(key);
  if (found == client.properties.end() || found->second.empty()) return nullptr;
  return &found->second;
}

std::optional<pid_t> processOf(const Client& client) {
  const std::string* text = property(client, "application.process.id");
  if (text == nullptr) return std::nullopt;
  pid_t process = 0;
  const char* end = text->data() + text->size();
  const auto [stop, failure] = std::from_chars(text->data(), end, process);
  // The whole text must be one positive number in range: "412" gives 412, while "412x", "0" and
  // "-3" give none.
  if (failure != std::errc() || stop != end || process <= 0) return std::nullopt;
  return process;
}

std::string shownName(const std::string& name) {
  if (name.size() <= RunningApps::longestName) return Platform::validText(name);
  // The cut counts bytes and may fall inside a character, whose leftover is then to be dropped.
  return Platform::validText(std::string_view(name).substr(0, RunningApps::longestName),
                             Platform::CutCharacter::dropped);
}

}  // namespace

std::vector<Studio::SourceChoice> RunningApps::of(const std::vector<Client>& clients,
                                                  const Ours& ours) {
  std::vector<Studio::SourceChoice> apps;
  std::unordered_set<std::string> listed;
  for (const Client& client : clients) {
    const std::string* id = property(client, "application.id");
    if (id == nullptr) id = property(client, "application.process.binary");
    if (id == nullptr) continue;
    const std::optional<pid_t> process = processOf(client);
    // Comes before the id is recorded, so that a client of ours does not hide another program's
    // client with the same id. A client without a readable process id is kept.
    if (process && ours && ours(*process)) continue;
    if (!listed.insert(*id).second) continue;
    const std::string* name = property(client, "application.name");
    apps.push_back(Studio::InputActions::app(*id, shownName(name != nullptr ? *name : *id)));
  }
  const Platform::NaturalOrder order;
  // Being stable, the sort leaves apps that compare equal in the order the clients came in.
  std::stable_sort(apps.begin(), apps.end(),
                   [&order](const Studio::SourceChoice& a, const Studio::SourceChoice& b) {
                     return order.before(a.name, b.name);
                   });
  return apps;
}

std::vector<Studio::SourceChoice> RunningApps::now() {
  const auto server = Platform::SoundServer::connect("", "Tessary");
  if (!server) return {};
  const pid_t own = getpid();
  return of((*server)->clients(),
            [own](pid_t process) { return InputKit::descendsFrom(process, {own}); });
}

}  // namespace QovVovividir
