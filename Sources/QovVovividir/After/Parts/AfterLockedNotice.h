#pragma once

#include <QWidget>

namespace QovVovividir {

// What covers the After screen while the Volunteer view is locked: the lock, "After is locked in
// the Volunteer view." and how to leave it, centred. Identifier "after.locked".
class AfterLockedNotice final : public QWidget {
 public:
  explicit AfterLockedNotice(QWidget* parent = nullptr);
};

}  // namespace QovVovividir
