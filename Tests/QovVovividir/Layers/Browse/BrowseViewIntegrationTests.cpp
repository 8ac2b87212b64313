/*
 * Drives the browse window through its own widgets, found by object name with part(), over a page
 * whose behaviour the tests script. A test first opens the rig with openScripted() or openAt(),
 * then opens the window with browseAndSettle(), which waits until the page has a host. Changes
 * made afterwards to the scripted page or the rig reach the window at its next timer step, so
 * tests call tick() or runFor() before they read labels again. Crops and chosen parts are
 * fractions of the page, from 0 to 1.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QTest>

#include <cstdlib>
#include <optional>
#include <string>

#include "QovVovividir/Kit/Text/OneLineText.h"
#include "QovVovividir/Kit/Controls/QovButton.h"
#include "QovVovividir/Kit/Text/SectionTitle.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Layers/Browse/PartChooser.h"
#include "QovVovividir/Support/Grabs.h"
#include "QovVovividir/Layers/Browse/BrowseFixture.h"
#include "StreamBase/Crop.h"
#include "Studio/Inputs/InputActions.h"

namespace {

using BrowseFixtures::LayerID;
using BrowseFixtures::notices;
using QovVovividir::BrowseWindow;
using QovVovividir::QovButton;
using QovVovividir::QovButtonStyle;
namespace Theme = QovVovividir::Theme;

const StreamBase::SourceID giving("giving");

// The browse window over a scripted page: what the window shows and does, not the browser.
class BrowseViewTest : public BrowseFixtures::BrowseTest {
 protected:
  // Besides the page at the given address, the rig gets a second one, giving, so that a test can
  // turn the window from one source to another.
  void openScripted() {
    using InputActionsFixtures::record;
    using InputActionsFixtures::withUrl;
    openAt("https://notices.example.org/", Page::scripted,
           {withUrl(record("giving", "Giving", RigFixtures::Kind::webPage),
                    "https://give.example.org/")});
  }
  // Passing no layer browses the page on its own. The wait matters because host() is null until
  // the page runs, and the tests read its size or give it focus.
  void browseAndSettle(const std::optional<LayerID>& layer) {
    BrowseWindow::open(*rig, notices, layer);
    ASSERT_TRUE(runFor(10, [&] { return host() != nullptr; })) << "the page runs";
  }
  // A tick of the window's timer, and Qt's layout after it.
  void tick() {
    // One whole period makes the timer due without waiting for it in real time. Layout requests
    // are posted events, so sizes and visibility would be stale without processEvents().
    main.advance(QovVovividir::BrowseView::everySeconds);
    QApplication::processEvents();
  }
  // Qt reports a widget as visible only if its ancestors are shown too, so this also needs the
  // window itself to be open.
  bool visible(const char* id) { return part(id).isVisible(); }
  QovVovividir::OneLineText* stateLine() {
    // Null when no widget has the id, and also when one has it but is not a OneLineText.
    return dynamic_cast<QovVovividir::OneLineText*>(
        part("browse.title").findChild<QWidget*>(QovVovividir::SectionTitle::stateId));
  }
  // Empty both when there is no state line and when its text is blank, so a test that reads the
  // line itself checks stateLine() for null first.
  QString stateWord() {
    QovVovividir::OneLineText* word = stateLine();
    return word != nullptr ? word->text() : QString();
  }
};

TEST_F(BrowseViewTest, ReopeningWhatItShowsKeepsTheTypedTextTheSentenceAndTheChooser) {
  openScripted();
  const LayerID layer = addLayer();
  browseAndSettle(layer);
  // Return submits this text, which is refused with a sentence in browse.said. The address typed
  // next is left unsubmitted, so it exists only in the field.
  address().setText("not an address at all");
  QTest::keyClick(&address(), Qt::Key_Return);
  EXPECT_EQ(part<QLabel>("browse.said").text().toStdString(),
            Studio::InputActions::badAddressSentence);
  address().setText("www.example.org/half");
  QTest::mouseClick(&part<QovButton>("browse.choose"), Qt::LeftButton);
  ASSERT_TRUE(visible("browse.choose.note"));
  ViewTests::saveGrab(browse(), "Browse", "said");

  BrowseWindow::open(*rig, notices, layer);
  // The tick gives the timer a chance to write the page's own address over the typed one, which
  // must not happen here.
  tick();
  EXPECT_EQ(address().text(), "www.example.org/half");
  EXPECT_TRUE(visible("browse.said"));
  EXPECT_TRUE(visible("browse.choose.note"));

  // Anything else starts afresh, with the other page's address.
  BrowseWindow::open(*rig, giving, std::nullopt);
  ASSERT_TRUE(runFor(10, [&] { return host() != nullptr; }));
  EXPECT_EQ(address().text(), "https://example.org/live") << "the scripted page's address";
  EXPECT_FALSE(visible("browse.said"));
  EXPECT_EQ(browse().windowTitle(), "Browse Giving");
}

TEST_F(BrowseViewTest, WithoutALayerThereIsNoChooserAndTheWholePageShows) {
  openScripted();
  browseAndSettle(std::nullopt);
  EXPECT_EQ(browse().findChild<QWidget*>("browse.choose"), nullptr);
  EXPECT_EQ(browse().findChild<QWidget*>("browse.whole"), nullptr);
  EXPECT_EQ(view().part(), QRectF(0, 0, 1, 1));
  EXPECT_EQ(scripted->browsedAt, (Platform::Rect{0, 0, 1, 1})) << "the host asks for the part";
}

TEST_F(BrowseViewTest, ALayerShowingTheTopHalfShowsThatHalfAndTheChooserTheWholePage) {
  openScripted();
  const LayerID layer = addLayer();
  // The last number is the share cut from the bottom: 1 - 0.5 leaves a height of 0.5 starting at
  // the top, the part expected below as (0, 0, 1, 0.5).
  rig->layers().showPart(StreamBase::Crop(0, 0, 0, 0.5), layer);
  main.runUntilIdle();
  browseAndSettle(layer);
  EXPECT_EQ(view().part(), QRectF(0, 0, 1, 0.5));
  const QSize shown = host()->size();
  // 1280 / 360 is 32 / 9, about 3.556. The tolerance allows for whole-point sizes: a host 1160
  // wide would be 326 high, not 326.25, which gives 3.558.
  EXPECT_NEAR(double(shown.width()) / shown.height(), 32.0 / 9.0, 0.02)
      << shown.width() << " × " << shown.height() << ": 1280 × 360 of the page";
  EXPECT_TRUE(part<QovButton>("browse.whole").isEnabled());

  QTest::mouseClick(&part<QovButton>("browse.choose"), Qt::LeftButton);
  EXPECT_EQ(view().part(), QRectF(0, 0, 1, 1)) << "choosing frames the whole page";
  EXPECT_EQ(part<QovButton>("browse.choose").buttonStyle().kind, QovButtonStyle::Kind::primary);
  EXPECT_TRUE(part<QovButton>("browse.choose").isChecked());
  EXPECT_NEAR(double(host()->width()) / host()->height(), 16.0 / 9.0, 0.02);
  QovVovividir::PartChooser* chooser = view().chooser();
  ASSERT_NE(chooser, nullptr);
  EXPECT_EQ(chooser->geometry(), host()->geometry()) << "laid over the whole page";
  EXPECT_EQ(chooser->area(), QRectF(0, 0, 1, 0.5)) << "the handles round the layer's crop";
  ViewTests::saveGrab(browse(), "Browse", "choosing");

  // The bottom edge's handle dragged down to three quarters of the page.
  const QPoint edge(chooser->width() / 2, chooser->height() / 2);
  // The layer's area ends at half the height, so the press lands on the bottom handle. Released at
  // three quarters, the area is 0.75 high and the bottom crop becomes 1 - 0.75 = 0.25, give or
  // take the rounding to whole points.
  const QPoint lower(chooser->width() / 2, chooser->height() * 3 / 4);
  QTest::mousePress(chooser, Qt::LeftButton, Qt::NoModifier, edge);
  // A move changes no button, hence NoButton, but lists the left one as held, which marks it as
  // part of a drag rather than a hover.
  QMouseEvent moved(QEvent::MouseMove, QPointF(lower), chooser->mapToGlobal(QPointF(lower)),
                    Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(chooser, &moved);
  EXPECT_NEAR(rig->layers().crop(layer)->bottom, 0.5, 1e-9) << "nothing chosen before the release";
  QTest::mouseRelease(chooser, Qt::LeftButton, Qt::NoModifier, lower);
  ASSERT_TRUE(rig->layers().crop(layer).has_value());
  EXPECT_NEAR(rig->layers().crop(layer)->bottom, 0.25, 0.01) << "the layer's crop follows";

  QTest::mouseClick(&part<QovButton>("browse.choose"), Qt::LeftButton);
  QTest::mouseClick(&part<QovButton>("browse.whole"), Qt::LeftButton);
  // The whole page is stored as no crop at all, not as a crop of four zeros. With nothing left to
  // undo, browse.whole is then disabled.
  EXPECT_EQ(rig->layers().crop(layer), std::nullopt) << "the whole page again";
  EXPECT_FALSE(part<QovButton>("browse.whole").isEnabled());
  EXPECT_EQ(view().part(), QRectF(0, 0, 1, 1));
}

TEST_F(BrowseViewTest, TypingWhileThePageMovesKeepsTheTypedTextUntilTheFieldIsLeft) {
  openScripted();
  browseAndSettle(std::nullopt);
  EXPECT_EQ(address().text(), "https://example.org/live");
  address().setFocus();
  // End puts the cursor behind the existing address, so the typed text is appended to it whatever
  // focusing did to the cursor or selection.
  QTest::keyClick(&address(), Qt::Key_End);
  QTest::keyClicks(&address(), "/more");
  scripted->shownAddress = "https://example.org/moved";
  tick();
  EXPECT_EQ(address().text(), "https://example.org/live/more");

  // Moving the focus to the page is what leaves the field. The unsubmitted "/more" is then given
  // up for the address the page reports.
  host()->setFocus();
  tick();
  EXPECT_EQ(address().text(), "https://example.org/moved") << "left, it follows the page again";
}

TEST_F(BrowseViewTest, AVeryLongAddressWithControlCharactersKeepsTheWindowItsSize) {
  openScripted();
  browseAndSettle(std::nullopt);
  // That is 102,400 letters followed by three control characters, a line break among them. Neither
  // the length nor the break may widen the field or the window.
  scripted->shownAddress = "https://example.org/" + std::string(100 * 1024, 'a') + "\x01\n\t";
  tick();
  EXPECT_TRUE(address().text().startsWith("https://example.org/aaaa")) << "its start shown";
  EXPECT_EQ(browse().size(), QSize(1180, 800));
  EXPECT_LE(part("browse.address").width(), browse().width());
}

TEST_F(BrowseViewTest, APageThatNeverStartsReadsStartingWithItsControlsOff) {
  openAt("https://notices.example.org/", Page::neverStarts);
  // Opened directly, because browseAndSettle() would wait for a host that this page never gets.
  // The layer is needed too: without one, browse.choose does not exist and could not be checked in
  // the loop.
  BrowseWindow::open(*rig, notices, addLayer());
  tick();
  EXPECT_EQ(host(), nullptr);
  EXPECT_TRUE(visible("browse.starting"));
  EXPECT_EQ(part<QLabel>("browse.starting").text(), "Starting the page\u2026");
  for (const char* off : {"browse.reload", "browse.choose", "browse.hear", "browse.back",
                          "browse.forward"}) {
    EXPECT_FALSE(part(off).isEnabled()) << off;
  }
  EXPECT_FALSE(address().isEnabled());
  EXPECT_TRUE(stateWord().isEmpty()) << "neither on air nor in Next";
  ViewTests::saveGrab(browse(), "Browse", "not running");
}

TEST_F(BrowseViewTest, OnAirWarnsThatViewersSeeWhatIsDoneAndInNextSaysSo) {
  openScripted();
  const LayerID layer = addLayer();
  browseAndSettle(layer);
  EXPECT_EQ(stateWord(), "IN NEXT");
  ViewTests::saveGrab(browse(), "Browse", "Next");

  rig->switcher().cut();
  // The cut takes effect on air some time later, and the window learns of it at its timer, so both
  // the wait and the tick come before the state is read.
  ASSERT_TRUE(runFor(10, [&] { return rig->inputs().isOnAir(notices); }));
  tick();
  EXPECT_EQ(stateWord(), "ON AIR NOW: VIEWERS SEE WHAT YOU DO HERE");
  QovVovividir::OneLineText* word = stateLine();
  ASSERT_NE(word, nullptr);
  const QImage drawn = word->grab().toImage();
  bool amber = false;
  for (int y = 0; y < drawn.height() && !amber; ++y) {
    for (int x = 0; x < drawn.width() && !amber; ++x) {
      const QColor seen = drawn.pixelColor(x, y);
      // Smoothed text edges blend with the background, so each channel may differ from the theme's
      // colour by up to 11. One such pixel is enough and ends both loops.
      amber = std::abs(seen.red() - Theme::amber().red()) < 12 &&
              std::abs(seen.green() - Theme::amber().green()) < 12 &&
              std::abs(seen.blue() - Theme::amber().blue()) < 12;
    }
  }
  EXPECT_TRUE(amber) << "the warning look";
  ViewTests::saveGrab(browse(), "Browse", "on air");
}

TEST_F(BrowseViewTest, TheSoundLinkSelectsTheLayerAndBringsTheMainWindowForward) {
  openScripted();
  const LayerID layer = addLayer();
  rig->inputs().setSound(notices, true);
  // Clearing the selection first makes the later check meaningful: the layer can then be selected
  // only through the link.
  rig->layers().select(std::nullopt);
  browseAndSettle(layer);
  EXPECT_EQ(part<QLabel>("browse.viewers").text(), "Viewers hear this page when it's on air.");
  EXPECT_FALSE(visible("browse.viewers.properties"));

  rig->inputs().setSound(notices, false);
  tick();
  EXPECT_EQ(part<QLabel>("browse.viewers").text(), "Viewers don't hear this page.");
  ASSERT_TRUE(visible("browse.viewers.properties"));
  browse().activateWindow();
  // The browse window has to be the active one before the click, or the final wait could succeed
  // without the link having raised anything.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&browse()));
  auto& link = part<QAbstractButton>("browse.viewers.properties");
  QTest::mouseClick(&link, Qt::LeftButton, Qt::NoModifier, QPoint(4, link.height() / 2));
  EXPECT_EQ(rig->layers().selected(), layer);
  EXPECT_TRUE(QTest::qWaitForWindowActive(&window)) << "the main window, not the browse window";
}

TEST_F(BrowseViewTest, ThePagesNoticeAndStateShowUnderTheTitle) {
  openScripted();
  browseAndSettle(std::nullopt);
  scripted->shownNotice = "The page asks for a password.";
  // The notice appears at a later timer step, so up to two seconds are allowed for it before its
  // text is compared.
  runFor(2, [&] { return part<QLabel>("browse.notice").isVisible(); });
  EXPECT_EQ(part<QLabel>("browse.notice").text(), "The page asks for a password.");
  ViewTests::saveGrab(browse(), "Browse", "notice");
}

}  // namespace
