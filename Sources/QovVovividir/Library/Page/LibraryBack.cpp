/*
 * A press only clears the open ID in the page's shared state; the button closes nothing itself.
 */
#include "QovVovividir/Library/Page/LibraryBack.h"

#include <optional>
#include <utility>

#include "QovVovividir/Library/Cards/IconLabel.h"
#include "QovVovividir/Library/Page/LibraryState.h"

namespace QovVovividir {

LibraryBack::LibraryBack(std::shared_ptr<LibraryState> state, const std::string& title,
                         QWidget* parent)
    : QovButton(title, QovButtonStyle{QovButtonStyle::Kind::secondary, 36, false}, parent) {
  setObjectName(QStringLiteral("library.back"));
  IconLabel{title, "arrow.left"}.applyTo(*this);
  // The closure holds its own share of the state, so the state lives at least as long as this
  // connection.
  QObject::connect(this, &QAbstractButton::clicked, this,
                   [state = std::move(state)] { state->openID.set(std::nullopt); });
}

}  // namespace QovVovividir
