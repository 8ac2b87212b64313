/*
 * Turns Qt key events into the key records a web page is given, and typed text into words that can
 * be inserted. `of` looks the key up in a fixed table first, then accepts letters and digits held
 * with Alt, Control or Meta, and returns nothing for the rest. `typed` is separate from it and
 * only filters a string. No state is kept between calls, so a press and its release are each
 * worked out from their own event.
 */
#include "QovVovividir/Layers/Browse/PageKeys.h"

#include <QKeyEvent>
#include <QString>

#include <array>

namespace QovVovividir::PageKeys {

namespace {

struct Named {
  int qt;
  const char* key;
  const char* code;
  int virtualKey;
  const char* text;
};

// The keys that type nothing, by their DOM key value, code and Windows virtual-key code.
// Enter carries "\r" so that the page also gets its key press, which sends a form.
constexpr std::array<Named, 28> named{{
    {Qt::Key_Return, "Enter", "Enter", 13, "\r"},
    {Qt::Key_Enter, "Enter", "NumpadEnter", 13, "\r"},
    {Qt::Key_Backspace, "Backspace", "Backspace", 8, ""},
    {Qt::Key_Tab, "Tab", "Tab", 9, ""},
    {Qt::Key_Backtab, "Tab", "Tab", 9, ""},
    {Qt::Key_Escape, "Escape", "Escape", 27, ""},
    {Qt::Key_Delete, "Delete", "Delete", 46, ""},
    {Qt::Key_Left, "ArrowLeft", "ArrowLeft", 37, ""},
    {Qt::Key_Up, "ArrowUp", "ArrowUp", 38, ""},
    {Qt::Key_Right, "ArrowRight", "ArrowRight", 39, ""},
    {Qt::Key_Down, "ArrowDown", "ArrowDown", 40, ""},
    {Qt::Key_Home, "Home", "Home", 36, ""},
    {Qt::Key_End, "End", "End", 35, ""},
    {Qt::Key_PageUp, "PageUp", "PageUp", 33, ""},
    {Qt::Key_PageDown, "PageDown", "PageDown", 34, ""},
    {Qt::Key_F1, "F1", "F1", 112, ""},
    {Qt::Key_F2, "F2", "F2", 113, ""},
    {Qt::Key_F3, "F3", "F3", 114, ""},
    {Qt::Key_F4, "F4", "F4", 115, ""},
    {Qt::Key_F5, "F5", "F5", 116, ""},
    {Qt::Key_F6, "F6", "F6", 117, ""},
    {Qt::Key_F7, "F7", "F7", 118, ""},
    {Qt::Key_F8, "F8", "F8", 119, ""},
    {Qt::Key_F9, "F9", "F9", 120, ""},
    {Qt::Key_F10, "F10", "F10", 121, ""},
    {Qt::Key_F11, "F11", "F11", 122, ""},
    {Qt::Key_F12, "F12", "F12", 123, ""},
    {Qt::Key_Insert, "Insert", "Insert", 45, ""},
}};

int modifiersOf(Qt::KeyboardModifiers held) {
  int bits = 0;
  if (held.testFlag(Qt::AltModifier)) bits |= InputKit::PageKey::alt;
  if (held.testFlag(Qt::ControlModifier)) bits |= InputKit::PageKey::control;
  if (held.testFlag(Qt::MetaModifier)) bits |= InputKit::PageKey::meta;
  if (held.testFlag(Qt::ShiftModifier)) bits |= InputKit::PageKey::shift;
  return bits;
}

}  // namespace

std::optional<InputKit::PageKey> of(const QKeyEvent& event) {
  InputKit::PageKey key;
  // Every event type but a release counts as down.
  key.down = event.type() != QEvent::KeyRelease;
  key.modifiers = modifiersOf(event.modifiers());
  for (const Named& each : named) {
    if (each.qt != event.key()) continue;
    key.key = each.key;
    key.code = each.code;
    key.virtualKey = each.virtualKey;
    key.text = each.text;
    // Backtab shares Tab's key, code and number, so the Shift bit is all that tells the page to go
    // backwards. It is set here even if the event does not report Shift as held.
    if (event.key() == Qt::Key_Backtab) key.modifiers |= InputKit::PageKey::shift;
    return key;
  }
  // A letter or digit held with a modifier other than Shift: a command for the page (Ctrl+A
  // selects all), which types nothing.
  const int commands =
      InputKit::PageKey::alt | InputKit::PageKey::control | InputKit::PageKey::meta;
  // Shift alone is not a command: Shift+A leaves here with nothing, while Ctrl+Shift+A goes on.
  if ((key.modifiers & commands) == 0) return std::nullopt;
  const int qt = event.key();
  const bool letter = qt >= Qt::Key_A && qt <= Qt::Key_Z;
  const bool digit = qt >= Qt::Key_0 && qt <= Qt::Key_9;
  // Punctuation and the modifier keys themselves end here even with Control held. Past this line
  // the key code is plain ASCII, so the cast to char below loses nothing.
  if (!letter && !digit) return std::nullopt;
  const char upper = static_cast<char>(qt);  // Qt's key codes of these are their ASCII codes
  const bool shifted = (key.modifiers & InputKit::PageKey::shift) != 0;
  // Ctrl+A gives key "a", code "KeyA" and number 65; with Shift held too, only the key changes, to
  // "A". Ctrl+1 gives "1", "Digit1" and 49.
  key.key = std::string(1, letter && !shifted ? static_cast<char>(upper - 'A' + 'a') : upper);
  key.code = letter ? std::string("Key") + upper : std::string("Digit") + upper;
  key.virtualKey = qt;
  return key;
}

std::string typed(const QString& text) {
  QString kept;
  kept.reserve(text.size());
  for (const QChar each : text) {
    // Drops characters such as carriage return, tab and escape. The halves of a surrogate pair
    // have a category of their own, so an emoji passes through whole.
    if (each.category() != QChar::Other_Control) kept.append(each);
  }
  return kept.toStdString();
}

}  // namespace QovVovividir::PageKeys
