/*
 * Builds one sorted list of applications from two sources: the sound server's clients and the
 * running desktop applications. Clients go first, and a desktop application is added only if no
 * client already stands for it. The work is done on plain values given to it, with now() gathering
 * the live ones.
 */
#include "QovVovividir/Prepare/AddSource/Choose/RunningApps.h"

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

// An empty value counts as a missing one, so callers fall back alike in both cases; the pointer is
// into the client's own properties and lasts only as long as they do.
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
  // The whole text must be a positive number in range: "12a" stops before its end and is refused,
  // as are "0" and "-5".
  if (failure != std::errc() || stop != end || process <= 0) return std::nullopt;
  return process;
}

std::string shownName(const std::string& name) {
  if (name.size() <= RunningApps::longestName) return Platform::validText(name);
  // The cut counts bytes and may split a character, whose remaining part is then dropped.
  return Platform::validText(std::string_view(name).substr(0, RunningApps::longestName),
                             Platform::CutCharacter::dropped);
}

}  // namespace

std::vector<Studio::SourceChoice> RunningApps::of(
    const std::vector<Client>& clients, const std::vector<Platform::RunningDesktopApp>& desktop,
    const Ours& ours) {
  std::vector<Studio::SourceChoice> apps;
  std::unordered_set<std::string> listed;
  // The programs the clients run: a desktop application among them is listed by its client.
  std::unordered_set<std::string> playing;
  for (const Client& client : clients) {
    const std::string* id = property(client, "application.id");
    const std::string* binary = property(client, "application.process.binary");
    if (id == nullptr) id = binary;
    if (id == nullptr) continue;
    const std::optional<pid_t> process = processOf(client);
    // A client that gives no readable process can't be tested and stays in the list.
    if (process && ours && ours(*process)) continue;
    // Noted before the duplicate check, so a second client under a listed id still hides its own
    // program below.
    if (binary != nullptr) playing.insert(*binary);
    if (!listed.insert(*id).second) continue;
    const std::string* name = property(client, "application.name");
    apps.push_back(Studio::InputActions::app(*id, shownName(name != nullptr ? *name : *id)));
  }
  for (const Platform::RunningDesktopApp& app : desktop) {
    // A client with id "org.player" and binary "player" is listed under its id only, so the binary
    // has to be looked up in this set.
    if (app.binary.empty() || playing.contains(app.binary)) continue;
    if (ours && ours(app.process)) continue;
    if (!listed.insert(app.binary).second) continue;
    apps.push_back(
        Studio::InputActions::app(app.binary, shownName(app.name.empty() ? app.binary : app.name)));
  }
  const Platform::NaturalOrder order;
  // Stable, so entries with equal names keep their order, clients ahead of desktop applications.
  std::stable_sort(apps.begin(), apps.end(),
                   [&order](const Studio::SourceChoice& a, const Studio::SourceChoice& b) {
                     return order.before(a.name, b.name);
                   });
  return apps;
}

std::vector<Studio::SourceChoice> RunningApps::now() {
  const auto server = Platform::SoundServer::connect("", "Tessary");
  const pid_t own = getpid();
  // If the sound server can't be reached, the client list is empty and the desktop applications
  // are still offered.
  return of(server ? (*server)->clients() : std::vector<Client>(), Platform::runningDesktopApps(),
            [own](pid_t process) { return InputKit::descendsFrom(process, {own}); });
}

}  // namespace QovVovividir
