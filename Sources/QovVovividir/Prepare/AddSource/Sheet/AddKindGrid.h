#pragma once

#include <QWidget>

#include <functional>
#include <optional>

#include "QovVovividir/Library/Page/BrevaneContent.h"
#include "QovVovividir/Prepare/AddSource/Sheet/AddKind.h"

namespace QovVovividir {

// The wizard's first page: a scrolling grid of kind cards, the maker's library (or a card to
// sign in to it) above the sources of this computer and its network, five to a row. Holds
// nothing; the sheet makes a new one when its content changes. Main queue only.
class AddKindGrid final : public QWidget {
 public:
  // `layers`: the sheet adds a layer, so graphics are offered too; no `content` hides the
  // library section. `pick` gets the kind of the card clicked.
  AddKindGrid(bool layers, std::optional<BrevaneContent> content, std::function<void(AddKind)> pick,
              QWidget* parent = nullptr);

  static constexpr int columns = 5;
};

}  // namespace QovVovividir
