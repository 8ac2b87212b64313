/*
 * Writes the maker's process id into sink names and reads it back to find sinks whose process has
 * gone. name and maker are two halves of one format, so a change to either must be matched in the
 * other. removeLeftovers sorts the server's sinks by that id, moves the streams off the dead ones,
 * then unloads the loopbacks and last the sinks themselves.
 */
#include "InputKit/Runtime/OwnSinks.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <set>
#include <vector>

namespace InputKit::OwnSinks {

namespace {

constexpr std::string_view prefix = "tessary_";

bool allDigits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
    return c >= '0' && c <= '9';
  });
}

// Signal 0 delivers nothing and only tests whether the process exists; EPERM means that it exists
// but may not be signalled by this user, which still counts as running.
bool runs(pid_t process) { return ::kill(process, 0) == 0 || errno == EPERM; }

// Whether the module's arguments hold that one, whole.
bool holdsArgument(std::string_view arguments, std::string_view wanted) {
  // Compares whole words between spaces, so "source=a.monitor" is not found in
  // "source=a.monitor2".
  while (!arguments.empty()) {
    const std::size_t end = std::min(arguments.find(' '), arguments.size());
    if (arguments.substr(0, end) == wanted) return true;
    arguments.remove_prefix(std::min(end + 1, arguments.size()));
  }
  return false;
}

}  // namespace

std::string name(std::string_view what) {
  static std::atomic<std::uint64_t> given = 0;
  std::string word;
  for (const char c : what) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    word.push_back(plain ? c : '_');
  }
  // In process 412 the third name given, for "web page", is "tessary_412_2_web_page".
  return std::string(prefix) + std::to_string(::getpid()) + "_" + std::to_string(given++) + "_" +
         word;
}

std::optional<pid_t> maker(std::string_view sink) {
  if (!sink.starts_with(prefix)) return std::nullopt;
  sink.remove_prefix(prefix.size());
  const std::size_t afterProcess = sink.find('_');
  if (afterProcess == std::string_view::npos) return std::nullopt;
  const std::string_view process = sink.substr(0, afterProcess);
  const std::string_view count = sink.substr(afterProcess + 1, sink.find('_', afterProcess + 1) -
                                                                   afterProcess - 1);
  // "tessary_412_0_tap" gives process "412" and count "0"; "tessary_412_0" is refused because its
  // count runs to the end with no "_" after it.
  if (!allDigits(process) || !allDigits(count) ||
      afterProcess + 1 + count.size() == sink.size()) {
    return std::nullopt;
  }
  pid_t id = 0;
  const auto [end, error] = std::from_chars(process.data(), process.data() + process.size(), id);
  // A number too large for pid_t is an error here, and 0 is refused because kill would take it as
  // the caller's own process group.
  if (error != std::errc() || end != process.data() + process.size() || id <= 0) {
    return std::nullopt;
  }
  return id;
}

void removeLeftovers(const Platform::SoundServer& server) {
  std::vector<Platform::SoundServer::Sink> leftovers;
  std::vector<Platform::SoundServer::Sink> others;
  for (Platform::SoundServer::Sink& sink : server.sinks()) {
    const std::optional<pid_t> process = maker(sink.name);
    if (process && !runs(*process)) {
      leftovers.push_back(std::move(sink));
    } else {
      others.push_back(std::move(sink));
    }
  }
  if (leftovers.empty()) return;

  const std::string preferred = server.defaultSink();
  auto target = std::find_if(others.begin(), others.end(),
                             [&](const auto& sink) { return sink.name == preferred; });
  // When there is no other sink at all, target stays at the end and the streams are not moved.
  if (target == others.end()) target = others.begin();
  std::set<std::uint32_t> orphans;
  for (const auto& sink : leftovers) orphans.insert(sink.index);
  if (target != others.end()) {
    for (const Platform::SoundServer::SinkInput& input : server.sinkInputs()) {
      if (orphans.contains(input.sink)) (void)server.move(input.index, target->index);
    }
  }
  for (const Platform::SoundServer::Module& module : server.modules()) {
    if (module.name != "module-loopback") continue;
    const bool playsALeftover = std::any_of(leftovers.begin(), leftovers.end(), [&](const auto& s) {
      return holdsArgument(module.arguments, "source=" + s.monitor);
    });
    if (playsALeftover) server.unloadModule(module.index);
  }
  for (const auto& sink : leftovers) {
    if (sink.module) server.unloadModule(*sink.module);
  }
}

}  // namespace InputKit::OwnSinks
