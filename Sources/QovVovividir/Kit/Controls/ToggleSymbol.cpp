/*
 * Derives the symbol a toggle shows while on from the one it shows while off, trying the cheap
 * rules first and asking the catalogue last.
 */
#include "QovVovividir/Kit/Controls/ToggleSymbol.h"

#include "QovVovividir/Kit/Look/Symbols.h"

namespace QovVovividir::ToggleSymbol {

const std::map<std::string, std::string, std::less<>>& other() {
  static const std::map<std::string, std::string, std::less<>> table{
      {"headphones", "headphones.circle.fill"}};
  return table;
}

std::string on(std::string_view name) {
  return on(name, [](std::string_view candidate) { return Symbols::file(candidate).has_value(); });
}

std::string on(std::string_view name, const Catalogue& catalogue) {
  constexpr std::string_view filled = ".fill";
  if (name.ends_with(filled)) return std::string(name);
  // The exception wins without asking the catalogue: "headphones" gives "headphones.circle.fill".
  // std::less<> lets the string_view be looked up without building a string.
  if (const auto exception = other().find(name); exception != other().end()) {
    return exception->second;
  }
  std::string candidate = std::string(name) + std::string(filled);
  if (catalogue(candidate)) return candidate;
  return std::string(name);
}

}  // namespace QovVovividir::ToggleSymbol
