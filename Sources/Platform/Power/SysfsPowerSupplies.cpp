#include "Platform/Power/SysfsPowerSupplies.h"

#include <algorithm>
#include <fstream>
#include <string_view>
#include <system_error>
#include <vector>

namespace Platform {

namespace fs = std::filesystem;

namespace {

// Attribute files hold one short word; a longer file cannot hold any of the words asked for.
constexpr std::size_t longestValue = 64;

// Whether the attribute file holds exactly `word`, with or without one line end.
bool holds(const fs::path& file, std::string_view word) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  char bytes[longestValue + 1];
  in.read(bytes, sizeof bytes);
  std::string_view text(bytes, static_cast<std::size_t>(in.gcount()));
  if (text.ends_with('\n')) text.remove_suffix(1);
  return text == word;
}

}  // namespace

SysfsPowerSupplies::SysfsPowerSupplies(fs::path root) : root_(std::move(root)) {}

bool SysfsPowerSupplies::isOnBattery() const {
  std::vector<fs::path> supplies;
  std::error_code error;
  for (fs::directory_iterator it(root_ / "class" / "power_supply", error), end; !error && it != end;
       it.increment(error)) {
    supplies.push_back(it->path());
  }
  std::ranges::sort(supplies);
  const auto battery = std::ranges::find_if(supplies, [](const fs::path& supply) {
    return holds(supply / "type", "Battery") && !holds(supply / "scope", "Device");
  });
  if (battery == supplies.end() || !holds(*battery / "status", "Discharging")) return false;
  return std::ranges::none_of(supplies, [](const fs::path& supply) {
    return holds(supply / "type", "Mains") && holds(supply / "online", "1");
  });
}

}  // namespace Platform
