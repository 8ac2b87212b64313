/*
 * Checks the boxed text fields by their pixels as well as their state: size, corners, fill,
 * hairline, focus ring, fading when disabled, and the search field's clear button. Each test puts
 * its boxes into a FieldWindow, which lays them out on the canvas colour, and most read colours
 * from a grab of that window or of the box alone. Tests about keyboard focus call `activate`
 * first, since focus needs an active window; tests of looks just show the window. The expected
 * colours are mixed from the theme's values with `over`, so they follow the theme.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

#include "QovVovividir/Kit/Fields/SearchField.h"
#include "QovVovividir/Kit/Look/QovFieldStyle.h"
#include "QovVovividir/Kit/Look/Symbols.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Support/Grabs.h"
#include "QovVovividir/Support/Pictures.h"

namespace {

using QovVovividir::Chrome;
using QovVovividir::QovField;
using QovVovividir::QovFieldStyle;
using QovVovividir::SearchField;
using ViewTests::over;

// Allows a difference of 3 in 255 for each channel, because blending translucent layers rounds.
// Alpha is not compared.
void expectColour(const QColor& seen, const QColor& wanted, const char* where) {
  EXPECT_NEAR(seen.red(), wanted.red(), 3) << where;
  EXPECT_NEAR(seen.green(), wanted.green(), 3) << where;
  EXPECT_NEAR(seen.blue(), wanted.blue(), 3) << where;
}

// A window on the canvas colour with the boxes in a column, 10 pt from its edges so the rings
// have room; active, so the keyboard focus moves as a person's would.
class FieldWindow {
 public:
  // The width of 320 less a margin of 10 on both sides leaves 300 for each box, which the height
  // test relies on. The height of 10 is just a start: once shown, the window grows to the least
  // its layout needs.
  FieldWindow() {
    window_.setAutoFillBackground(true);
    QPalette colours = window_.palette();
    colours.setColor(QPalette::Window, QovVovividir::Theme::canvas());
    window_.setPalette(colours);
    window_.resize(320, 10);
    column_ = new QVBoxLayout(&window_);
    column_->setContentsMargins(10, 10, 10, 10);
    column_->setSpacing(12);
  }

  // The layout makes the window the box's parent, so the window deletes it and a test must not.
  // The pointer comes back in its own type and is good for as long as this host lives.
  template <typename Box>
  Box* add(Box* box) {
    column_->addWidget(box);
    return box;
  }

  // Waits until the window system reports the window active; before that, `setFocus` would not yet
  // give a field the real focus. A failed wait ends this method but not the test that called it.
  void activate() {
    window_.show();
    window_.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window_));
  }

  QWidget& window() { return window_; }

  // The ring straddles the box's edge: the pixels just outside and just inside its left edge,
  // half-way down, show it over the window and over the box's hairline.
  void expectRing(const Chrome& box, bool shown, const char* where) {
    SCOPED_TRACE(where);
    // `grab` paints the window on the spot, so the picture shows the present state even when no
    // events have been processed since the last key.
    const QImage drawn = window_.grab().toImage();
    const int middle = box.height() / 2;
    const QColor canvas = QovVovividir::Theme::canvas();
    const QColor edge = over(QovVovividir::Theme::hairline(), QovVovividir::Theme::control());
    // The ring is the box's own highlight colour at 60 %, mixed over what it crosses: the canvas
    // outside, the hairline on the control fill inside.
    QColor ring = box.palette().color(QPalette::Highlight);
    ring.setAlphaF(0.6F);
    // In the box's coordinates x = -1 is the last pixel outside and x = 0 the first inside.
    // Half-way down, the rounded corners are out of the way.
    expectColour(drawn.pixelColor(box.mapTo(&window_, QPoint(-1, middle))),
                 shown ? over(ring, canvas) : canvas, "outside");
    // A disabled box is faded under its edge; there only the outside tells.
    if (!box.isEnabled()) return;
    expectColour(drawn.pixelColor(box.mapTo(&window_, QPoint(0, middle))),
                 shown ? over(ring, edge) : edge, "inside");
  }

 private:
  QWidget window_;
  QVBoxLayout* column_;
};

TEST(KitFields, EachVariantHasItsHeightAndCorners) {
  // A capsule's radius is half its height, 18 for 36 and 15 for 30; the other boxes keep 10 at
  // both heights.
  const struct {
    bool compact;
    bool capsule;
    int height;
    double radius;
  } cases[] = {{false, false, 36, 10}, {true, false, 30, 10}, {false, true, 36, 18},
               {true, true, 30, 15}};
  for (const auto& each : cases) {
    SCOPED_TRACE(testing::Message() << "compact " << each.compact << " capsule " << each.capsule);
    FieldWindow host;
    Chrome* box = host.add(new Chrome({.compact = each.compact, .capsule = each.capsule, .icon = {}},
                                      new QLineEdit));
    host.window().show();
    QApplication::processEvents();
    EXPECT_EQ(box->height(), each.height);
    EXPECT_EQ(box->width(), 300);
    // Where the top row of the box starts being filled tells the corner's radius.
    const QImage drawn = ViewTests::drawnAlone(*box);
    // Counts the pixels of the top row that are less than half covered; drawn alone, the box
    // leaves its corners transparent.
    int first = 0;
    while (first < drawn.width() && drawn.pixelColor(first, 0).alpha() < 128) ++first;
    // The top row's centre lies 0.5 below the edge, where a circle of radius r begins at r -
    // sqrt(r² - (r - 0.5)²), which is r - sqrt(r - 0.25). For r = 10 that is 10 - 3.12 = 6.88, for
    // r = 15 it is 11.16. The slack of 1.5 thus still tells those two apart.
    const double expected = each.radius - std::sqrt(each.radius - 0.25);
    EXPECT_NEAR(first, expected, 1.5);
  }
}

TEST(KitFields, TheBoxIsControlFilledWithAHairlineInsideItsEdgeAndFadesToHalfWhenDisabled) {
  FieldWindow host;
  QovField* field = host.add(new QovField("Name", "test.name"));
  host.window().show();
  QApplication::processEvents();
  const QColor control = QovVovividir::Theme::control();
  const QColor edge = over(QovVovividir::Theme::hairline(), control);
  const int middle = field->width() / 2;

  const QImage drawn = ViewTests::drawnAlone(*field);
  expectColour(drawn.pixelColor(middle, 0), edge, "top edge");
  expectColour(drawn.pixelColor(middle, 1), control, "under the edge");
  expectColour(drawn.pixelColor(6, field->height() / 2), control, "padding");
  // `expectColour` ignores alpha, so that the fill is opaque needs a check of its own.
  EXPECT_EQ(drawn.pixelColor(6, field->height() / 2).alpha(), 255);
  ViewTests::saveGrab(host.window(), "Kit", "field-rest");

  // Disabled, the whole box, children included, is drawn at half over the window.
  const QColor canvas = QovVovividir::Theme::canvas();
  // Grabs the window anew at each call, so the same helper serves while the box is disabled and
  // after it is enabled again. The window is grabbed, not the box, because the fade shows the
  // canvas through.
  const auto inWindow = [&](QPoint at) {
    return host.window().grab().toImage().pixelColor(field->mapTo(&host.window(), at));
  };
  const QPoint padding(6, field->height() / 2);
  // The window is disabled, not the box: the state has to reach the box and the line edit in it
  // through their parents.
  host.window().setEnabled(false);
  EXPECT_FALSE(field->field()->isEnabled());
  expectColour(inWindow(padding), over(QColor::fromRgbF(control.redF(), control.greenF(),
                                                        control.blueF(), 0.5F), canvas),
               "half the fill");
  ViewTests::saveGrab(host.window(), "Kit", "field-disabled");

  host.window().setEnabled(true);
  expectColour(inWindow(padding), control, "the whole fill again");
}

TEST(KitFields, TabMovesTheRingFromFieldToFieldAtOnce) {
  FieldWindow host;
  // A field without the box first: the window gives it the focus when it opens.
  auto* before = host.add(new QLineEdit);
  QovField* name = host.add(new QovField("Name", "test.name"));
  QovField* key = host.add(new QovField("Stream key", "test.key", QLineEdit::Password));
  auto* plain = new QLineEdit;
  // `true` asks for the compact style, which the height of 30 below confirms.
  Chrome* framed = host.add(QovFieldStyle{true}.frame(plain));
  host.activate();
  ASSERT_EQ(QApplication::focusWidget(), before);
  // The casts give the braced list one element type, as the pointers differ in theirs.
  for (Chrome* box : {static_cast<Chrome*>(name), static_cast<Chrome*>(key), framed}) {
    EXPECT_FALSE(box->isFocused());
    host.expectRing(*box, false, "at rest");
  }
  EXPECT_EQ(key->field()->echoMode(), QLineEdit::Password);
  EXPECT_EQ(framed->height(), 30);

  QTest::keyClick(before, Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), name->field());
  EXPECT_TRUE(name->isFocused());
  host.expectRing(*name, true, "ring on the first field");
  ViewTests::saveGrab(host.window(), "Kit", "field-focused");

  // No events are processed between the key and the look: the ring follows at once.
  QTest::keyClick(name->field(), Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), key->field());
  EXPECT_FALSE(name->isFocused());
  EXPECT_TRUE(key->isFocused());
  host.expectRing(*name, false, "ring gone from the first field");
  host.expectRing(*key, true, "ring on the second field");

  QTest::keyClick(key->field(), Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), plain);
  EXPECT_TRUE(framed->isFocused());
  host.expectRing(*key, false, "ring gone from the second field");
  host.expectRing(*framed, true, "ring on the framed one");

  // Disabling takes the focus away, and the ring with it.
  framed->setEnabled(false);
  EXPECT_FALSE(framed->isFocused());
  host.expectRing(*framed, false, "no ring on a disabled field");
}

TEST(KitFields, AClickOnTheBoxFocusesTheFieldButNotOneOutsideItsCorner) {
  // With a radius of 10 the top left corner turns about (10, 10). The point (1, 1) is sqrt(9² +
  // 9²) = 12.7 away from it and so outside the rounded box, though inside the widget's rectangle;
  // (1, 34) is the same at the bottom. (4, 18) and (150, 2) are on the box beside and above the
  // text.
  const struct {
    QPoint at;
    bool focuses;
  } cases[] = {{{4, 18}, true}, {{150, 2}, true}, {{1, 1}, false}, {{1, 34}, false}};
  for (const auto& each : cases) {
    SCOPED_TRACE(testing::Message() << each.at.x() << "," << each.at.y());
    FieldWindow host;
    QovField* field = host.add(new QovField("Name", "test.name"));
    auto* other = host.add(new QLineEdit);
    host.activate();
    // The field comes first in the window and would hold the focus from the start, so the clicks
    // that must not focus it could not be told from those that do.
    other->setFocus();
    QTest::mouseClick(field, Qt::LeftButton, {}, each.at);
    EXPECT_EQ(field->field()->hasFocus(), each.focuses);
    EXPECT_EQ(field->isFocused(), each.focuses);
  }
}

TEST(KitFields, AMebibytePasteStaysInTheFieldWithoutGrowingTheBox) {
  FieldWindow host;
  QovField* field = host.add(new QovField("Name", "test.name"));
  host.activate();
  const QSize before = field->size();
  field->field()->setFocus();
  // 1 << 20 is 1,048,576 characters, far over the 32,767 a QLineEdit takes by default, so the
  // paste has to be cut.
  QApplication::clipboard()->setText(QString(1 << 20, QChar('w')));
  QTest::keyClick(field->field(), Qt::Key_V, Qt::ControlModifier);
  QApplication::processEvents();
  // The field keeps what it can hold (Qt's line limit) and stays one line in its box.
  EXPECT_EQ(field->field()->text().size(), field->field()->maxLength());
  EXPECT_EQ(field->size(), before);
  EXPECT_TRUE(field->isFocused());
}

TEST(KitSearchField, TheClearButtonComesWithTheFirstCharacterAndGoesWithTheText) {
  FieldWindow host;
  auto* search = host.add(new SearchField("Search the library", "library.search"));
  host.activate();
  EXPECT_EQ(search->height(), 36);
  QLineEdit* text = search->findChild<QLineEdit*>("library.search");
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->placeholderText(), "Search the library");
  auto* clear = search->findChild<QAbstractButton*>("library.search.clear");
  ASSERT_EQ(clear, search->clearButton());
  EXPECT_EQ(clear->toolTip(), "Clear");
  EXPECT_EQ(clear->accessibleName(), "Clear search");
  EXPECT_TRUE(QovVovividir::Symbols::file("magnifyingglass"));
  EXPECT_TRUE(QovVovividir::Symbols::file("xmark.circle.fill"));
  EXPECT_FALSE(clear->isVisible());

  text->setFocus();
  // One key alone first, to show that a single character is enough to bring the button.
  QTest::keyClick(text, Qt::Key_A);
  EXPECT_TRUE(clear->isVisible());
  QTest::keyClicks(text, "lleluia");
  ViewTests::saveGrab(host.window(), "Kit", "search-with-text");
  const QImage drawn = clear->grab().toImage();
  EXPECT_GT(drawn.pixelColor(clear->width() / 2 - 4, clear->height() / 2).alpha(), 0)
      << "the symbol is drawn";

  // The spy starts after the typing, so it counts the clearing alone: one change, not one for each
  // character.
  QSignalSpy changes(text, &QLineEdit::textChanged);
  QTest::mouseClick(clear, Qt::LeftButton);
  EXPECT_EQ(text->text(), "");
  EXPECT_EQ(changes.count(), 1);
  EXPECT_FALSE(clear->isVisible());
  EXPECT_TRUE(text->hasFocus()) << "clearing leaves the focus in the field";

  // Emptied by the keyboard or by the owner, the button goes as well.
  QTest::keyClick(text, Qt::Key_B);
  EXPECT_TRUE(clear->isVisible());
  QTest::keyClick(text, Qt::Key_Backspace);
  EXPECT_FALSE(clear->isVisible());
  // `setText` emits `textChanged` but not `textEdited`, so a button that followed `textEdited`
  // would miss both calls here.
  text->setText("Psalm");
  EXPECT_TRUE(clear->isVisible());
  text->setText("");
  EXPECT_FALSE(clear->isVisible());
}

}  // namespace
