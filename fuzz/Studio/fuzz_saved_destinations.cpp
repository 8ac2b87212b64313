// Reads any bytes as a stored list of destinations: it must be read or refused, never throw;
// a list that is read holds each id once, no more destinations than a list keeps, and reads
// back the same after being written.
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>

#include "Studio/Session/Destinations.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  namespace Destinations = Studio::Destinations;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const auto list = Destinations::decode(bytes);
  if (!list) return 0;
  std::set<std::string> ids;
  for (const auto& destination : list->destinations) {
    if (!ids.insert(destination.id).second) __builtin_trap();
  }
  if (list->destinations.size() > Destinations::most) __builtin_trap();
  const auto again = Destinations::decode(Destinations::encode(list->destinations));
  if (!again || again->destinations != list->destinations || again->repeatsLeftOut != 0) {
    __builtin_trap();
  }
  return 0;
}
