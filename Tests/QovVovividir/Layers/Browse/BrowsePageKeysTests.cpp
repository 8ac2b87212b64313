/*
 * Checks how Qt key events become page keys, how typed text is stripped of control characters, and
 * how a child of fixed ratio is placed in a room. A key event gives either a page key or nothing,
 * and nothing means the key only types; a table of cases runs each key as a press and as a
 * release.
 */
#include "QovVovividir/Layers/Browse/PageKeys.h"

#include <gtest/gtest.h>

#include <QKeyEvent>

#include <optional>
#include <string>
#include <vector>

#include "QovVovividir/Kit/Pictures/AspectRoom.h"

namespace {

using InputKit::PageKey;
using QovVovividir::AspectRoom;
namespace PageKeys = QovVovividir::PageKeys;

struct Case {
  const char* name;
  int qt;
  Qt::KeyboardModifiers held;
  QString text;
  std::optional<PageKey> told;  // none: the key only types
};

PageKey told(const char* key, const char* code, int virtualKey, int modifiers = 0,
             const char* text = "") {
  PageKey page;
  page.key = key;
  page.code = code;
  page.virtualKey = virtualKey;
  page.modifiers = modifiers;
  page.text = text;
  return page;
}

// Two empty values count as the same. Whether the key is down is not compared here; the caller
// checks that for releases.
void expectSame(const std::optional<PageKey>& got, const std::optional<PageKey>& wanted) {
  ASSERT_EQ(got.has_value(), wanted.has_value());
  if (!got) {
    return;
  }
  EXPECT_EQ(got->key, wanted->key);
  EXPECT_EQ(got->code, wanted->code);
  EXPECT_EQ(got->virtualKey, wanted->virtualKey);
  EXPECT_EQ(got->modifiers, wanted->modifiers);
  EXPECT_EQ(got->text, wanted->text);
}

TEST(BrowsePageKeys, KeysThatTypeNothingAndCommandsGoAsKeysTheRestAsText) {
  // Qt gives Ctrl+A the text "\x01", yet the page key must name the letter "a" and carry no text.
  // Of these keys only Return keeps its text, "\r".
  const std::vector<Case> cases{
      {"Return sends a form", Qt::Key_Return, Qt::NoModifier, "\r", told("Enter", "Enter", 13, 0, "\r")},
      {"Backspace", Qt::Key_Backspace, Qt::NoModifier, "\b", told("Backspace", "Backspace", 8)},
      {"Tab", Qt::Key_Tab, Qt::NoModifier, "\t", told("Tab", "Tab", 9)},
      {"Shift+Tab", Qt::Key_Backtab, Qt::ShiftModifier, {}, told("Tab", "Tab", 9, PageKey::shift)},
      {"an arrow with Shift selects", Qt::Key_Left, Qt::ShiftModifier, {},
       told("ArrowLeft", "ArrowLeft", 37, PageKey::shift)},
      {"Page Down", Qt::Key_PageDown, Qt::NoModifier, {}, told("PageDown", "PageDown", 34)},
      {"F5", Qt::Key_F5, Qt::NoModifier, {}, told("F5", "F5", 116)},
      {"Ctrl+A selects all", Qt::Key_A, Qt::ControlModifier, "\x01",
       told("a", "KeyA", 65, PageKey::control)},
      {"Ctrl+Shift+Z", Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, "\x1a",
       told("Z", "KeyZ", 90, PageKey::control | PageKey::shift)},
      {"Alt+1", Qt::Key_1, Qt::AltModifier, "1", told("1", "Digit1", 49, PageKey::alt)},
      {"a letter types", Qt::Key_A, Qt::NoModifier, "a", std::nullopt},
      {"Shift only makes a capital", Qt::Key_A, Qt::ShiftModifier, "A", std::nullopt},
      {"Space types", Qt::Key_Space, Qt::NoModifier, " ", std::nullopt},
      {"Ctrl with a sign is not a command", Qt::Key_Plus, Qt::ControlModifier, "+", std::nullopt},
      {"a modifier alone", Qt::Key_Control, Qt::ControlModifier, {}, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QKeyEvent down(QEvent::KeyPress, c.qt, c.held, c.text);
    expectSame(PageKeys::of(down), c.told);
    const QKeyEvent up(QEvent::KeyRelease, c.qt, c.held, c.text);
    const std::optional<PageKey> released = PageKeys::of(up);
    // A release is told exactly when its press is, so the page is never left with a key held down
    // or given a release without a press.
    ASSERT_EQ(released.has_value(), c.told.has_value());
    if (released) {
      EXPECT_FALSE(released->down);
    }
  }
}

TEST(BrowsePageKeys, TypedWordsLoseTheirControlCharacters) {
  EXPECT_EQ(PageKeys::typed(QStringLiteral("Psalm 23")), "Psalm 23");
  EXPECT_EQ(PageKeys::typed(QString::fromUtf8("caf\xc3\xa9 \xe2\x80\x94 \xf0\x9f\x99\x8f")),
            "caf\xc3\xa9 \xe2\x80\x94 \xf0\x9f\x99\x8f")
      << "accents, dashes and emoji are words";
  // The length of 12 is given because the text holds a zero character, where a plain C string
  // would end. The literal is split before "d" because the hex escape would otherwise take the
  // letter in. Only the escape character itself goes, so "[2J" stays.
  EXPECT_EQ(PageKeys::typed(QString::fromUtf8("a\x1b[2J\rb\x7f\tc\x00" "d", 12)), "a[2Jbcd");
  EXPECT_EQ(PageKeys::typed(QStringLiteral("\x08\x0a")), "");
}

TEST(BrowseAspectRoom, TheChildFillsTheRoomAtItsRatioCentred) {
  // 1148 / (32 / 9) is 322.9, rounded to 323; the 277 rows left over put the top at 138, half of
  // it rounded down.
  EXPECT_EQ(AspectRoom::fitted({1148, 600}, 32.0 / 9), QRect(0, 138, 1148, 323))
      << "a wide part: full width, centred up and down";
  // At full width the child would be 646 high, so the height decides: 600 × 16 / 9 rounds to 1067,
  // and half of the 81 columns left gives 40.
  EXPECT_EQ(AspectRoom::fitted({1148, 600}, 16.0 / 9), QRect(40, 0, 1067, 600))
      << "taller than the room: full height, centred left and right";
  EXPECT_EQ(AspectRoom::fitted({400, 900}, 390.0 / 844), QRect(0, 17, 400, 866));
  // A room without width gives an empty rectangle, not one with a height alone.
  EXPECT_EQ(AspectRoom::fitted({0, 600}, 16.0 / 9), QRect());
}

}  // namespace
