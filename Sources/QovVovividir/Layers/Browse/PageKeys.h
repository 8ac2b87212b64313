#pragma once

#include <optional>
#include <string>

#include "InputKit/Adapters/Page/PageKey.h"

class QKeyEvent;
class QString;

namespace QovVovividir::PageKeys {

// The key as the browsed page is told it: a key that types nothing (Enter, Backspace, Tab,
// Escape, the arrows and the keys that move through a page, Delete, F1 to F12) or a letter or
// digit held with Control, Alt or Meta. None for a key that only types, whose words go to the
// page as text instead, and for a modifier pressed alone.
std::optional<InputKit::PageKey> of(const QKeyEvent& event);

// What the key typed, without control characters: the words to insert into the page.
std::string typed(const QString& text);

}  // namespace QovVovividir::PageKeys
