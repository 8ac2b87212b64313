#pragma once

#include <QWidget>

namespace Studio {
class Rig;
}

namespace QovVovividir {

class QovButton;

// The card of the saved stream destinations: one row for each, with its key state, its
// connection test, Change… and remove, and "Add a destination" under them.
class DestinationsPanel final : public QWidget {
 public:
  // The rig outlives the panel.
  explicit DestinationsPanel(Studio::Rig& rig, QWidget* parent = nullptr);

 private:
  Studio::Rig& rig_;
  QovButton* add_;
};

}  // namespace QovVovividir
