/*
 * Clicks collapsible inspector sections with a real mouse event and checks that three things
 * agree: what isOpen() says, whether the content is visible, and the Boolean kept under one key of
 * a file-backed defaults store. Sections built on the same store and key share one open state, so
 * a click on either moves both. The fixture's helper also shows the window and runs the pending
 * events, because visibility and click positions mean little before the layout has run.
 */
#include "QovVovividir/Layers/Inspector/CollapsibleSection.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

#include "QovVovividir/Layers/Inspector/SectionHeader.h"
#include "SetupStore/Defaults.h"
#include "Support/TemporaryFolder.h"

namespace {

using QovVovividir::CollapsibleSection;
using Value = SetupStore::Defaults::Value;

constexpr const char* key = "layerProperties.order";

// Sections over the user's defaults in a folder of the test's own, in a shown window.
class CollapsibleSectionTest : public ::testing::Test {
 protected:
  CollapsibleSection* add(SetupStore::Defaults& store, const QString& title = "ORDER",
                          bool standard = true) {
    auto content = std::make_unique<QLabel>("content");
    auto* section = new CollapsibleSection(store, title, key, standard, std::move(content));
    // The layout is installed on the window, so adding the section makes the window its owner. A
    // test deletes one only to be rid of it early.
    column->addWidget(section);
    window.show();
    QApplication::processEvents();
    return section;
  }

  static QString accessible(QWidget& widget, QAccessible::Text text) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(&widget);
    return face != nullptr ? face->text(text) : QString();
  }

  TestSupport::TemporaryFolder folder;
  SetupStore::Defaults defaults{folder / "defaults.json"};
  QWidget window;
  QVBoxLayout* column = new QVBoxLayout(&window);
};

TEST_F(CollapsibleSectionTest, AClickOnTheHeaderClosesEverySectionOfTheKeyAndStoresIt) {
  CollapsibleSection* first = add(defaults);
  CollapsibleSection* second = add(defaults);
  EXPECT_TRUE(first->isOpen());
  EXPECT_TRUE(second->content()->isVisible());

  // At the far end of the row: the whole row is the button.
  QWidget* header = first->header();
  QTest::mouseClick(header, Qt::LeftButton, {}, QPoint(header->width() - 3, header->height() / 2));
  EXPECT_FALSE(first->isOpen());
  EXPECT_FALSE(first->content()->isVisible());
  EXPECT_FALSE(second->content()->isVisible()) << "the other section follows at once";
  // Closing stores an explicit false; it does not remove the key, which would read as an empty
  // optional.
  EXPECT_EQ(defaults.value(key), std::optional<Value>(false));
  EXPECT_EQ(accessible(*second->header(), QAccessible::Value), "Closed");

  QTest::mouseClick(second->header(), Qt::LeftButton);
  EXPECT_TRUE(first->content()->isVisible());
  EXPECT_EQ(defaults.value(key), std::optional<Value>(true));
}

TEST_F(CollapsibleSectionTest, TheNextLaunchOpensAsLeft) {
  QTest::mouseClick(add(defaults)->header(), Qt::LeftButton);
  // The old section goes first and a second store reads the same file, so the closed state has to
  // come from disk.
  delete column->itemAt(0)->widget();
  SetupStore::Defaults relaunched(folder / "defaults.json");
  EXPECT_FALSE(add(relaunched)->isOpen());
}

TEST_F(CollapsibleSectionTest, AStoredValueOfAnotherTypeReadsAsTheDefault) {
  // Both values would mean closed if they were converted. The section staying open shows that only
  // a stored Boolean counts.
  for (const Value& stored : {Value(std::string("false")), Value(std::int64_t{0})}) {
    ASSERT_TRUE(defaults.set(key, stored));
    CollapsibleSection* section = add(defaults);
    EXPECT_TRUE(section->isOpen());
    delete section;
  }
  // The integer 0 from the loop's last turn is still stored, so this section falls back too, here
  // to false.
  EXPECT_FALSE(add(defaults, "ORDER", false)->isOpen()) << "a section whose default is closed";
}

TEST_F(CollapsibleSectionTest, TheHeaderIsNamedAfterTheTitleAndADisabledOneIgnoresClicks) {
  CollapsibleSection* section = add(defaults, "PLACE ON NEXT");
  EXPECT_EQ(section->objectName(), "layers.selected.section.place.on.next");
  EXPECT_EQ(accessible(*section->header(), QAccessible::Name), "PLACE ON NEXT");
  EXPECT_EQ(accessible(*section->header(), QAccessible::Value), "Open");

  section->setEnabled(false);
  QTest::mouseClick(section->header(), Qt::LeftButton);
  EXPECT_TRUE(section->isOpen());
  // An absent key shows two things: the ignored click wrote nothing, and neither did building the
  // section with its default.
  EXPECT_FALSE(defaults.value(key).has_value());
}

}  // namespace
