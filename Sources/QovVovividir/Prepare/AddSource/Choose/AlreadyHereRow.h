#pragma once

#include <QWidget>

#include <functional>

#include "QovVovividir/Prepare/AddSource/Sheet/AddKind.h"
#include "Studio/Inputs/SavedInput.h"

namespace QovVovividir {

// A saved source the wizard can put into the scene as it is: the kind's icon, the source's
// name on one line and its "Add" button ("addsource.existing.<id>"), on the row card. Main
// queue only.
class AlreadyHereRow final : public QWidget {
 public:
  // `add`: what the "Add" button does.
  AlreadyHereRow(const Studio::SavedInput& input, AddKind kind, std::function<void()> add,
                 QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace QovVovividir
