// The pane layout under the dividers that change it, wired as the live window wires its column
// edges: each step of a drag reaches the layout's observers at once, the settings are written
// when the drag ends or the divider is reset, and the next window reads the size back.
#include <gtest/gtest.h>

#include <QTest>
#include <QWidget>

#include <memory>
#include <optional>
#include <variant>

#include "QovVovividir/Kit/Layout/PaneDivider.h"
#include "QovVovividir/Kit/Look/DarkScheme.h"
#include "QovVovividir/Live/Window/PaneLayout.h"
#include "QovVovividir/Support/Grabs.h"
#include "SetupStore/Defaults.h"
#include "Support/TemporaryFolder.h"

namespace {

using QovVovividir::PaneDivider;
using QovVovividir::PaneLayout;

enum class Edge { order, right };

// A window as wide as the live window with one column edge standing in it over the layout.
struct ColumnEdge {
  ColumnEdge(SetupStore::Defaults& defaults, Edge which, int windowWidth)
      : layout(defaults), edge(which), width(windowWidth) {
    const bool compact = width < 1360;
    const bool order = edge == Edge::order;
    window.setPalette(QovVovividir::darkPalette());
    window.resize(width, 600);
    divider = new PaneDivider(
        true, order ? QStringLiteral("Order of service") : QStringLiteral("Right column"),
        {[this] { return shown(); },
         [this, order](double size) { (order ? layout.order : layout.right).set(size); }},
        order ? PaneDivider::Range{PaneLayout::orderBounds.lower, PaneLayout::orderBounds.upper}
              : PaneDivider::Range{PaneLayout::rightBounds.lower, PaneLayout::rightBounds.upper},
        order ? PaneLayout::standardOrder(compact) : PaneLayout::standardRight(compact),
        order ? 1 : -1, [this] { layout.save(); }, &window);
    divider->setGeometry(width / 2, 0, PaneDivider::thickness, 600);
    window.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
  }

  double shown() const {
    const PaneLayout::Columns columns = layout.columns(width, width < 1360);
    return edge == Edge::order ? columns.order : columns.right;
  }

  PaneLayout layout;
  const Edge edge;
  const int width;
  QWidget window;
  PaneDivider* divider = nullptr;
};

TEST(PaneLayoutDivider, ADraggedOrResetColumnComesBackInTheNextWindow) {
  struct Case {
    const char* name;
    Edge edge;
    int width;
    std::optional<int> travel;  // none: a double-click, else a drag in two equal steps
    double expected;
    int told;                    // changes the layout's observers hear of during the drag
    const char* grab = nullptr;  // the state's picture while the drag holds
  };
  const Case cases[] = {
      {"the right column, dragged 60 to the left", Edge::right, 1440, -60, 380, 2,
       "pane-right-column-dragged"},
      {"the right column, dragged far to the right", Edge::right, 1440, 400, 260, 1},
      {"the order column, dragged 50 to the right", Edge::order, 1440, 50, 270, 2},
      {"the right column reset in a compact window", Edge::right, 1300, std::nullopt, 284, 0},
      {"the order column reset", Edge::order, 1440, std::nullopt, 220, 0},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.name);
    TestSupport::TemporaryFolder folder;
    auto defaults = std::make_unique<SetupStore::Defaults>(folder / "defaults.json");
    {
      ColumnEdge host(*defaults, each.edge, each.width);
      Platform::Observable<std::optional<double>>& size =
          each.edge == Edge::order ? host.layout.order : host.layout.right;
      int told = 0;
      const Platform::Observation watching = size.observe([&](const auto&) { ++told; });
      const QPoint from = host.divider->rect().center();
      if (each.travel) {
        QTest::mousePress(host.divider, Qt::LeftButton, {}, from);
        QTest::mouseMove(host.divider, from + QPoint(*each.travel / 2, 0));
        QTest::mouseMove(host.divider, from + QPoint(*each.travel, 0));
        EXPECT_EQ(told, each.told) << "each step that changes the size is told at once";
        EXPECT_EQ(defaults->value(PaneLayout::key), std::nullopt) << "saved at the end only";
        if (each.grab) ViewTests::saveGrab(host.window, "LiveWindow", each.grab);
        QTest::mouseRelease(host.divider, Qt::LeftButton, {}, from + QPoint(*each.travel, 0));
      } else {
        QTest::mouseDClick(host.divider, Qt::LeftButton, {}, from);
      }
      EXPECT_EQ(size.get(), each.expected);
      EXPECT_NE(defaults->value(PaneLayout::key), std::nullopt);
    }

    defaults = std::make_unique<SetupStore::Defaults>(folder / "defaults.json");
    const ColumnEdge next(*defaults, each.edge, each.width);
    EXPECT_EQ(next.shown(), each.expected);
    const std::optional<double> other =
        each.edge == Edge::order ? next.layout.right.get() : next.layout.order.get();
    EXPECT_EQ(other, std::nullopt) << "the other column was never chosen";
  }
}

}  // namespace
