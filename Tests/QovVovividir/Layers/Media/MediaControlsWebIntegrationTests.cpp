#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLineEdit>
#include <QTest>

#include <string>

#include "QovVovividir/Kit/Controls/QovButton.h"
#include "QovVovividir/Kit/Controls/SwitchToggle.h"
#include "QovVovividir/Layers/Browse/BrowseWindow.h"
#include "QovVovividir/Layers/Media/MediaControlsFixture.h"
#include "QovVovividir/Layers/Media/MiddleCutLines.h"
#include "QovVovividir/Support/Grabs.h"
#include "Studio/Inputs/InputActions.h"

namespace {

using namespace MediaControlsFixtures;
using QovVovividir::BrowseWindow;
using QovVovividir::MiddleCutLines;
using QovVovividir::QovButton;
using QovVovividir::QovButtonStyle;

class MediaControlsWebTests : public MediaControlsTest {
 protected:
  QovButton* device(const char* title) const {
    QWidget* picker = find("layers.selected.web.device");
    if (picker == nullptr) return nullptr;
    for (auto* button : picker->findChildren<QAbstractButton*>())
      if (button->text() == QString::fromLatin1(title)) return dynamic_cast<QovButton*>(button);
    return nullptr;
  }
  QLineEdit* field() const { return find<QLineEdit>("layers.selected.web.address"); }
  // Types the text into the open address field, as the keyboard does, and presses Return.
  void submit(const QString& typed) {
    QLineEdit* entry = field();
    ASSERT_NE(entry, nullptr);
    entry->selectAll();
    QTest::keyClicks(entry, typed);
    QTest::keyClick(entry, Qt::Key_Return);
    QApplication::processEvents();
  }
};

// The hymns page does not run: its history and reload are dead, while the device, the sound
// switch, "Browse…" and "Edit page" work. A bad address keeps the field open with the reason
// and without the hint; a good one closes it. The device and the address are saved and kept
// when the studio is opened again.
TEST_F(MediaControlsWebTests, APageThatDoesNotRunIsStillSetUpHere) {
  openStudio();
  controls(hymns, true);
  EXPECT_FALSE(enabled("layers.selected.web.back"));
  EXPECT_FALSE(enabled("layers.selected.web.forward"));
  EXPECT_FALSE(enabled("layers.selected.web.reload"));
  EXPECT_TRUE(enabled("layers.selected.web.browse"));
  EXPECT_TRUE(enabled("layers.selected.web.sound"));
  EXPECT_TRUE(shows("layers.selected.sound")) << "its own switch and the sound block both show";
  EXPECT_EQ(find("layers.selected.page.address")->accessibleName(),
            QStringLiteral("https://example.org/hymns"));
  EXPECT_FALSE(shows("layers.selected.web.address"));
  ASSERT_NE(device("Computer"), nullptr);
  EXPECT_EQ(device("Computer")->buttonStyle().kind, QovButtonStyle::Kind::primary);

  QovButton* tablet = device("Tablet");
  ASSERT_NE(tablet, nullptr);
  QTest::mouseClick(tablet, Qt::LeftButton, {}, tablet->rect().center());
  EXPECT_EQ(rig->inputs().pageDevice(hymns), InputKit::PageDevice::tablet);
  EXPECT_EQ(tablet->buttonStyle().kind, QovButtonStyle::Kind::primary);
  EXPECT_EQ(device("Computer")->buttonStyle().kind, QovButtonStyle::Kind::secondary);
  EXPECT_EQ(text("layers.selected.said"), "Viewers see the change at the next Take.");

  // Editing starts from the address shown and clears the sentence.
  click("layers.selected.web.edit");
  ASSERT_TRUE(shows("layers.selected.web.address"));
  EXPECT_EQ(field()->text(), QStringLiteral("https://example.org/hymns"));
  EXPECT_FALSE(shows("layers.selected.said"));
  ViewTests::saveGrab(*stage, "Inspector", "web page editing");

  submit(QStringLiteral("not an address"));
  EXPECT_TRUE(shows("layers.selected.web.address"));
  EXPECT_EQ(field()->text(), QStringLiteral("not an address"));
  EXPECT_EQ(text("layers.selected.said"), Studio::InputActions::badAddressSentence);
  redraw();
  EXPECT_TRUE(shows("layers.selected.web.address")) << "a re-read closed the field";

  submit(QStringLiteral("www.example.org/psalms"));
  EXPECT_FALSE(shows("layers.selected.web.address"));
  EXPECT_EQ(text("layers.selected.said"), "Viewers see the change at the next Take.");
  const std::string saved = rig->inputs().address(hymns).value_or("");
  EXPECT_NE(saved.find("example.org/psalms"), std::string::npos) << saved;

  reopen();
  controls(hymns, false);
  EXPECT_EQ(rig->inputs().pageDevice(hymns), InputKit::PageDevice::tablet);
  EXPECT_EQ(rig->inputs().address(hymns), saved);
  EXPECT_EQ(find("layers.selected.page.address")->accessibleName(), QString::fromStdString(saved));
}

// The sound switch changes what the sound block shows, and a 10 kB address is cut in its middle
// to two lines, its start and end readable.
TEST_F(MediaControlsWebTests, SoundAndALongAddress) {
  openStudio();
  controls(hymns, false);
  click("layers.selected.web.sound");
  EXPECT_FALSE(rig->inputs().soundOn(hymns));
  EXPECT_FALSE(shows("layers.selected.said")) << "the sound switch says nothing";

  click("layers.selected.web.edit");
  const QString longest = QStringLiteral("https://example.org/") + QString(10'000, QChar('a')) +
                          QStringLiteral("/end");
  QLineEdit* entry = field();
  ASSERT_NE(entry, nullptr);
  entry->setText(longest);
  QTest::keyClick(entry, Qt::Key_Return);
  redraw();
  EXPECT_EQ(text("layers.selected.said"), "Viewers see the change at the next Take.");
  const auto* line = find<MiddleCutLines>("layers.selected.page.address");
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->text(), longest);
  const QString drawn = line->drawnText();
  EXPECT_TRUE(drawn.startsWith(QStringLiteral("https://example.org/aaa"))) << drawn.toStdString();
  EXPECT_TRUE(drawn.endsWith(QStringLiteral("aaa/end"))) << drawn.toStdString();
  EXPECT_TRUE(drawn.contains(QChar(0x2026)));
  EXPECT_LE(line->height(), 2 * QFontMetrics(line->font()).lineSpacing());
}

// "Browse…" opens the one browse window on the page, for the live list's selected layer, and
// says on air that viewers see what is done there.
TEST_F(MediaControlsWebTests, BrowseOpensTheBrowseWindowForTheSelectedLayer) {
  openStudio();
  onAir("hymns");
  rig->layers().showList(true);
  rig->layers().select(StreamBase::LayerID("hymns-page"));
  controls(hymns, false);
  EXPECT_EQ(find("layers.selected.web.browse")->toolTip(),
            QStringLiteral("On air: viewers see what you do in the page"));
  click("layers.selected.web.browse");
  BrowseWindow* browse = BrowseWindow::shown();
  ASSERT_NE(browse, nullptr);
  EXPECT_EQ(browse->source(), hymns);
  EXPECT_EQ(browse->layer(), StreamBase::LayerID("hymns-page"));
  browse->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace
