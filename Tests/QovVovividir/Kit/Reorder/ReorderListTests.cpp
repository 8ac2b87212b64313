/*
 * Drives a real ReorderList with hand-made mouse and key events and checks what it shows, scrolls
 * and reports. Studio builds the window, scroll area and list of TestOnlyHandleRow widgets and
 * records the requested moves; Pointer plays one gesture on one row, whose mouse handlers pass it
 * on to the list as changed and ended calls. SheetBehind is a second window that shows who
 * receives Escape. Sliding, springing back and auto-scrolling need the event loop, so those
 * results are waited for with qWaitFor, while results of a sent event are checked directly after
 * it. The last two tests look at the lifted row's picture and at the edge scroller by themselves.
 */
#include "QovVovividir/Kit/Reorder/ReorderList.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLineF>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QTest>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "QovVovividir/Kit/Look/DarkScheme.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Reorder/DropPlaceholder.h"
#include "QovVovividir/Kit/Reorder/LiftedRowEffect.h"
#include "QovVovividir/Kit/Rows/LayerRowChrome.h"
#include "QovVovividir/Support/Grabs.h"

namespace {

using QovVovividir::ReorderList;
using StreamBase::LayerID;

// For these tests only: a 52-pt row whose whole face is its drag handle, driving the list it
// stands in the way the layer rows' handle does (2 pt of travel, then every move; positions in
// the list's coordinates).
class TestOnlyHandleRow final : public QWidget {
 public:
  // The one name serves as the row's id and as its drawn text, so a recorded move such as {"row1",
  // 4} can be matched with the row seen in a saved picture.
  explicit TestOnlyHandleRow(std::string name) : id_(name), name_(QString::fromStdString(name)) {
    setFixedHeight(52);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QovVovividir::paintLayerRowChrome(painter, QRectF(rect()), false);
    painter.setPen(QovVovividir::Theme::text());
    painter.setFont(QovVovividir::Theme::body());
    painter.drawText(QRectF(rect()).adjusted(14, 0, 0, 0), Qt::AlignVCenter, name_);
  }
  void mousePressEvent(QMouseEvent* event) override {
    // The press is kept in global coordinates because the row itself moves during a drag: a point
    // in the row's own coordinates would travel along with it. Nothing is reported to the list
    // yet.
    if (event->button() == Qt::LeftButton) pressed_ = event->globalPosition();
  }
  void mouseMoveEvent(QMouseEvent* event) override {
    ReorderList* list = ReorderList::of(this);
    if (list == nullptr || !pressed_ || !(event->buttons() & Qt::LeftButton)) return;
    // The 2 pt threshold holds until the drag has begun. After that each move is reported, also
    // one that brings the pointer back to within 2 pt of the press.
    if (!dragging_ && QLineF(*pressed_, event->globalPosition()).length() < 2) return;
    dragging_ = true;
    // Both points are mapped at each move, not once at the press, so after a scroll the press
    // point too comes out at a different list position: pressed at 86 and scrolled by 70, it maps
    // to 156.
    list->changed(id_, list->mapFromGlobal(*pressed_), list->mapFromGlobal(event->globalPosition()));
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    ReorderList* list = ReorderList::of(this);
    if (event->button() != Qt::LeftButton) return;
    // A press that never travelled 2 pt ends without a word to the list, since no changed call
    // came before it. The flags below are cleared either way, so the next press starts a fresh
    // gesture.
    if (list != nullptr && dragging_) list->ended(id_, list->mapFromGlobal(event->globalPosition()));
    pressed_.reset();
    dragging_ = false;
  }

 private:
  const LayerID id_;
  const QString name_;
  // Empty between gestures, which makes mouseMoveEvent ignore moves that had no left press on this
  // row.
  std::optional<QPointF> pressed_;
  bool dragging_ = false;
};

// A window whose scroll area shows a list of 52-pt rows 8 apart, "row0" on top, recording the
// moves the list asks its owner for.
struct Studio {
  Studio(int rows, int shownHeight) {
    window.setPalette(QovVovividir::darkPalette());
    window.setAutoFillBackground(true);
    window.resize(320, shownHeight);
    area = new QScrollArea(&window);
    // Without a frame or scroll bars the viewport is exactly 320 by shownHeight, which the
    // expected row widths, visible rectangles and scroll ranges of the tests rely on.
    area->setFrameShape(QFrame::NoFrame);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The list takes the viewport's width, so a later resize of the area reaches the rows, unless
    // a drag holds the layout.
    area->setWidgetResizable(true);
    area->setGeometry(0, 0, 320, shownHeight);
    // The callback captures this Studio, so a Studio has to stay where it was built. It records
    // the request and leaves the rows in their old order.
    list = new ReorderList(QStringLiteral("layers.list"), 8, [this](const LayerID& id, int slot) {
      moves.emplace_back(id.rawValue, slot);
    });
    std::vector<ReorderList::Row> made;
    for (int index = 0; index < rows; ++index) {
      const std::string name = "row" + std::to_string(index);
      made.push_back({LayerID(name), new TestOnlyHandleRow(name)});
    }
    list->setRows(std::move(made));
    area->setWidget(list);
    window.show();
    // An EXPECT, since the ASSERT macros return from the function and cannot be used in a
    // constructor.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
  }

  QWidget& row(int index) const { return *list->rows()[static_cast<std::size_t>(index)].widget; }
  QScrollBar& bar() const { return *area->verticalScrollBar(); }
  const QovVovividir::ReorderState& state() const { return list->state(); }
  // True once no row carries a graphics effect any more and row i stands at i * 60, which is 52 pt
  // of height plus 8 of spacing. Both are needed: a row may be back in place while it still looks
  // lifted.
  bool settled() const {
    for (const auto& each : list->rows()) {
      if (each.widget->graphicsEffect() != nullptr) return false;
    }
    for (int index = 0; index < static_cast<int>(list->rows().size()); ++index) {
      if (row(index).y() != index * 60) return false;
    }
    return true;
  }

  // The window owns the scroll area, which owns the list, so the two plain pointers below are
  // valid just as long as the window lives.
  QWidget window;
  QScrollArea* area = nullptr;
  ReorderList* list = nullptr;
  std::vector<std::pair<std::string, int>> moves;
};

// The person's pointer with the left button held on one row: events built by hand, since
// QTest's mouse moves do not carry a held button. Positions are in the list's coordinates at
// the time of each event.
struct Pointer {
  Pointer(Studio& on, int index, double y) : studio(on), row(&on.row(index)) {
    global = studio.list->mapToGlobal(QPointF(160, y));
    send(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton);
  }
  void to(double y) {
    // Mapped with the scroll position of this moment. The screen point then stays fixed, so if the
    // list scrolls afterwards the same pointer rests on a different list position.
    global = studio.list->mapToGlobal(QPointF(160, y));
    send(QEvent::MouseMove, Qt::NoButton, Qt::LeftButton);
  }
  // Sent at the last global point. The held buttons are empty because Qt reports them as they are
  // after the release.
  void release() { send(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton); }
  void send(QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons buttons) {
    // The row's own position is worked out at sending time, since the row may have moved since the
    // last event. Sending straight to the row keeps the gesture with it wherever the pointer is,
    // as a mouse grab would.
    QMouseEvent event(type, row->mapFromGlobal(global), global, button, buttons, Qt::NoModifier);
    QApplication::sendEvent(row, &event);
  }

  Studio& studio;
  // Belongs to the studio's window; once the studio is gone, this Pointer must send nothing more.
  QWidget* row;
  QPointF global;
};

const QovVovividir::LiftedRowEffect* liftedLook(const QWidget& row) {
  // Null for a row without an effect as well as for one with an effect of another kind.
  return dynamic_cast<const QovVovividir::LiftedRowEffect*>(row.graphicsEffect());
}

TEST(ReorderList, DragsARowDownTwoPlacesScrollingAtTheBottomEdge) {
  Studio studio(8, 200);
  ASSERT_EQ(studio.row(1).geometry(), QRect(0, 60, 320, 52));
  EXPECT_EQ(ReorderList::of(&studio.row(1)), studio.list);
  EXPECT_EQ(ReorderList::of(studio.list), nullptr);
  // Eight rows of 52 and seven spaces of 8 make 472 pt, of which 200 are shown.
  ASSERT_EQ(studio.bar().maximum(), 472 - 200);

  // Row 1 covers 60 to 112, so 86 is its middle and the numbers below are easy to follow: at 89 it
  // has moved by 3 and stands at 63.
  Pointer pointer(studio, 1, 86);
  pointer.to(87);
  EXPECT_FALSE(studio.state().dragging()) << "less than 2 pt is no drag";
  pointer.to(89);
  ASSERT_EQ(studio.state().dragging(), LayerID("row1"));
  EXPECT_EQ(studio.row(1).y(), 63) << "the row follows the pointer at once";
  const auto* look = liftedLook(studio.row(1));
  ASSERT_NE(look, nullptr);
  if (look != nullptr) {
    EXPECT_TRUE(look->lifted());
    EXPECT_EQ(look->scale(), 0.96);
  }

  // Resting 2 pt above the visible bottom edge, the list scrolls under the still pointer and
  // the row stays under it.
  pointer.to(198);
  EXPECT_TRUE(studio.state().autoScrolling());
  // At least 70, so that the next stop at 230 lies outside the 36-pt edge zones: scrolled by 70,
  // the visible part is 70 to 270 and its bottom zone starts at 234. Scrolled by 60 it would start
  // at 224 and the list would go on scrolling.
  ASSERT_TRUE(QTest::qWaitFor([&] { return studio.bar().value() >= 70; }, 5000));
  // No events are processed between here and the next wait, so the timer cannot scroll further
  // while these values are compared.
  const int scrolled = studio.bar().value();
  EXPECT_EQ(studio.state().location().y(), 198 + scrolled);
  // Picked up at 60, moved by 198 - 86 = 112, plus what the list has scrolled beneath the still
  // pointer.
  EXPECT_EQ(studio.row(1).y(), 60 + 112 + scrolled);

  // Out of the edge zone, between the middles of rows 3 and 4: past two rows.
  pointer.to(230);
  EXPECT_EQ(studio.state().scroller().speed(), 0);
  // The middles of rows 0, 2 and 3 (26, 146, 206) are above 230 and row 4's (266) is not. That
  // puts the row in front of row 4, and slots are counted with the dragged row still in its old
  // place.
  EXPECT_EQ(studio.state().slot(), 4);
  EXPECT_EQ(studio.bar().value(), scrolled);
  const auto placeholder = studio.list->placeholder();
  EXPECT_EQ(placeholder->objectName(), QStringLiteral("layers.list.dropplace"));
  EXPECT_EQ(placeholder->accessibleName(), QStringLiteral("Drop here"));
  ASSERT_TRUE(QTest::qWaitFor([&] {
    return placeholder->isVisible() && placeholder->geometry() == QRect(0, 180, 320, 52) &&
           studio.row(2).y() == 60 && studio.row(3).y() == 120;
  }, 5000)) << "rows 2 and 3 slide up by 60 pt, the placeholder ends at row 3's bottom";
  EXPECT_EQ(studio.row(0).y(), 0);
  EXPECT_EQ(studio.row(4).y(), 240);
  // The auto-scroll's timer stops at its first tick after the speed fell to 0, which a busy
  // machine may give after the slide has ended.
  EXPECT_TRUE(QTest::qWaitFor([&] { return !studio.state().autoScrolling(); }, 5000));
  EXPECT_EQ(studio.bar().value(), scrolled) << "that tick scrolled nothing";
  studio.bar().setValue(110);
  ViewTests::saveGrab(studio.window, "Rows", "reorder-drag-placeholder");
  // The scroll position was changed for the picture alone. It has to be restored before the
  // release, which is sent at the global point worked out for this position and would otherwise
  // land on another list position.
  studio.bar().setValue(scrolled);

  // The layout does not follow the list during the drag.
  studio.area->resize(300, 200);
  EXPECT_EQ(studio.state().frames().at(LayerID("row0")).width(), 320);

  pointer.release();
  EXPECT_EQ(studio.moves, (std::vector<std::pair<std::string, int>>{{"row1", 4}}));
  EXPECT_FALSE(studio.state().dragging());
  EXPECT_FALSE(placeholder->isVisible());
  EXPECT_EQ(studio.row(1).graphicsEffect(), nullptr) << "a drop is shown at once";
  // The studio does not carry out the move it recorded, so the rows return to their old order and
  // settled() can be used after a drop too.
  EXPECT_TRUE(studio.settled());
  EXPECT_EQ(studio.state().frames().at(LayerID("row0")).width(), 300) << "frames follow again";
}

// A sheet open behind the list, counting the Escapes that cancel it.
struct SheetBehind {
  SheetBehind() {
    sheet.resize(200, 100);
    // QDialog rejects itself on Escape, so this counts the Escapes that got through to the sheet.
    QObject::connect(&sheet, &QDialog::rejected, [this] { ++cancelled; });
    sheet.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&sheet));
  }
  void escape() {
    // A rejected dialog hides, so it is shown again before the next key; otherwise a second Escape
    // would not have an open sheet to cancel.
    if (!sheet.isVisible()) sheet.show();
    QTest::keyClick(&sheet, Qt::Key_Escape);
  }

  QDialog sheet;
  int cancelled = 0;
};

TEST(ReorderList, EscapeMidDragSpringsBackAndReachesNothingElse) {
  Studio studio(5, 400);
  SheetBehind behind;
  behind.escape();
  ASSERT_EQ(behind.cancelled, 1) << "without a drag the sheet cancels on Escape";

  {
    Pointer pointer(studio, 0, 26);
    pointer.to(150);
    ASSERT_EQ(studio.state().slot(), 3);
    // The key goes to the sheet's window and not to the list, so the drag can end here only if the
    // list catches Escape ahead of other windows.
    behind.escape();
    EXPECT_EQ(behind.cancelled, 1) << "the sheet behind never sees it";
    EXPECT_FALSE(studio.state().dragging());
    ASSERT_TRUE(QTest::qWaitFor([&] { return studio.settled(); }, 5000)) << "rows spring back";
    EXPECT_FALSE(studio.list->placeholder()->isVisible());
    // The test row does not know of the cancel: its dragging_ is still set, so it goes on sending
    // changed and, at the release, ended. The list has to ignore both until the gesture is over.
    pointer.to(200);
    EXPECT_FALSE(studio.state().dragging()) << "the rest of the gesture is ignored";
    pointer.release();
    EXPECT_TRUE(studio.moves.empty()) << "the release moves nothing";
  }
  {
    Pointer pointer(studio, 0, 26);
    pointer.to(150);
    pointer.release();
    EXPECT_EQ(studio.moves, (std::vector<std::pair<std::string, int>>{{"row0", 3}}))
        << "the next drag works normally";
  }
  behind.escape();
  EXPECT_EQ(behind.cancelled, 2) << "after the drags Escape is the sheet's again";
}

TEST(ReorderList, TakesEscapeBeforeTheWindowsShortcuts) {
  Studio studio(5, 400);
  int shortcuts = 0;
  auto* shortcut = new QShortcut(QKeySequence(Qt::Key_Escape), &studio.window);
  QObject::connect(shortcut, &QShortcut::activated, [&] { ++shortcuts; });
  studio.window.activateWindow();
  // The shortcut belongs to the window and fires only while that window is active, so without this
  // wait the count below could stay 0 for the wrong reason.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&studio.window));
  QTest::keyClick(studio.list, Qt::Key_Escape);
  ASSERT_EQ(shortcuts, 1) << "without a drag the window's shortcut takes Escape";

  Pointer pointer(studio, 0, 26);
  pointer.to(150);
  QTest::keyClick(studio.list, Qt::Key_Escape);
  EXPECT_EQ(shortcuts, 1);
  EXPECT_FALSE(studio.state().dragging());
  pointer.release();
  QTest::keyClick(studio.list, Qt::Key_Escape);
  EXPECT_EQ(shortcuts, 2);
}

TEST(ReorderList, EscapeIsNeverLeftSwallowed) {
  {
    SheetBehind behind;
    // On the heap, so that the list can be destroyed in the middle of a drag while the sheet,
    // declared before it, lives on. The pointer still refers to the studio and is not used after
    // the reset.
    auto studio = std::make_unique<Studio>(5, 400);
    Pointer pointer(*studio, 0, 26);
    pointer.to(150);
    ASSERT_TRUE(studio->state().watchingEscape());
    studio.reset();  // the list leaves in the middle of the drag
    behind.escape();
    EXPECT_EQ(behind.cancelled, 1) << "Escape reaches the sheet once the list is gone";
  }

  SheetBehind behind;
  Studio studio(5, 400);
  Pointer pointer(studio, 0, 26);
  pointer.to(150);
  // A second pick-up, of another row, before the first drag ended.
  studio.list->changed(LayerID("row3"), {160, 206}, {160, 100});
  // This pick-up went straight to the list, without a press on row 3. If each pick-up installed
  // its own Escape filter, the first Escape below would remove one and the second would be
  // swallowed by the other.
  ASSERT_EQ(studio.state().dragging(), LayerID("row3"));
  behind.escape();
  EXPECT_EQ(behind.cancelled, 0) << "one Escape cancels the drag";
  EXPECT_FALSE(studio.state().dragging());
  behind.escape();
  EXPECT_EQ(behind.cancelled, 1) << "and no filter is left to take the next";
  pointer.release();
}

TEST(ReorderList, TheLiftedRowShrinksAboutItsCentreOverAShadow) {
  // Over grey, where a shadow shows.
  QWidget window;
  QPalette grey = window.palette();
  grey.setColor(QPalette::Window, QColor(128, 128, 128));
  window.setPalette(grey);
  window.setAutoFillBackground(true);
  window.resize(300, 140);
  auto* row = new QWidget(&window);
  row->setAutoFillBackground(true);
  QPalette red = row->palette();
  red.setColor(QPalette::Window, QColor(200, 30, 30));
  row->setPalette(red);
  row->setGeometry(50, 40, 200, 52);
  auto* look = new QovVovividir::LiftedRowEffect;
  // At 0.96 the 200-pt width becomes 192, 4 pt less on either side: the face starts at x 54
  // instead of 50, and so x 51 no longer shows its red. The centre stays at (150, 66).
  look->setLook(true, 0.96);
  row->setGraphicsEffect(look);
  const QImage picture =
      QImage(QString::fromStdString(ViewTests::saveGrab(window, "Rows", "reorder-lifted").string()))
          .convertToFormat(QImage::Format_RGB32);
  // Reads picture pixels with window coordinates, which takes one pixel per point. The row covers
  // y 40 to 92, so y 100 is 8 pt below it, y 30 is 10 pt above it and y 135 is 43 pt below it.
  const auto at = [&](int x, int y) { return picture.pixelColor(x, y); };
  EXPECT_EQ(at(150, 66), QColor(200, 30, 30)) << "the row's own face in the middle";
  EXPECT_NE(at(51, 66), QColor(200, 30, 30)) << "its edge drawn 4 pt further in";
  EXPECT_LT(at(150, 100).red(), 118) << "a shadow below the row, outside its widget";
  EXPECT_LT(at(150, 100).red(), at(150, 30).red()) << "deeper below than above it";
  EXPECT_EQ(at(150, 135), QColor(128, 128, 128)) << "fading out";
}

TEST(ReorderEdgeScroller, ScrollsTheEnclosingAreaInsideItsDocument) {
  Studio studio(8, 200);  // a document of 472 pt, 200 shown
  QovVovividir::EdgeScroller& scroller = studio.list->state().scroller();
  // The visible part is given in the list's own coordinates, so its top equals the scroll bar's
  // value.
  EXPECT_EQ(scroller.visible(), QRectF(0, 0, 320, 200));
  const struct {
    const char* name;
    double distance;
    double moved;
    int value;
  } steps[] = {
      {"down", 10, 10, 10},
      {"up, stopped at the start", -20, -10, 0},
      {"at the start", -5, 0, 0},
      {"a quarter point", 0.25, 0, 0},
      {"another", 0.25, 0, 0},
      {"another", 0.25, 0, 0},
      {"the fourth makes a whole point", 0.25, 1, 1},
      {"half a point back moves nothing yet", -0.5, 0, 1},
      {"down, stopped at the end", 1000, 271, 272},
      {"at the end", 14, 0, 272},
  };
  // The steps build on each other and must keep their order. The bar takes whole points, so the
  // scroller carries fractions over: four quarters, which add up exactly in binary, move it by 1.
  // The result is the distance really moved, such as 271 of 1000 when going from 1 to the end at
  // 272.
  for (const auto& step : steps) {
    SCOPED_TRACE(step.name);
    EXPECT_EQ(scroller.scroll(step.distance), step.moved);
    EXPECT_EQ(studio.bar().value(), step.value);
    EXPECT_EQ(scroller.visible(), QRectF(0, step.value, 320, 200));
  }

  // A list without a parent has no enclosing scroll area: there is no visible part and a scroll
  // reports 0 moved.
  ReorderList alone(QStringLiteral("sunday.parts"), 8, {});
  EXPECT_EQ(alone.state().scroller().visible(), std::nullopt) << "no scroll area";
  EXPECT_EQ(alone.state().scroller().scroll(10), 0);
}

}  // namespace
