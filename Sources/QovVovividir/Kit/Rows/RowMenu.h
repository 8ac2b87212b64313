#pragma once

#include <QMenu>

#include <vector>

#include "QovVovividir/Kit/Rows/RowAction.h"

namespace QovVovividir {

// The menu of a row's actions: one item per action, its title shown as it is (an "&" is a
// character, not a shortcut mark), a destructive one in `Theme::red`, each running its action
// when chosen. It is the same menu whether it opens from a row's "more" button or as the
// row's context menu.
class RowMenu : public QMenu {
 public:
  explicit RowMenu(QWidget* parent = nullptr);

  // The items become those actions, in order.
  void setRowActions(const std::vector<RowAction>& actions);
  // One more item at the end.
  QAction* addRowAction(const RowAction& action);

  static bool isDestructive(const QAction& item);
};

}  // namespace QovVovividir
