#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <cairo/cairo.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "BrevaneLibrary/LibraryServer.h"
#include "CountdownDesigns/Fixtures.h"
#include "QovVovividir/Library/Cards/CountdownCatalogueJson.h"
#include "QovVovividir/Kit/Marks/ActivitySpinner.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Prepare/Scenes/ScenesFixture.h"
#include "QovVovividir/Support/Grabs.h"
#include "QovVovividir/Layers/Countdowns/CountdownLookBox.h"
#include "QovVovividir/Layers/Countdowns/CountdownLookCard.h"
#include "QovVovividir/Layers/Countdowns/CountdownPicker.h"
#include "SceneCore/ShowBuilders.h"
#include "Studio/Library/CountdownShelf.h"
#include "Support/HeldWork.h"

namespace {

namespace fs = std::filesystem;
using QovVovividir::CountdownLookCard;
using QovVovividir::CountdownPicker;
using Design = std::optional<std::string>;

using CountdownCatalogueJson::catalogue;
using CountdownCatalogueJson::design;
const std::string& catalogueAddress = CountdownCatalogueJson::address;
const std::vector<std::string> dawnAndDusk = {design("dawn", "Dawn"),
                                              design("dusk", "Dusk", "on-background")};

// A part showing a countdown through a layer of its own, its countdown of that design; with no
// values, the layer has no countdown yet.
SceneCore::Scene countdownPart(const std::string& id, Design look, bool withValues = true) {
  SceneCore::Scene part = ScenesFixtures::namedScene(
      id, "Part " + id, "Welcome",
      {ShowBuilders::graphic(id + "-countdown", SceneCore::GraphicKind::countdown)});
  if (withValues) {
    part.graphics.countdown =
        SceneCore::Countdown{SceneCore::CountdownEnd::at(9, 55), std::move(look), std::nullopt};
  }
  return part;
}
SceneCore::Scene cameraPart(const std::string& id) {
  return ScenesFixtures::namedScene(id, "Part " + id, "Worship",
                                    {ShowBuilders::picture(id + "-camera", "camA")});
}

// The picker over the church's real studio and its real countdown shelf, whose library is a
// scripted maker over TLS (no catalogue unless the test gives one: 404) and whose reading and
// drawing wait until the test runs them, so that both can be counted.
class CountdownPickerTest : public ScenesFixtures::ScenesTest {
 protected:
  void TearDown() override {
    picker.reset();
    // Held work holds the shelf, which holds its workers.
    reading->drop();
    drawing->drop();
    shelf.reset();
    ScenesTest::TearDown();
  }

  void openParts(const std::vector<SceneCore::Scene>& parts) {
    SceneCore::SceneSetup show;
    show.scenes = parts;
    openShow(show);
  }

  // The catalogue as a sync left it on this computer, read by the shelf.
  void stock(const std::vector<std::string>& designs) {
    const fs::path stored = library.folder / "Library" / "c1";
    fs::create_directories(stored);
    std::ofstream(stored / "countdowns.json", std::ios::binary) << catalogue(designs);
    shelf->load();
    readShelf();
  }
  void readShelf() {
    while (reading->count() > 0) {
      reading->run(0);
      settleAll();
    }
  }
  void drawAll() {
    while (drawing->count() > 0) {
      drawing->run(0);
      settleAll();
    }
  }

  CountdownPicker& openPicker() {
    picker = std::make_unique<CountdownPicker>(*rig, shelf, close, &window);
    picker->open();
    settleAll();
    return *picker;
  }

  std::vector<std::string> cardNames() const {
    std::vector<std::string> names;
    for (const CountdownLookCard* card : picker->cards()) {
      names.push_back(card->objectName().toStdString());
    }
    return names;
  }
  CountdownLookCard* card(const std::string& name) const {
    for (CountdownLookCard* each : picker->cards()) {
      if (each->objectName().toStdString() == name) return each;
    }
    ADD_FAILURE() << "no card " << name;
    return nullptr;
  }
  // The names of the cards that say they are chosen, as assistive technology reads them.
  std::vector<std::string> chosenCards() const {
    std::vector<std::string> chosen;
    for (CountdownLookCard* each : picker->cards()) {
      QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(each);
      EXPECT_NE(spoken, nullptr);
      if (spoken == nullptr) continue;
      const QString value = spoken->text(QAccessible::Value);
      EXPECT_EQ(value, each->accessibleDescription()) << each->objectName().toStdString();
      EXPECT_TRUE(value.isEmpty() || value == "Chosen") << value.toStdString();
      if (value == "Chosen") chosen.push_back(each->objectName().toStdString());
    }
    return chosen;
  }
  void click(QAbstractButton* button) {
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    settleAll();
  }
  QAbstractButton* button(const char* name) const {
    return picker->findChild<QAbstractButton*>(QString::fromUtf8(name));
  }

  // The design of each part's countdown, in order; parts without countdown values are left out.
  std::vector<Design> looks() const {
    std::vector<Design> found;
    for (const SceneCore::Scene& part : rig->scenes()) {
      if (part.graphics.countdown) found.push_back(part.graphics.countdown->design);
    }
    return found;
  }

  QScrollArea& scroll() const {
    auto* area = picker->findChild<QScrollArea*>();
    EXPECT_NE(area, nullptr);
    return *area;
  }
  bool inView(const QWidget& card) const {
    const QWidget* viewport = scroll().viewport();
    return QRect(card.mapTo(viewport, QPoint(0, 0)), card.size()).intersects(viewport->rect());
  }
  std::set<std::string> designsInView() const {
    std::set<std::string> seen;
    for (const CountdownLookCard* each : picker->cards()) {
      if (each->id() && inView(*each)) seen.insert(*each->id());
    }
    return seen;
  }
  std::set<std::string> previewed() const {
    std::set<std::string> ids;
    for (const auto& [id, image] : shelf->previews.get()) ids.insert(id);
    return ids;
  }
  static bool spinning(const CountdownLookCard& card) {
    const auto spinners = card.findChildren<QWidget*>();
    for (const QWidget* each : spinners) {
      if (dynamic_cast<const QovVovividir::ActivitySpinner*>(each) != nullptr) {
        return each->isVisibleTo(&card);
      }
    }
    return false;
  }
  const QLabel* note() const {
    for (const QLabel* label : picker->findChildren<QLabel*>()) {
      if (label->text() == CountdownPicker::noDesigns) return label;
    }
    return nullptr;
  }
  bool showsNote() const { return note() != nullptr && note()->isVisibleTo(picker.get()); }

  LibraryTests::LibraryServer library;
  std::shared_ptr<TestSupport::HeldWork> reading = std::make_shared<TestSupport::HeldWork>();
  std::shared_ptr<TestSupport::HeldWork> drawing = std::make_shared<TestSupport::HeldWork>();
  std::shared_ptr<Studio::CountdownShelf> shelf = Studio::CountdownShelf::make(
      main, BrevaneLibrary::RozuvaPictures("c1", library.api, library.folder / "Library"),
      CountdownFixtures::fontFolder(), {reading, drawing});
  std::unique_ptr<CountdownPicker> picker;
};

// The sheet and its grid: Plain first, then the shelf's designs in its order, three equal
// columns and rows 12 apart, each card's box 16:9 over its title.
TEST_F(CountdownPickerTest, TheCardsStandInThreeEqualColumnsPlainFirst) {
  openParts({countdownPart("p1", std::nullopt)});
  stock({design("dawn", "Dawn"), design("dusk", "Dusk"), design("noon", "Noon"),
         design("eve", "Evening")});
  CountdownPicker& sheet = openPicker();
  EXPECT_EQ(sheet.objectName(), "countdownpick");
  EXPECT_EQ(sheet.size(), QSize(760, 560));
  EXPECT_TRUE(sheet.isModal());
  EXPECT_EQ(scroll().verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
  EXPECT_EQ(cardNames(), (std::vector<std::string>{"countdownpick.plain", "countdownpick.dawn",
                                                   "countdownpick.dusk", "countdownpick.noon",
                                                   "countdownpick.eve"}));
  std::vector<QString> titles;
  for (const CountdownLookCard* each : sheet.cards()) titles.push_back(each->accessibleName());
  EXPECT_EQ(titles, (std::vector<QString>{"Plain", "Dawn", "Dusk", "Noon", "Evening"}));
  EXPECT_EQ(button("countdownpick.cancel")->text(), "Cancel");
  EXPECT_EQ(button("countdownpick.use")->text(), "Use this look");
  EXPECT_EQ(button("countdownpick.use")->height(), 36);
  EXPECT_FALSE(showsNote());

  const std::vector<CountdownLookCard*>& cards = sheet.cards();
  const QRect first = cards[0]->geometry();
  for (std::size_t at = 0; at < cards.size(); ++at) {
    SCOPED_TRACE(at);
    const QRect place = cards[at]->geometry();
    const int column = static_cast<int>(at % 3);
    const int row = static_cast<int>(at / 3);
    EXPECT_NEAR(place.width(), first.width(), 1);
    EXPECT_NEAR(place.left(), first.left() + column * (first.width() + 12), 1);
    EXPECT_EQ(place.top(), first.top() + row * (first.height() + 12));
    const QovVovividir::CountdownLookBox& box = cards[at]->picture();
    EXPECT_EQ(box.width(), place.width());
    EXPECT_NEAR(box.height(), place.width() * 9.0 / 16, 1);
  }
  // The three columns take the width the scroll area leaves beside its bar.
  EXPECT_NEAR(cards[2]->geometry().right() + 1, scroll().viewport()->width(), 1);
}

// The look is read from the parts at opening; a click only chooses; "Use this look" writes
// every countdown part and closes, leaving parts without a countdown alone.
TEST_F(CountdownPickerTest, OpensOnThePartsDesignAndUseGivesEveryCountdownTheChosenOne) {
  openParts({countdownPart("p1", "dusk"), cameraPart("p2"), countdownPart("p3", "dawn"),
             countdownPart("p4", std::nullopt, false)});
  stock(dawnAndDusk);
  openPicker();
  EXPECT_EQ(picker->chosen(), Design("dusk")) << "the first countdown part's design";
  EXPECT_EQ(chosenCards(), std::vector<std::string>{"countdownpick.dusk"});

  click(card("countdownpick.dawn"));
  EXPECT_EQ(chosenCards(), std::vector<std::string>{"countdownpick.dawn"});
  click(card("countdownpick.plain"));
  EXPECT_EQ(chosenCards(), std::vector<std::string>{"countdownpick.plain"});
  click(card("countdownpick.dawn"));
  EXPECT_EQ(looks(), (std::vector<Design>{"dusk", "dawn"})) << "nothing is written before use";
  EXPECT_EQ(closed, 0);

  click(button("countdownpick.use"));
  EXPECT_EQ(looks(), (std::vector<Design>{"dawn", "dawn", "dawn"}))
      << "a countdown layer without values gets a countdown of the design";
  EXPECT_FALSE(rig->scenes()[1].graphics.countdown);
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(picker->isVisible());
}

TEST_F(CountdownPickerTest, PlainAndUseTakesTheDesignFromEveryCountdown) {
  openParts({countdownPart("p1", "dawn"), countdownPart("p2", "dusk")});
  stock(dawnAndDusk);
  openPicker();
  EXPECT_EQ(chosenCards(), std::vector<std::string>{"countdownpick.dawn"});
  click(card("countdownpick.plain"));
  click(button("countdownpick.use"));
  EXPECT_EQ(looks(), (std::vector<Design>{std::nullopt, std::nullopt}));
  EXPECT_EQ(closed, 1);
}

TEST_F(CountdownPickerTest, WithoutACountdownPlainIsChosenAndUseChangesNothing) {
  openParts({cameraPart("p1"), cameraPart("p2")});
  stock(dawnAndDusk);
  const std::vector<SceneCore::Scene> before = rig->scenes().elements();
  openPicker();
  EXPECT_EQ(picker->chosen(), std::nullopt);
  EXPECT_EQ(chosenCards(), std::vector<std::string>{"countdownpick.plain"});
  click(card("countdownpick.dusk"));
  click(button("countdownpick.use"));
  EXPECT_EQ(rig->scenes().elements(), before);
  EXPECT_EQ(closed, 1);
}

// A design that left the catalogue, or any design while the shelf has loaded nothing: no card
// is chosen, not even Plain, and "Use this look" writes that design back, to every part.
TEST_F(CountdownPickerTest, ADesignTheShelfDoesNotOfferChoosesNoCardAndIsWrittenBack) {
  for (const bool loaded : {false, true}) {
    SCOPED_TRACE(loaded ? "the catalogue no longer has it" : "nothing loaded");
    picker.reset();
    if (rig) {
      rig->shutdown();
      rig.reset();
    }
    openParts({countdownPart("p1", "gone"), countdownPart("p2", std::nullopt)});
    if (loaded) stock(dawnAndDusk);
    closed = 0;
    openPicker();
    EXPECT_EQ(cardNames().size(), loaded ? 3U : 1U);
    EXPECT_EQ(picker->chosen(), Design("gone"));
    EXPECT_TRUE(chosenCards().empty());
    click(button("countdownpick.use"));
    EXPECT_EQ(looks(), (std::vector<Design>{"gone", "gone"}));
    EXPECT_EQ(closed, 1);
  }
}

// Escape and Cancel close without writing; Return, wherever the focus is, presses nothing.
TEST_F(CountdownPickerTest, EscapeAndCancelCloseWithoutWritingAndReturnPressesNothing) {
  openParts({countdownPart("p1", "dawn")});
  stock(dawnAndDusk);
  for (const bool escape : {true, false}) {
    SCOPED_TRACE(escape ? "Escape" : "Cancel");
    closed = 0;
    openPicker();
    click(card("countdownpick.dusk"));
    for (QWidget* focus :
         {static_cast<QWidget*>(button("countdownpick.use")),
          static_cast<QWidget*>(card("countdownpick.dusk")), static_cast<QWidget*>(picker.get())}) {
      focus->setFocus();
      QTest::keyClick(focus, Qt::Key_Return);
      QTest::keyClick(focus, Qt::Key_Enter);
      settleAll();
      EXPECT_TRUE(picker->isVisible()) << focus->objectName().toStdString();
    }
    EXPECT_EQ(closed, 0);
    EXPECT_EQ(looks(), std::vector<Design>{"dawn"});
    if (escape) {
      QTest::keyClick(picker.get(), Qt::Key_Escape);
      settleAll();
    } else {
      click(button("countdownpick.cancel"));
    }
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(picker->isVisible());
    EXPECT_EQ(looks(), std::vector<Design>{"dawn"});
  }
}

// Nothing stored and no catalogue to be had: Plain alone, with the note. The opening's sync asks
// the maker; when a later sync brings the catalogue, the designs appear in the open sheet.
TEST_F(CountdownPickerTest, OfflineWithNothingStoredOnlyPlainThenTheDesignsAppear) {
  openParts({countdownPart("p1", std::nullopt)});
  openPicker();
  readShelf();
  EXPECT_EQ(library.server.requestCount(catalogueAddress), 1);
  EXPECT_EQ(cardNames(), std::vector<std::string>{"countdownpick.plain"});
  EXPECT_EQ(chosenCards(), std::vector<std::string>{"countdownpick.plain"});
  ASSERT_TRUE(showsNote());
  const QRect grid = scroll().geometry();
  EXPECT_GT(note()->geometry().top(), grid.bottom()) << "the note stands under the grid";
  EXPECT_EQ(note()->textFormat(), Qt::PlainText);
  ViewTests::saveGrab(*picker, "SundayContent", "countdown picker offline");

  library.server.answer(catalogueAddress, LibraryTests::reply(200, catalogue(dawnAndDusk)));
  shelf->sync();
  readShelf();
  EXPECT_FALSE(showsNote());
  EXPECT_EQ(cardNames(), (std::vector<std::string>{"countdownpick.plain", "countdownpick.dawn",
                                                   "countdownpick.dusk"}));
  EXPECT_EQ(chosenCards(), std::vector<std::string>{"countdownpick.plain"});
  // The new cards in view ask for their pictures.
  EXPECT_EQ(drawing->count(), 2U);
}

// A sheet hidden asks for nothing; shown again it reads the parts again, brings the shelf up
// to date again, and its cards ask for what they lack as they come into view.
TEST_F(CountdownPickerTest, AHiddenSheetAsksForNothingAndEachShowingStartsAfresh) {
  openParts({countdownPart("p1", "dawn")});
  stock(dawnAndDusk);
  openPicker();
  readShelf();
  drawAll();
  EXPECT_EQ(library.server.requestCount(catalogueAddress), 1);
  click(card("countdownpick.dusk"));
  click(button("countdownpick.cancel"));
  ASSERT_FALSE(picker->isVisible());

  // Another view reloads the shelf, which lets the previews go.
  shelf->load();
  readShelf();
  EXPECT_EQ(drawing->count(), 0U) << "a hidden sheet asks for nothing";

  rig->sunday().setCountdownDesign("dusk");
  settleAll();
  picker->open();
  settleAll();
  EXPECT_EQ(picker->chosen(), Design("dusk"));
  EXPECT_EQ(chosenCards(), std::vector<std::string>{"countdownpick.dusk"});
  EXPECT_EQ(drawing->count(), 2U);
  readShelf();
  EXPECT_EQ(library.server.requestCount(catalogueAddress), 2);
}

// Previews the shelf holds show at once, without a copy and without drawing; the opening's sync
// reloads the shelf, which lets them go, and every card shown waits and asks again.
TEST_F(CountdownPickerTest, HeldPreviewsShowAtOnceAndAreDrawnAgainAfterTheOpeningSync) {
  openParts({countdownPart("p1", "dusk")});
  stock({design("dawn", "Dawn"), design("dusk", "Dusk", "on-background"), design("noon", "Noon")});
  for (const std::string id : {"dawn", "dusk", "noon"}) shelf->preview(id);
  drawAll();
  const std::map<std::string, Platform::Image::Ref> held = shelf->previews.get();
  ASSERT_EQ(held.size(), 3U);

  openPicker();
  EXPECT_EQ(drawing->count(), 0U) << "nothing is drawn for previews held";
  for (const CountdownLookCard* each : picker->cards()) {
    if (!each->id()) continue;
    SCOPED_TRACE(*each->id());
    EXPECT_FALSE(spinning(*each));
    EXPECT_EQ(each->picture().image().constBits(), held.at(*each->id())->data())
        << "the shelf's own pixels";
  }
  EXPECT_FALSE(spinning(*card("countdownpick.plain")));

  readShelf();
  EXPECT_TRUE(shelf->previews->empty());
  for (const CountdownLookCard* each : picker->cards()) {
    if (!each->id()) continue;
    EXPECT_TRUE(spinning(*each)) << *each->id();
    EXPECT_TRUE(each->picture().waiting()) << *each->id();
  }
  EXPECT_EQ(drawing->count(), 3U);

  drawAll();
  for (const CountdownLookCard* each : picker->cards()) {
    if (!each->id()) continue;
    SCOPED_TRACE(*each->id());
    EXPECT_FALSE(spinning(*each));
    const Platform::Image::Ref now = shelf->previews->at(*each->id());
    EXPECT_NE(now, held.at(*each->id()));
    EXPECT_EQ(each->picture().image().constBits(), now->data());
  }
  const QImage grab =
      ViewTests::savedGrab(*picker, "SundayContent", "countdown picker with previews");
  // The chosen card's box is edged in the text colour, 2 pt; the others in the hairline.
  const auto edge = [&](const CountdownLookCard& of, int inset) {
    const QovVovividir::CountdownLookBox& box = of.picture();
    return grab.pixelColor(box.mapTo(picker.get(), QPoint(inset, box.height() / 2)));
  };
  const QColor text = QovVovividir::Theme::text();
  for (const int inset : {0, 1}) {
    const QColor chosen = edge(*card("countdownpick.dusk"), inset);
    EXPECT_NEAR(chosen.red(), text.red(), 8) << inset;
    EXPECT_NEAR(chosen.green(), text.green(), 8) << inset;
    EXPECT_NEAR(chosen.blue(), text.blue(), 8) << inset;
  }
  EXPECT_NE(edge(*card("countdownpick.dawn"), 1), edge(*card("countdownpick.dusk"), 1))
      << "a card not chosen has a thinner edge";
  EXPECT_NE(edge(*card("countdownpick.dawn"), 0), edge(*card("countdownpick.dusk"), 0));
}

// Of many designs only the cards in view ask for their previews; scrolling asks for the ones it
// brings into view, and a reload of the shelf asks again only for the ones in view then.
TEST_F(CountdownPickerTest, OnlyCardsBroughtIntoViewAskForTheirPreviews) {
  openParts({countdownPart("p1", std::nullopt)});
  std::vector<std::string> many;
  for (int at = 0; at < 20; ++at) {
    many.push_back(design("d" + std::to_string(at), "Design " + std::to_string(at)));
  }
  stock(many);
  openPicker();
  readShelf();
  const std::set<std::string> top = designsInView();
  ASSERT_FALSE(top.empty());
  ASSERT_LT(top.size(), 10U);
  EXPECT_EQ(drawing->count(), top.size());
  drawAll();
  EXPECT_EQ(previewed(), top);

  QScrollBar& bar = *scroll().verticalScrollBar();
  ASSERT_GT(bar.maximum(), 0);
  bar.setValue(bar.maximum());
  settleAll();
  const std::set<std::string> bottom = designsInView();
  ASSERT_TRUE(bottom.contains("d19"));
  std::set<std::string> seen = top;
  seen.insert(bottom.begin(), bottom.end());
  EXPECT_EQ(drawing->count(), seen.size() - top.size());
  drawAll();
  EXPECT_EQ(previewed(), seen);
  EXPECT_LT(seen.size(), 20U) << "the middle was never in view";
  for (const CountdownLookCard* each : picker->cards()) {
    if (each->id() && !seen.contains(*each->id())) {
      EXPECT_TRUE(spinning(*each)) << *each->id();
    }
  }

  bar.setValue(0);
  settleAll();
  EXPECT_EQ(drawing->count(), 0U) << "what is drawn is not drawn again";

  // A reload lets every preview go: only the cards in view ask again.
  shelf->load();
  readShelf();
  EXPECT_EQ(drawing->count(), top.size());
  drawAll();
  EXPECT_EQ(previewed(), top);
}

// A preview with no pixels is no picture: the spinner stays until a drawn one replaces it.
TEST_F(CountdownPickerTest, AnEmptyPreviewKeepsTheSpinnerUntilADrawnOneArrives) {
  openParts({countdownPart("p1", std::nullopt)});
  stock(dawnAndDusk);
  openPicker();
  readShelf();
  ASSERT_EQ(drawing->count(), 2U);
  const Platform::Image::Ref empty =
      Platform::Image::adopt(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 0, 0));
  ASSERT_EQ(empty->width(), 0);
  shelf->previews.set({{"dawn", empty}, {"dusk", empty}});
  settleAll();
  for (const std::string name : {"countdownpick.dawn", "countdownpick.dusk"}) {
    EXPECT_TRUE(spinning(*card(name))) << name;
    EXPECT_TRUE(card(name)->picture().image().isNull()) << name;
  }
  EXPECT_EQ(drawing->count(), 2U) << "a preview held is not asked for again";

  drawing->run(0);
  settleAll();
  EXPECT_FALSE(spinning(*card("countdownpick.dawn")));
  EXPECT_EQ(card("countdownpick.dawn")->picture().image().size(), QSize(480, 270));
  EXPECT_TRUE(spinning(*card("countdownpick.dusk")));
}

}  // namespace
