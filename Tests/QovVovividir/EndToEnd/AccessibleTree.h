#pragma once

#include <optional>
#include <string>

namespace EndToEnd {

// The desktop session's accessibility tree as an assistive tool reads it: over the session's
// AT-SPI bus (which the session bus starts on first asking), through gdbus, from the registry's
// desktop down through each program's windows and widgets. Only for programs that expose their
// widgets there (a Qt program does once accessibility is on, as a screen reader turns it on).
class AccessibleTree {
 public:
  struct Place {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    int centreX() const { return x + width / 2; }
    int centreY() const { return y + height / 2; }
  };
  // The tree of the session on DBUS_SESSION_BUS_ADDRESS; none when its AT-SPI bus cannot be had.
  static std::optional<AccessibleTree> ofSession();

  // The place on the screen of the first accessible of that role ("push button", "menu item",
  // "frame") and name that is showing, depth first from the desktop; none when there is none (a
  // menu's items before the menu is open). Screen places only: Qt gives a widget's place in its
  // window's coordinates with the wrong size.
  std::optional<Place> find(const std::string& role, const std::string& name) const;

 private:
  explicit AccessibleTree(std::string address) : address_(std::move(address)) {}

  std::string call(const std::string& owner, const std::string& path,
                   const std::string& method) const;
  std::optional<Place> findUnder(const std::string& owner, const std::string& path,
                                 const std::string& role, const std::string& name, int depth) const;

  std::string address_;
};

}  // namespace EndToEnd
