#pragma once

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

#include "Studio/Session/SavedDestination.h"

namespace QovVovividir {

class IconButton;
class QovButton;
class WrappedText;

// One saved destination in the destinations panel, on the row card: its mark, its name and
// whether its stream key is stored, the remove button, "Test connect" and "Change…", and the
// sentence of its last connection test. The key state and whether a service is live are given
// when the row is built; the panel builds the row again when either may have changed.
class DestinationsPanelRow final : public QWidget {
 public:
  struct Actions {
    std::function<void()> test;
    std::function<void()> change;
    std::function<void()> remove;
  };

  DestinationsPanelRow(const Studio::SavedDestination& destination, bool hasKey, bool live,
                       Actions actions, QWidget* parent = nullptr);

  // Whether its connection test runs, and the sentence under it (none: nothing shows).
  void showTest(bool testing, const std::optional<QString>& said);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  const bool hasKey_;
  const bool live_;
  QovButton* test_;
  WrappedText* said_;
};

}  // namespace QovVovividir
