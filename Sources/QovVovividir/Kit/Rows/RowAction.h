#pragma once

#include <functional>
#include <optional>
#include <string>

namespace QovVovividir {

// One action a row offers, as a button or a menu item: its title shown as it is, its role, and
// what it does. Within one row's menu the titles differ: the title is what tells them apart.
struct RowAction {
  enum class Role { destructive, cancel };

  std::string title;
  // A destructive item is drawn in the danger colour; none is a plain item.
  std::optional<Role> role;
  std::function<void()> action;
};

}  // namespace QovVovividir
