/*
 * Makes a button whose click writes the item's `id` into the page state's `openID`. The click
 * handler owns a share of that state, so the state lives as long as the connection does, and `key`
 * goes only into the object name.
 */
#include "QovVovividir/Library/Cards/LibraryOpenButton.h"

#include <utility>

#include "QovVovividir/Library/Page/LibraryState.h"

namespace QovVovividir {

LibraryOpenButton::LibraryOpenButton(std::shared_ptr<LibraryState> state, const std::string& name,
                                     const std::string& id, const std::string& key, QWidget* parent)
    : QovButton("Open", QovButtonStyle{QovButtonStyle::Kind::secondary, 36, false}, parent) {
  setObjectName(QString::fromStdString("library.open." + key));
  setAccessibleName(QString::fromStdString("Open " + name));
  QObject::connect(this, &QAbstractButton::clicked, this,
                   [state = std::move(state), id] { state->openID.set(id); });
}

}  // namespace QovVovividir
