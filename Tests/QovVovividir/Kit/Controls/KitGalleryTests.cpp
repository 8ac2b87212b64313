// Every control of the interface kit on one window, in its states side by side, saved as
// grabs/Kit/gallery.png for a person to look over the whole kit at once; each control's own
// tests check its states one by one.
#include <gtest/gtest.h>

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <memory>

#include "Platform/Dispatch/ManualMainQueue.h"
#include "QovVovividir/Kit/Controls/HoldToEndButton.h"
#include "QovVovividir/Kit/Controls/IconButton.h"
#include "QovVovividir/Kit/Controls/QovButton.h"
#include "QovVovividir/Kit/Fields/SearchField.h"
#include "QovVovividir/Kit/Layout/PaneDivider.h"
#include "QovVovividir/Kit/Layout/Sidebar.h"
#include "QovVovividir/Kit/Look/QovFieldStyle.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Marks/Badge.h"
#include "QovVovividir/Kit/Marks/KeyCap.h"
#include "QovVovividir/Kit/Marks/StatusDot.h"
#include "QovVovividir/Kit/Rows/EyeButton.h"
#include "QovVovividir/Kit/Rows/LockButton.h"
#include "QovVovividir/Kit/Rows/SoundButton.h"
#include "QovVovividir/Kit/Text/PanelHeader.h"
#include "QovVovividir/Kit/Text/SectionTitle.h"
#include "QovVovividir/Layers/Inspector/SpotPicker.h"
#include "QovVovividir/Support/Grabs.h"

namespace {

using namespace QovVovividir;
using Kind = QovButtonStyle::Kind;

// A labelled row of the gallery.
QWidget* row(QGridLayout& grid, const char* title) {
  auto* label = new QLabel(title);
  // Keeps QLabel from guessing whether a title is rich text.
  label->setTextFormat(Qt::PlainText);
  label->setFont(Theme::label());
  QPalette colours = label->palette();
  colours.setColor(QPalette::WindowText, Theme::secondaryText());
  label->setPalette(colours);
  // Made without a parent; adding it to the grid hands it to the widget the grid is laid out on,
  // which then deletes it.
  auto* holder = new QWidget;
  auto* line = new QHBoxLayout(holder);
  line->setContentsMargins(0, 0, 0, 0);
  line->setSpacing(12);
  // An empty QGridLayout already reports one row, so the first title lands in row 1 and row 0
  // stays empty. Each call then takes the row after the last.
  const int at = grid.rowCount();
  grid.addWidget(label, at, 0, Qt::AlignLeft | Qt::AlignVCenter);
  grid.addWidget(holder, at, 1, Qt::AlignLeft | Qt::AlignVCenter);
  return holder;
}

// Needs a holder that came from row, since that is where its layout is set. The holder becomes the
// control's parent and owns it.
void put(QWidget* holder, QWidget* control) { holder->layout()->addWidget(control); }

TEST(KitGallery, EveryControlInItsStatesOnOneWindow) {
  // Declared before the window so that it outlives the hold button that is constructed with it.
  Platform::ManualMainQueue main;
  QWidget window;
  window.setAutoFillBackground(true);
  QPalette colours = window.palette();
  colours.setColor(QPalette::Window, Theme::canvas());
  window.setPalette(colours);
  auto* outer = new QHBoxLayout(&window);
  outer->setContentsMargins(0, 0, 0, 0);
  // Counts the pages the sidebar reports; it must still be 0 at the end, as building and showing
  // the window chooses nothing.
  int chosen = 0;
  outer->addWidget(new Sidebar(
      "Prepare",
      {{"thisSunday", "calendar", "This Sunday"},
       {"sound", "speaker.wave.2.fill", "Sound"},
       {"library", "photo", "A library page whose title is far too long to fit"}},
      std::string("sound"), "gallery.sidebar", [&](const SidebarPage&) { ++chosen; },
      Theme::panel()));
  auto* body = new QWidget;
  auto* grid = new QGridLayout(body);
  grid->setContentsMargins(24, 24, 24, 24);
  grid->setHorizontalSpacing(24);
  grid->setVerticalSpacing(16);
  // The stretch of 1 gives the body the width that the sidebar does not take.
  outer->addWidget(body, 1);

  // One row for each kind, with the same three buttons: 32 high, 32 high and disabled, and 44
  // high.
  for (const Kind kind : {Kind::primary, Kind::secondary, Kind::live}) {
    QWidget* buttons = row(*grid, kind == Kind::primary     ? "Primary"
                                  : kind == Kind::secondary ? "Secondary"
                                                            : "Live");
    put(buttons, new QovButton("Go live", {kind, 32, false}));
    auto* disabled = new QovButton("Disabled", {kind, 32, false});
    disabled->setEnabled(false);
    put(buttons, disabled);
    put(buttons, new QovButton("Tall", {kind, 44, false}));
  }
  QWidget* small = row(*grid, "Small");
  put(small, new IconButton("magnifyingglass", "Search", Theme::text(), [] {}));
  put(small, new Badge("LIVE", Theme::red(), Theme::onRed()));
  put(small, new Badge("NEXT", Theme::amber(), Theme::onAmber()));
  put(small, new KeyCap("A"));
  put(small, new KeyCap("Space"));
  put(small, new StatusDot(Theme::green()));
  put(small, new StatusDot(Theme::amber()));
  QWidget* toggles = row(*grid, "Toggles");
  // Each toggle stands here twice with opposite flags, so both of its looks can be compared.
  put(toggles, new EyeButton(true, [] {}));
  put(toggles, new EyeButton(false, [] {}));
  put(toggles, new LockButton(true, [] {}));
  put(toggles, new LockButton(false, [] {}));
  put(toggles, new SoundButton(true, true, [] {}));
  put(toggles, new SoundButton(false, false, [] {}));
  QWidget* fields = row(*grid, "Fields");
  put(fields, new QovField("Name", "gallery.name"));
  put(fields, new QovField("Stream key", "gallery.key", QLineEdit::Password, {true}));
  auto* disabledField = new QovField("Disabled", "gallery.disabled");
  disabledField->setEnabled(false);
  put(fields, disabledField);
  // Kept in a variable because its text is set after the window is shown.
  auto* search = new SearchField("Search backgrounds", "gallery.search");
  put(fields, search);
  QWidget* headers = row(*grid, "Headers");
  put(headers, new PanelHeader("Layers", PanelHeader::Detail{"Sunday service", "gallery.detail"}));
  put(headers, new SectionTitle("Selected layer", QString("Locked")));
  QWidget* placing = row(*grid, "Placing");
  put(placing, new SpotPicker(SceneCore::Spot::centre, "gallery.spot", [](SceneCore::Spot) {}));
  // The divider reads and writes this width through the two functions it is given, starting at 320
  // within the range 280 to 520.
  double width = 320;
  auto* divider =
      new PaneDivider(true, "Properties", {[&] { return width; }, [&](double to) { width = to; }},
                      {280, 520}, 320, -1, [] {});
  divider->setFixedHeight(96);
  put(placing, divider);
  QWidget* ending = row(*grid, "Ending");
  // The queue is never advanced, so the button shows its resting look.
  auto* hold = new HoldToEndButton(main, [] {});
  put(ending, hold);
  // rowCount is one past the last row in use. Giving that empty row the stretch sends spare height
  // to the bottom, where it would otherwise be shared out between the rows.
  grid->setRowStretch(grid->rowCount(), 1);

  window.resize(1280, 900);
  window.show();
  // Fatal, because a grab of a window that never came up would say nothing about the controls.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  // A search with text shows its clear button; the first field has the keyboard.
  search->findChild<QLineEdit*>()->setText("Easter");
  // Lets the layout and paint work caused by the new text happen before the picture is taken.
  QApplication::processEvents();
  ViewTests::saveGrab(window, "Kit", "gallery");

  // Every control found its place on the window: none is left without room.
  for (QWidget* control : body->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    EXPECT_GT(control->width(), 0) << control->metaObject()->className();
  }
  // Looked up by object name from the window, since it sits inside the search field.
  EXPECT_NE(window.findChild<QWidget*>("gallery.search.clear"), nullptr);
  EXPECT_EQ(chosen, 0);
}

}  // namespace
