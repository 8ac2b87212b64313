#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Platform/Files/Url.h"
#include "QovVovividir/Kit/Marks/ActivitySpinner.h"
#include "QovVovividir/Kit/Text/OneLineText.h"
#include "QovVovividir/Library/Cards/StateLine.h"
#include "QovVovividir/Library/Previews/StoreFixture.h"
#include "QovVovividir/Prepare/Scenes/ScenesFixture.h"
#include "QovVovividir/Support/Grabs.h"
#include "QovVovividir/ThisSunday/Sheets/DeckChooser.h"
#include "QovVovividir/ThisSunday/Sheets/DeckRow.h"
#include "SceneCore/ShowBuilders.h"
#include "Studio/Library/LibraryBoardFixture.h"
#include "Studio/Setup/SundayActions.h"
#include "Support/HeldWork.h"

// The deck chooser over a church's real studio (a show of a welcome part and two parts showing
// the sermon's slides) and the church's real library board, the maker served over TLS by a
// local web server. The board's checks and downloads wait for the test to run them (`endCheck`,
// `finishDownloads`); its answers come on the studio's main queue. It is Wednesday 23 December
// 2026: this Sunday is "2026-12-27".
namespace DeckChooserFixtures {

using namespace LibraryBoardTests;
using QovVovividir::DeckChooser;
using QovVovividir::DeckRow;

// The one-line texts of the widget, in the order they were made.
inline std::vector<QovVovividir::OneLineText*> lines(QWidget& widget) {
  std::vector<QovVovividir::OneLineText*> found;
  for (QWidget* each : widget.findChildren<QWidget*>()) {
    if (auto* line = dynamic_cast<QovVovividir::OneLineText*>(each)) found.push_back(line);
  }
  return found;
}

// The first child of the widget of that type; the kit's widgets have no meta-object of their own.
template <class T>
T* childOf(QWidget& widget) {
  for (QWidget* each : widget.findChildren<QWidget*>()) {
    if (auto* found = dynamic_cast<T*>(each)) return found;
  }
  return nullptr;
}

class DeckChooserTest : public ScenesFixtures::ScenesTest {
 protected:
  void SetUp() override {
    ScenesTest::SetUp();
    using SceneCore::GraphicKind;
    using ShowBuilders::graphic;
    SceneCore::SceneSetup show;
    show.scenes = {
        ScenesFixtures::namedScene("welcome", "Welcome", "Welcome",
                                   {ShowBuilders::picture("front", "camA")}),
        ScenesFixtures::namedScene("sermon", "Sermon", "Sermon",
                                   {graphic("sermon-slides", GraphicKind::sermonSlides)}),
        ScenesFixtures::namedScene("response", "Response", "Response",
                                   {graphic("response-slides", GraphicKind::sermonSlides)})};
    openShow(show);
  }

  void TearDown() override {
    for (const QPointer<DeckChooser>& chooser : choosers) delete chooser.data();
    choosers.clear();
    checks->drop();
    downloads->drop();
    board.reset();
    settleAll();
    ScenesTest::TearDown();
  }

  // The board of church "c1" over what the church folder holds now, through that client.
  void openBoard() { openBoard(library.api); }
  void openBoard(const BrevaneLibrary::LibraryAPI& through) {
    board = Studio::LibraryBoard::make(
        main, BrevaneLibrary::ContentLibrary("c1", through, library.library), {checks, downloads},
        [] { return std::chrono::nanoseconds(std::chrono::hours(5)); }, [] { return wednesday; });
  }
  // The slide listing as the last check left it, and the board over it.
  void openListing(const std::vector<std::string>& decks) {
    library.store("slides", slides(decks));
    openBoard();
  }

  // A chooser over the board, opened on the window the way the presenter opens it.
  DeckChooser& openChooser() {
    auto* made = new DeckChooser(*rig, board, signInAgain, close, &window);
    made->open();
    choosers.emplace_back(made);
    settleAll();
    return *made;
  }
  DeckChooser& shown() const {
    if (choosers.empty() || choosers.back().isNull()) throw std::logic_error("no chooser");
    return *choosers.back();
  }

  template <class T = QWidget>
  T* find(const char* name) const {
    return shown().findChild<T*>(QString::fromUtf8(name));
  }
  QAbstractButton* button(const char* name) const { return find<QAbstractButton>(name); }
  DeckRow* row(const std::string& id) const {
    return dynamic_cast<DeckRow*>(
        shown().findChild<QAbstractButton*>(QString::fromStdString("deck." + id)));
  }
  // The identifiers of the rows shown, top to bottom.
  std::vector<std::string> rowNames() const {
    std::vector<QAbstractButton*> shownRows;
    for (QAbstractButton* each : shown().findChildren<QAbstractButton*>()) {
      if (dynamic_cast<DeckRow*>(each) != nullptr && each->isVisibleTo(&shown())) {
        shownRows.push_back(each);
      }
    }
    std::sort(shownRows.begin(), shownRows.end(),
              [](QWidget* one, QWidget* other) { return one->y() < other->y(); });
    std::vector<std::string> names;
    for (QAbstractButton* each : shownRows) names.push_back(each->objectName().toStdString());
    return names;
  }
  std::string problem() const {
    const auto* label = find<QLabel>("deck.problem");
    return label != nullptr && label->isVisibleTo(&shown()) ? label->text().toStdString()
                                                            : "(not shown)";
  }
  bool working() const {
    return childOf<QovVovividir::ActivitySpinner>(shown())->isVisibleTo(&shown());
  }

  void click(QAbstractButton* target) {
    ASSERT_NE(target, nullptr);
    QTest::mouseClick(target, Qt::LeftButton, {}, target->rect().center());
    settleAll();
  }
  void click(const char* name) { click(button(name)); }
  void choose(const std::string& id) { click(row(id)); }
  void key(Qt::Key pressed) {
    shown().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&shown()));
    QTest::keyClick(&shown(), pressed);
    settleAll();
  }

  // Runs the held check against the maker and what follows it on the main queue.
  void endCheck() {
    ASSERT_EQ(checks->count(), 1u);
    checks->run(0);
    settleAll();
  }
  // Runs every held download step and what follows each.
  void finishDownloads() {
    while (downloads->count() > 0) {
      downloads->run(0);
      settleAll();
    }
  }
  // The maker hands out a deck's lower thirds as these pictures.
  void serveDeck(const std::vector<std::string>& names) {
    std::vector<TestSupport::ZipEntry> entries;
    for (const std::string& name : names) {
      entries.push_back({name, LibraryViewTests::png(QColor(200, 90, 60))});
    }
    serveThirds(library, entries);
  }
  // Pictures of the deck already on this computer, as a download leaves them.
  void downloadedDeck(const std::string& id, const std::vector<std::string>& names) {
    library.downloaded("deck-" + id, "3", {});
    for (const std::string& name : names) {
      library.write(library.items / ("deck-" + id) / name, LibraryViewTests::png(Qt::red));
    }
  }
  // The slides of every part that shows the sermon's, by part id.
  std::vector<std::pair<std::string, std::vector<std::string>>> partSlides() const {
    std::vector<std::pair<std::string, std::vector<std::string>>> all;
    for (const SceneCore::Scene& part : rig->scenes()) {
      if (part.id.rawValue == "welcome") continue;
      std::vector<std::string> files;
      if (part.graphics.sermonSlides) {
        for (const Platform::Url& file : part.graphics.sermonSlides->files) {
          files.push_back(file.absoluteString);
        }
      }
      all.emplace_back(part.id.rawValue, std::move(files));
    }
    return all;
  }
  std::string fileURL(const std::string& deck, const std::string& name) const {
    return Platform::Url::fromFilePath(library.items / ("deck-" + deck) / name).absoluteString;
  }

  void grab(std::string_view state) { ViewTests::saveGrab(shown(), "SundayContent", state); }

  BoardTest library;
  std::shared_ptr<TestSupport::HeldWork> checks = std::make_shared<TestSupport::HeldWork>();
  std::shared_ptr<TestSupport::HeldWork> downloads = std::make_shared<TestSupport::HeldWork>();
  std::shared_ptr<Studio::LibraryBoard> board;
  int signIns = 0;
  Platform::Observable<QovVovividir::SignInAction> signInAgain{
      QovVovividir::SignInAction([this] { ++signIns; })};
  std::vector<QPointer<DeckChooser>> choosers;
};

}  // namespace DeckChooserFixtures
