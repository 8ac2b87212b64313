#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace QovVovividir::ToggleSymbol {

// The symbols whose on form is not "<name>.fill".
const std::map<std::string, std::string, std::less<>>& other();

// Whether the catalogue has a picture of that name.
using Catalogue = std::function<bool(std::string_view name)>;

// The on form of a toggle's symbol from its off form: the name itself when it already ends in
// ".fill", the exception of `other`, else "<name>.fill" when the catalogue has it, else the
// name unchanged (a symbol without a filled form looks the same on and off). The catalogue is
// the app's symbols unless one is given.
std::string on(std::string_view name);
std::string on(std::string_view name, const Catalogue& catalogue);

}  // namespace QovVovividir::ToggleSymbol
