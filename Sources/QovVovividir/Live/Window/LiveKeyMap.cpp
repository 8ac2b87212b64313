/*
 * Turns a key press into at most one studio action, in two separate steps. decide() first asks
 * isOpen() whether the map may have the key at all, then tries the fixed keys and after them the
 * digits and layer letters, and changes nothing. perform() carries out the chosen action on the
 * rig. Because deciding has no effects, a caller can ask about the same key more than once and act
 * only once.
 */
#include "QovVovividir/Live/Window/LiveKeyMap.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

#include <string>
#include <vector>

#include "Studio/Inputs/SavedInput.h"

namespace QovVovividir::LiveKeyMap {
namespace {

bool anySheet(const LiveModel& model) {
  return model.goLive.get() || model.end.get() || model.nextService.get() ||
         model.addLayer.get() || model.setPIN.get() || model.enterPIN.get();
}

bool takesText(const QWidget* widget) {
  if (!widget) return false;
  // A combo box takes typing only when it is editable; a plain one leaves the keys to the map.
  if (const auto* combo = qobject_cast<const QComboBox*>(widget)) return combo->isEditable();
  return qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QTextEdit*>(widget) ||
         qobject_cast<const QPlainTextEdit*>(widget) ||
         qobject_cast<const QAbstractSpinBox*>(widget);
}

// The key's window owns the keyboard: a dialog, the browse window's web page, a popup menu
// (Escape closing it must not clear the graphics), or a text field, whether the key came to
// the field itself or travels up from it to its parents.
bool windowKeepsKeys(const QWidget& receiver) {
  // Both checks cover the whole application, so an open popup or modal dialog closes the map
  // whichever window the key was sent to.
  if (QApplication::activePopupWidget() || QApplication::activeModalWidget()) return true;
  const QWidget* window = receiver.window();
  if (qobject_cast<const QDialog*>(window)) return true;
  if (window->objectName() == QStringLiteral("browse")) return true;
  return takesText(&receiver) || takesText(window->focusWidget());
}

// Shift and Option are the only modifiers left after the gate; the keypad flag (and Caps
// Lock, which Qt does not report as a modifier) do not count.
Qt::KeyboardModifiers held(const QKeyEvent& key) {
  return key.modifiers() & (Qt::ShiftModifier | Qt::AltModifier | Qt::ControlModifier |
                            Qt::MetaModifier);
}

// Gives an action only when the selected layer is among the rows and its source is of the pages
// kind. Otherwise the arrow is not taken and goes on to the focused control.
std::optional<Action> turnPage(int by, const Studio::Rig& rig) {
  const std::optional<StreamBase::LayerID> selected = rig.layers().selected();
  if (!selected) return std::nullopt;
  for (const Studio::LayerItem& row : rig.rows()) {
    if (row.id != *selected) continue;
    if (!row.source) return std::nullopt;
    if (rig.inputs().kind(*row.source) != Studio::SavedInput::Kind::pages) return std::nullopt;
    return TurnPage{*row.source, by};
  }
  return std::nullopt;
}

std::optional<Action> tableKey(const QKeyEvent& key, const Studio::Rig& rig) {
  const Qt::KeyboardModifiers modifiers = held(key);
  // Tested before the line below turns away every held modifier. It goes by the key and not by its
  // text, since Option can change the character that is typed.
  if (modifiers == Qt::AltModifier && key.key() == Qt::Key_B) return MusicBreak{};
  if (modifiers != Qt::NoModifier) return std::nullopt;
  switch (key.key()) {
    case Qt::Key_Space: return Take{};
    case Qt::Key_Return:
    case Qt::Key_Enter: return Cut{};
    case Qt::Key_Escape: return ClearAll{};
    case Qt::Key_Left: return turnPage(-1, rig);
    case Qt::Key_Right: return turnPage(1, rig);
    default: return std::nullopt;
  }
}

// Works from the typed text, so letters follow the keyboard layout. With a row lettered B, "b"
// becomes "B" and gives Show, while Shift-B gives ShowNow.
std::optional<Action> characterKey(const QKeyEvent& key, const Studio::Rig& rig) {
  const Qt::KeyboardModifiers modifiers = held(key);
  if (modifiers & Qt::AltModifier) return std::nullopt;
  const QList<uint> characters = key.text().toUpper().toUcs4();
  // Arrows and function keys bring no text, and some characters grow in upper case, as "ß" becomes
  // "SS"; neither names a single row.
  if (characters.size() != 1) return std::nullopt;
  const char32_t character = characters.front();
  const bool shift = modifiers & Qt::ShiftModifier;
  if (character >= U'0' && character <= U'9' && !shift) {
    // The digit's distance from '0' is its number, so '7' gives 7 and '0' gives 0.
    return PutInNext{static_cast<int>(character - U'0')};
  }
  const std::string letter = QString::fromUcs4(&character, 1).toStdString();
  // The first row with the letter wins if several share it.
  for (const Studio::LayerItem& row : rig.rows()) {
    if (row.letter != letter) continue;
    if (shift) return ShowNow{row.id};
    return Show{row.id};
  }
  return std::nullopt;
}

}  // namespace

bool isOpen(const QWidget* receiver, const Studio::Rig& rig, const LiveModel& model) {
  if (model.screen.get() != LiveModel::Screen::live) return false;
  if (rig.afterCrash().isOffered()) return false;
  if (model.reordering.get()) return false;
  if (rig.lock().isLocked()) return false;
  if (anySheet(model)) return false;
  return !receiver || !windowKeepsKeys(*receiver);
}

std::optional<Action> decide(const QKeyEvent& key, const QWidget* receiver, const Studio::Rig& rig,
                             const LiveModel& model) {
  if (!isOpen(receiver, rig, model)) return std::nullopt;
  // Combinations with Control or Command are left to menus and other shortcuts. tableKey() and
  // characterKey() count on this having run first.
  if (key.modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) return std::nullopt;
  if (std::optional<Action> table = tableKey(key, rig)) return table;
  return characterKey(key, rig);
}

// std::visit needs an overload for each alternative, so an action added to the variant without one
// here does not compile.
void perform(const Action& action, Studio::Rig& rig) {
  struct Performer {
    Studio::Rig& rig;
    void operator()(const Take&) const { rig.switcher().take(); }
    void operator()(const Cut&) const { rig.switcher().cut(); }
    void operator()(const MusicBreak&) const { rig.switcher().musicBreak(); }
    void operator()(const ClearAll&) const { rig.switcher().clearAll(); }
    void operator()(const TurnPage& turn) const { rig.inputs().turnPage(turn.source, turn.by); }
    void operator()(const PutInNext& put) const { rig.switcher().putNumberInNext(put.number); }
    void operator()(const Show& show) const { rig.layers().eye(show.layer, true); }
    void operator()(const ShowNow& show) const {
      // The transition style is read when the action is performed, not when the key was decided.
      rig.layers().showNow(show.layer, rig.switcher().style());
    }
  };
  std::visit(Performer{rig}, action);
}

// A newly added action ignores auto-repeat unless it is named here too.
bool repeats(const Action& action) { return std::holds_alternative<TurnPage>(action); }

}  // namespace QovVovividir::LiveKeyMap
