/*
 * Finds an on-screen widget by role and name by running gdbus and matching its printed replies
 * with regular expressions. A session's bus address is fetched first and kept, and each later
 * query goes to that address. The search starts at the registry's desktop and recurses through
 * children, carrying the bus owner along with the object path. A reply that does not match its
 * expected form counts as no match rather than as an error.
 */
#include "AccessibleTree.h"

#include <regex>
#include <utility>

#include "Support/CommandOutput.h"

namespace EndToEnd {

namespace {

constexpr const char* atspiRegistry = "org.a11y.atspi.Registry";
constexpr const char* atspiDesktop = "/org/a11y/atspi/accessible/root";
// Deeper than any window's widgets go.
constexpr int deepestWidget = 24;
// AT-SPI's state "showing", in the first word of an accessible's states: it is on screen now.
constexpr unsigned long atspiShowing = 1UL << 25;

// The one string gdbus prints for a reply of one string, plain or in a variant: ('text',),
// (<'text'>,), or in double quotes when the text holds an apostrophe.
std::string gdbusString(const std::string& reply) {
  // The backreference makes the closing quote the same as the opening one, so (<"Pastor's mic">,)
  // yields Pastor's mic. Any other reply, an empty one included, yields an empty string.
  static const std::regex quoted(R"(^\(<?(['"])(.*)\1>?,\)\s*$)");
  std::smatch found;
  return std::regex_match(reply, found, quoted) ? found[2].str() : std::string();
}

}  // namespace

std::optional<AccessibleTree> AccessibleTree::ofSession() {
  const std::string address = gdbusString(TestSupport::commandOutput(
      "gdbus call --session --dest org.a11y.Bus --object-path /org/a11y/bus "
      "--method org.a11y.Bus.GetAddress 2>/dev/null"));
  if (address.empty()) return std::nullopt;
  return AccessibleTree(address);
}

std::string AccessibleTree::call(const std::string& owner, const std::string& path,
                                 const std::string& method) const {
  // The method stays unquoted because callers append its arguments to it, as in "GetExtents 0",
  // and the shell must split them into separate words.
  return TestSupport::commandOutput("gdbus call --address '" + address_ + "' --dest '" + owner +
                                    "' --object-path '" + path + "' --method " + method +
                                    " 2>/dev/null");
}

std::optional<AccessibleTree::Place> AccessibleTree::find(const std::string& role,
                                                          const std::string& name) const {
  return findUnder(atspiRegistry, atspiDesktop, role, name, 0);
}

std::optional<AccessibleTree::Place> AccessibleTree::findUnder(const std::string& owner,
                                                               const std::string& path,
                                                               const std::string& role,
                                                               const std::string& name,
                                                               int depth) const {
  // The name is asked for only when the role matches, which spares a gdbus call on other
  // accessibles.
  if (gdbusString(call(owner, path, "org.a11y.atspi.Accessible.GetRoleName")) == role &&
      gdbusString(call(owner, path,
                       "org.freedesktop.DBus.Properties.Get org.a11y.atspi.Accessible Name")) ==
          name) {
    static const std::regex states(R"(^\(\[uint32 (\d+), \d+\],\)\s*$)");
    static const std::regex extents(R"(^\(\((-?\d+), (-?\d+), (\d+), (\d+)\),\)\s*$)");
    const std::string state = call(owner, path, "org.a11y.atspi.Accessible.GetState");
    std::smatch shown;
    const bool showing =
        std::regex_match(state, shown, states) && (std::stoul(shown[1].str()) & atspiShowing) != 0;
    // In screen coordinates (0).
    const std::string reply = call(owner, path, "org.a11y.atspi.Component.GetExtents 0");
    std::smatch found;
    // A match that is hidden or has no area does not end the search: its children and then its
    // siblings are still tried.
    if (showing && std::regex_match(reply, found, extents)) {
      const Place place{std::stoi(found[1].str()), std::stoi(found[2].str()),
                        std::stoi(found[3].str()), std::stoi(found[4].str())};
      if (place.width > 0 && place.height > 0) return place;
    }
  }
  // The desktop is depth 0, so an accessible at depth 24 is still tested itself but its children
  // are not read.
  if (depth == deepestWidget) return std::nullopt;
  // Children as (owner, path) pairs: ([(':1.0', objectpath '/…'), (':1.0', '/…')],)
  static const std::regex child(R"(\('([^']*)', (?:objectpath )?'([^']*)'\))");
  const std::string children = call(owner, path, "org.a11y.atspi.Accessible.GetChildren");
  // The iterator points into the reply's text, so the string must outlive the loop.
  for (std::sregex_iterator each(children.begin(), children.end(), child), end; each != end;
       ++each) {
    if (auto place = findUnder((*each)[1].str(), (*each)[2].str(), role, name, depth + 1)) {
      return place;
    }
  }
  return std::nullopt;
}

}  // namespace EndToEnd
