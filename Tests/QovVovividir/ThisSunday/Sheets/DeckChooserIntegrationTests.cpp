/*
 * Drives the deck chooser by mouse and keyboard and reads the outcome from its rows, the show's
 * parts, the held work and the count of closings. A test lays down a listing, opens the board over
 * it and then the chooser, in that order. Clicking to use a deck or to check again only queues
 * work, so the state in between can be examined until finishDownloads or endCheck lets it run.
 * What the server is to answer must therefore be set before that work runs, not before the click.
 */
#include <gtest/gtest.h>

#include <QGraphicsOpacityEffect>
#include <QImage>

#include <string>
#include <utility>
#include <vector>

#include "DeckChooserFixture.h"
#include "QovVovividir/Kit/Look/Symbols.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Library/Previews/PreviewImage.h"
#include "QovVovividir/ThisSunday/Sheets/DeckChoice.h"

namespace {

using namespace DeckChooserFixtures;
using QovVovividir::DeckChoice;
using QovVovividir::OneLineText;
using QovVovividir::PreviewImage;
using QovVovividir::StateLine;
using QovVovividir::SymbolView;
using Slides = std::vector<std::pair<std::string, std::vector<std::string>>>;

// A listed, approved deck with exactly these title, service date (none when empty) and count.
std::string rawDeck(const std::string& id, const std::string& title, const std::string& date,
                    const std::string& count) {
  // Nothing is escaped, so the texts must already be valid inside JSON. The count goes in without
  // quotes and is passed as a string so that a test can write any number as it stands.
  return R"({"id":")" + id + R"(","title":")" + title + R"(",)" +
         (date.empty() ? "" : R"("service_date":")" + date + R"(",)") +
         R"("approval":"approved","version":3,"slide_count":)" + count + "}";
}

// This is word for word the message inside refusalBody, because the chooser is expected to show
// the server's own sentence. Change both together.
const std::string refusal = "Your plan doesn't include this deck.";
const std::string refusalBody =
    R"({"error":{"code":"not_entitled","message":"Your plan doesn't include this deck."}})";

// Takes the first SymbolView among the row's children, so the radio has to come before any other
// symbol there. A row without one gives a text that no symbol's name equals, and the check fails
// readably.
std::string radioOf(DeckRow& shown) {
  const auto* radio = childOf<SymbolView>(shown);
  return radio != nullptr ? radio->name() : "(none)";
}

// The deck's thumbnail: the only part of the row of its size.
QWidget* thumbnailOf(DeckRow& shown) {
  for (QWidget* each : shown.findChildren<QWidget*>()) {
    if (each->size() == QSize(DeckRow::thumbnailWidth, DeckRow::thumbnailHeight)) return each;
  }
  return nullptr;
}

// Without a thumbnail the result is 0, which is transparent, and so differs from the opaque black
// expected of a deck that was never downloaded. The centre is in the coordinates of the
// thumbnail's parent, and it fits the picture of the row because the row is that parent.
QRgb thumbnailCentre(DeckRow& shown) {
  QWidget* thumbnail = thumbnailOf(shown);
  if (thumbnail == nullptr) return 0;
  return shown.grab().toImage().pixel(thumbnail->geometry().center());
}

TEST_F(DeckChooserTest, ThisSundaysDecksComeFirstAndOnlyApprovedOnesCanBeChosen) {
  // The pictures are on disk before the board and the chooser open, so the row can show its cover
  // from the start.
  downloadedDeck("ready", {"1.png", "2.png"});
  openListing(
      {deck("other", "", "approved", 12), deck("ready", comingSunday, "approved", 12),
       deck("draft", comingSunday, "draft", 12), deck("capital", comingSunday, "Approved", 12),
       deck("dated", "2026-12-20", "approved", 12), deck("old-draft", "2026-12-20", "draft", 12)});
  openChooser();

  EXPECT_EQ(shown().width(), DeckChooser::sheetWidth);
  const auto texts = lines(shown());
  ASSERT_GE(texts.size(), 2u);
  EXPECT_EQ(texts[0]->text().toStdString(), "Which slides are you using?");
  EXPECT_EQ(texts[1]->text().toStdString(), "This Sunday is 2026-12-27.");
  // The three decks dated 2026-12-27 come first as listed, approved or not, although "other" is
  // listed ahead of them. Of the rest only approved decks are offered, dated or undated, so
  // "old-draft" has no row.
  EXPECT_EQ(rowNames(), (std::vector<std::string>{"deck.ready", "deck.draft", "deck.capital",
                                                  "deck.other", "deck.dated"}));

  struct Expected {
    std::string id;
    bool approved;
    std::string count;
  };
  // "Approved" with a capital does not count as approved: the word is compared exactly, and
  // anything else is shown as waiting.
  const std::vector<Expected> expected = {{"ready", true, "12 slides \u00b7 2026-12-27"},
                                          {"draft", false, "12 slides \u00b7 2026-12-27"},
                                          {"capital", false, "12 slides \u00b7 2026-12-27"},
                                          {"other", true, "12 slides \u00b7 no date"},
                                          {"dated", true, "12 slides \u00b7 2026-12-20"}};
  for (const Expected& each : expected) {
    SCOPED_TRACE(each.id);
    DeckRow* shownRow = row(each.id);
    ASSERT_NE(shownRow, nullptr);
    EXPECT_EQ(shownRow->accessibleName().toStdString(), "Sermon " + each.id);
    EXPECT_EQ(shownRow->isEnabled(), each.approved);
    // An approved row may have no effect at all, which counts as full opacity.
    const auto* fade = dynamic_cast<QGraphicsOpacityEffect*>(shownRow->graphicsEffect());
    EXPECT_EQ(fade != nullptr ? fade->opacity() : 1.0, each.approved ? 1.0 : 0.5);
    const auto rowLines = lines(*shownRow);
    ASSERT_EQ(rowLines.size(), 2u);
    EXPECT_EQ(rowLines[0]->text().toStdString(), "Sermon " + each.id);
    EXPECT_EQ(rowLines[1]->text().toStdString(), each.count);
    const auto* approval = childOf<StateLine>(*shownRow);
    ASSERT_NE(approval, nullptr);
    const StateLine::Line approved{"Approved", "checkmark.circle", QovVovividir::Theme::green()};
    const StateLine::Line waiting{"Not approved yet", "exclamationmark.triangle",
                                  QovVovividir::Theme::amber()};
    EXPECT_EQ(approval->line(), each.approved ? approved : waiting);
  }

  // The deck the library recorded for this Sunday opens chosen, showing its first slide; a deck
  // never downloaded shows black.
  EXPECT_TRUE(row("ready")->isChecked());
  EXPECT_EQ(radioOf(*row("ready")), "largecircle.fill.circle");
  EXPECT_EQ(radioOf(*row("other")), "circle");
  EXPECT_TRUE(button("deck.use")->isEnabled());
  auto* cover = childOf<PreviewImage>(*row("ready"));
  ASSERT_NE(cover, nullptr);
  EXPECT_EQ(cover->key(), "|" + (library.items / "deck-ready" / "1.png").string());
  // The picture arrives through the event loop some time after the row is made, so events are
  // handled between looks.
  ASSERT_TRUE(eventually([&] {
    QApplication::processEvents();
    return !cover->image().isNull();
  }));
  // Red is the colour downloadedDeck fills its pictures with, so this pixel proves that the file
  // itself was drawn.
  EXPECT_EQ(thumbnailCentre(*row("ready")), QColor(Qt::red).rgb());
  EXPECT_EQ(childOf<PreviewImage>(*row("other")), nullptr);
  EXPECT_EQ(thumbnailCentre(*row("other")), QColor(Qt::black).rgb());
  grab("deck-chooser");

  // A deck not approved, however its approval is written, cannot be chosen; an approved one
  // is chosen by a click, which downloads nothing.
  choose("draft");
  choose("capital");
  EXPECT_TRUE(row("ready")->isChecked());
  EXPECT_FALSE(row("draft")->isChecked());
  EXPECT_FALSE(row("capital")->isChecked());
  choose("other");
  EXPECT_TRUE(row("other")->isChecked());
  EXPECT_EQ(radioOf(*row("other")), "largecircle.fill.circle");
  EXPECT_FALSE(row("ready")->isChecked());
  EXPECT_EQ(radioOf(*row("ready")), "circle");
  EXPECT_EQ(downloads->count(), 0u);
  EXPECT_EQ(checks->count(), 0u);
}

TEST_F(DeckChooserTest, UsingADeckPutsItsPicturesIntoEveryPartShowingTheSlidesThenCloses) {
  openListing({deck("first", comingSunday), deck("second", comingSunday)});
  openChooser();
  // Two approved decks for this Sunday and none recorded: nothing to use yet.
  EXPECT_EQ(rowNames().size(), 2u);
  EXPECT_FALSE(button("deck.use")->isEnabled());

  choose("second");
  // The pictures are served after the sheet is open, which is early enough because the download
  // asks for them only once it runs.
  serveDeck({"1.png", "2.png"});
  click("deck.use");
  // The download is queued but held, so this is the state a person sees while waiting: no second
  // use of a deck, but checking and cancelling still possible.
  EXPECT_TRUE(working());
  EXPECT_FALSE(button("deck.use")->isEnabled());
  EXPECT_TRUE(button("deck.check")->isEnabled());
  EXPECT_TRUE(button("deck.cancel")->isEnabled());
  grab("deck-chooser-working");
  // Choosing another row while it downloads leaves the download as it is.
  choose("first");
  EXPECT_TRUE(row("first")->isChecked());
  EXPECT_EQ(closed, 0);

  finishDownloads();
  const std::vector<std::string> pictures = {fileURL("second", "1.png"),
                                             fileURL("second", "2.png")};
  // Both parts that show the sermon's slides get the same files in the same order; partSlides
  // leaves out the welcome part, which has none.
  EXPECT_EQ(partSlides(), (Slides{{"sermon", pictures}, {"response", pictures}}));
  EXPECT_EQ(board->sundayDeck()->id, "second");
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(shown().isVisible());
}

TEST_F(DeckChooserTest, AFailedDownloadSaysWhyUntilTheNextTryAndLeavesTheSlidesAlone) {
  // This is the one approved deck for this Sunday, so the sheet opens with it chosen and the
  // button can be clicked without choosing a row.
  openListing({deck("ready", comingSunday)});
  openChooser();
  EXPECT_EQ(problem(), "(not shown)");

  library.server.answer(lowerThirds, reply(403, refusalBody));
  click("deck.use");
  finishDownloads();
  EXPECT_EQ(problem(), refusal);
  const auto* problemText = find<QLabel>("deck.problem");
  EXPECT_EQ(problemText->textFormat(), Qt::PlainText);
  EXPECT_EQ(problemText->palette().color(QPalette::WindowText), QovVovividir::Theme::amber());
  // The sentence is laid out whole, on as many lines as it needs.
  EXPECT_GE(problemText->height(), problemText->heightForWidth(problemText->width()));
  ASSERT_NE(button("signin.again"), nullptr);
  EXPECT_TRUE(button("signin.again")->isVisibleTo(&shown()));
  // The choice outlasts the failure, so trying again takes one click.
  EXPECT_TRUE(row("ready")->isChecked());
  EXPECT_TRUE(button("deck.use")->isEnabled());
  EXPECT_FALSE(working());
  EXPECT_EQ(closed, 0);
  EXPECT_TRUE(shown().isVisible());
  grab("deck-chooser-problem");

  // Trying again takes the sentence away while it tries; a download that brings no pictures
  // has a sentence of its own.
  serveThirds(library, {{"notes.txt", "no pictures"}});
  click("deck.use");
  // Looked at before the held download runs, because a second failure would bring a sentence back.
  EXPECT_EQ(problem(), "(not shown)");
  finishDownloads();
  EXPECT_EQ(problem(), DeckChoice::notDownloaded);
  EXPECT_EQ(partSlides(), (Slides{{"sermon", {}}, {"response", {}}}));
  EXPECT_EQ(closed, 0);

  serveDeck({"1.png"});
  click("deck.use");
  finishDownloads();
  EXPECT_EQ(partSlides(), (Slides{{"sermon", {fileURL("ready", "1.png")}},
                                  {"response", {fileURL("ready", "1.png")}}}));
  EXPECT_EQ(closed, 1);
}

TEST_F(DeckChooserTest, WithoutInternetACheckChangesNothingHereAndADownloadSaysSo) {
  library.store("slides", slides({deck("ready", comingSunday)}));
  // The listing is stored and the board opened in separate steps because openListing would use the
  // client that does reach the server.
  openBoard(library.unreachable());
  openChooser();

  click("deck.check");
  endCheck();
  // The check goes on to download the recorded deck, which fails in its turn.
  finishDownloads();
  ASSERT_TRUE(board->isOffline.get());
  EXPECT_EQ(rowNames(), std::vector<std::string>{"deck.ready"});
  // Neither the failed check nor the download it started puts up a sentence, since the person did
  // not ask to use a deck. The same failure after a click on the button below does.
  EXPECT_EQ(problem(), "(not shown)");
  EXPECT_TRUE(button("deck.check")->isEnabled());

  click("deck.use");
  finishDownloads();
  EXPECT_EQ(problem(), BrevaneWeb::Problem::offline.message);
  EXPECT_EQ(closed, 0);
}

TEST_F(DeckChooserTest, CheckAgainWaitsForTheCheckAndTheListFollowsWhatItRead) {
  openListing({});
  openChooser();
  // The label is looked up once, by its text, and the pointer is used again after the check, so
  // the chooser has to hide this label and not delete it.
  const auto* empty = [&]() -> QLabel* {
    for (QLabel* each : shown().findChildren<QLabel*>()) {
      if (each->text() == QString::fromUtf8(DeckChooser::noDecks)) return each;
    }
    return nullptr;
  }();
  ASSERT_NE(empty, nullptr);
  EXPECT_TRUE(empty->isVisibleTo(&shown()));
  EXPECT_TRUE(rowNames().empty());
  EXPECT_FALSE(button("deck.use")->isEnabled());
  grab("deck-chooser-empty");

  library.serveEmpty();
  library.serve("slides", slides({deck("new", comingSunday), deck("also", comingSunday),
                                  deck("unready", comingSunday, "draft")}));
  click("deck.check");
  // While the check is held the button stays off and the list stays as it was; both change only
  // when the check ends.
  EXPECT_FALSE(button("deck.check")->isEnabled());
  EXPECT_TRUE(rowNames().empty());
  endCheck();
  EXPECT_TRUE(button("deck.check")->isEnabled());
  EXPECT_EQ(rowNames(), (std::vector<std::string>{"deck.new", "deck.also", "deck.unready"}));
  EXPECT_FALSE(empty->isVisibleTo(&shown()));
  // Only opening chooses the recorded deck; a check chooses nothing.
  EXPECT_FALSE(button("deck.use")->isEnabled());
}

TEST_F(DeckChooserTest, ARecordedDeckNoLongerListedLeavesUseThisDeckDoingNothing) {
  // Only eight approved decks of other Sundays are offered: the ninth is not listed.
  std::vector<std::string> decks;
  // All nine are dated a week after this Sunday, so they fall under the limit on decks of other
  // Sundays.
  for (int at = 1; at <= 9; ++at) decks.push_back(deck("o" + std::to_string(at), "2027-01-03"));
  // The recorded choice is written before the board is made, as the Sunday's date, a space and the
  // deck's id.
  library.write(library.root / "deck-choice.txt", comingSunday + " o9");
  openListing(decks);
  ASSERT_EQ(board->sundayDeck()->id, "o9");
  openChooser();
  EXPECT_EQ(rowNames().size(), 8u);
  for (const std::string& name : rowNames()) {
    EXPECT_FALSE(shown().findChild<QAbstractButton*>(QString::fromStdString(name))->isChecked());
  }

  // The recorded deck counts as chosen though it has no row, so the button is enabled. The click
  // then finds no such deck in the list and starts nothing.
  ASSERT_TRUE(button("deck.use")->isEnabled());
  click("deck.use");
  EXPECT_EQ(downloads->count(), 0u);
  EXPECT_FALSE(working());
  EXPECT_EQ(closed, 0);
  EXPECT_TRUE(shown().isVisible());
}

TEST_F(DeckChooserTest, ReturnPressesNothingEscapeIsNotNowAndEachShowingStartsAfresh) {
  openListing({deck("ready", comingSunday), deck("other", "")});
  openChooser();
  // The button must be enabled here, or the keys below would do nothing for the wrong reason.
  ASSERT_TRUE(button("deck.use")->isEnabled());
  key(Qt::Key_Return);
  // The keypad's Enter is a key of its own in Qt, and a dialog's default button would answer to
  // either.
  key(Qt::Key_Enter);
  EXPECT_EQ(downloads->count(), 0u);
  EXPECT_TRUE(shown().isVisible());

  // Moves the choice away from the recorded deck, so that its return at the next opening can be
  // seen.
  choose("other");
  key(Qt::Key_Escape);
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(shown().isVisible());

  // Shown again, it starts from the recorded deck.
  shown().open();
  settleAll();
  EXPECT_TRUE(row("ready")->isChecked());
  EXPECT_FALSE(row("other")->isChecked());
  click("deck.cancel");
  EXPECT_EQ(closed, 2);
  EXPECT_FALSE(shown().isVisible());
}

TEST_F(DeckChooserTest, ALateDownloadSetsTheSlidesButClosesOnlyTheSheetThatStartedIt) {
  openListing({deck("ready", comingSunday)});
  struct Case {
    const char* name;
    bool presenterDeletes;
    bool refused;
  };
  // The cases share one board and one show. In each the sheet is cancelled with its download still
  // held, and they differ in whether the sheet still exists when the download ends and whether the
  // server refuses it.
  for (const Case& each : {Case{"the late download is refused", true, true},
                           Case{"the presenter deletes the sheet", true, false},
                           Case{"the presenter keeps the sheet hidden", false, false}}) {
    SCOPED_TRACE(each.name);
    // Takes away the slides an earlier case may have set, so that those found at the end come from
    // this case's download.
    rig->sunday().setSlides({});
    closed = 0;
    if (each.refused) {
      library.server.answer(lowerThirds, reply(403, refusalBody));
    } else {
      serveDeck({"1.png", "2.png"});
    }
    QPointer<DeckChooser> first(&openChooser());
    click("deck.use");
    ASSERT_GT(downloads->count(), 0u);
    click("deck.cancel");
    EXPECT_EQ(closed, 1);
    if (each.presenterDeletes) delete first.data();
    settleAll();

    // From here shown() and problem() speak of this second sheet, the last one opened. The late
    // result must neither close it nor put a refusal on it that belongs to the first.
    DeckChooser& second = openChooser();
    finishDownloads();
    const std::vector<std::string> pictures =
        each.refused
            ? std::vector<std::string>{}
            : std::vector<std::string>{fileURL("ready", "1.png"), fileURL("ready", "2.png")};
    EXPECT_EQ(partSlides(), (Slides{{"sermon", pictures}, {"response", pictures}}));
    EXPECT_TRUE(second.isVisible());
    EXPECT_EQ(problem(), "(not shown)");
    // Still the 1 from cancelling the first sheet: the late download must not report a second
    // closing.
    EXPECT_EQ(closed, 1);
    if (!each.presenterDeletes) {
      DeckChooser* kept = first.data();
      ASSERT_NE(kept, nullptr);
      EXPECT_FALSE(kept->isVisible());
    }
    delete &second;
    // Null where the presenter's case has deleted the sheet already, and deleting null does
    // nothing.
    delete first.data();
    settleAll();
  }
}

TEST_F(DeckChooserTest, WhatTheLibraryWroteStaysOnOneLine) {
  const std::string longTitle(10'000, 'W');
  // In the raw string for "odd" the backslash and the n stay two characters, which JSON then reads
  // as a line break inside the service date.
  openListing({rawDeck("long", longTitle, comingSunday, "12"),
               rawDeck("negative", "Minus", "", "-1"),
               rawDeck("huge", "Huge", "", "4611686018427387904"),
               rawDeck("odd", "Odd", R"(27.12.2026\nlate service)", "1"),
               rawDeck("plain", "Plain", "", "12")});
  openChooser();
  ASSERT_EQ(rowNames(), (std::vector<std::string>{"deck.long", "deck.negative", "deck.huge",
                                                  "deck.odd", "deck.plain"}));
  EXPECT_EQ(shown().width(), DeckChooser::sheetWidth);
  // An ordinary row is the measure: a row that let its text wrap would be taller.
  const int plainHeight = row("plain")->height();
  struct Expected {
    std::string id;
    std::string count;
  };
  // Counts are shown as written, without a lower or upper limit; 4611686018427387904 is 2 to the
  // power of 62, far beyond 32 bits. Just the count 1 takes "slide" without the s.
  const std::vector<Expected> expected = {{"long", "12 slides \u00b7 2026-12-27"},
                                          {"negative", "-1 slides \u00b7 no date"},
                                          {"huge", "4611686018427387904 slides \u00b7 no date"},
                                          {"odd", "1 slide \u00b7 27.12.2026\nlate service"}};
  for (const Expected& each : expected) {
    SCOPED_TRACE(each.id);
    DeckRow* shownRow = row(each.id);
    ASSERT_NE(shownRow, nullptr);
    EXPECT_EQ(shownRow->height(), plainHeight);
    EXPECT_LE(shownRow->geometry().right(), shownRow->parentWidget()->width());
    const auto rowLines = lines(*shownRow);
    ASSERT_EQ(rowLines.size(), 2u);
    EXPECT_EQ(rowLines[1]->text().toStdString(), each.count);
    for (OneLineText* line : rowLines) {
      EXPECT_LE(line->geometry().right(), shownRow->width());
      // The text itself keeps its line break, as the check above expects; it is the drawn form
      // that must be free of it.
      EXPECT_FALSE(line->drawnText().contains(QLatin1Char('\n')));
    }
  }
  const QString drawnTitle = lines(*row("long"))[0]->drawnText();
  // U+2026 is the ellipsis that stands for what was cut. The limit of 200 is loose on purpose, as
  // the exact number depends on the font, but far below the 10,000 letters of the title.
  EXPECT_TRUE(drawnTitle.endsWith(QChar(0x2026))) << drawnTitle.size();
  EXPECT_LT(drawnTitle.size(), 200);
  grab("deck-chooser-outside-text");
}

}  // namespace
