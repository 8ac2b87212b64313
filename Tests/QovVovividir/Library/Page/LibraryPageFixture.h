#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>

#include <filesystem>
#include <memory>
#include <string>

#include "BrevaneLibrary/LibraryServer.h"
#include "Platform/Dispatch/ManualMainQueue.h"
#include "Platform/Dispatch/SerialQueue.h"
#include "QovVovividir/Kit/Controls/QovButton.h"
#include "QovVovividir/Library/Page/LibraryView.h"
#include "Studio/Library/CountdownShelf.h"
#include "Studio/Library/LibraryBoard.h"
#include "Studio/Library/LibraryBoardFixture.h"
#include "Support/HeldWork.h"
#include "Support/Web/PageServer.h"

namespace LibraryViewTests {

namespace fs = std::filesystem;

// The Library page over a church's real board and countdown shelf in a temporary folder, talking
// to a scripted maker over TLS. The board's checks and the shelf's reading wait for the test to
// run them (`endCheck`, `shelfReading`); everything else runs on real workers, its answers on the
// manual main queue that `settle` runs.
struct LibraryPageFixture : LibraryTests::LibraryServer {
  using LibraryView = QovVovividir::LibraryView;

  Platform::ManualMainQueue main;
  std::shared_ptr<TestSupport::HeldWork> checks = std::make_shared<TestSupport::HeldWork>();
  std::shared_ptr<TestSupport::HeldWork> shelfReading = std::make_shared<TestSupport::HeldWork>();
  fs::path library = folder / "Library";
  std::shared_ptr<Studio::LibraryBoard> board;
  std::shared_ptr<Studio::CountdownShelf> shelf;
  Platform::Observable<QovVovividir::SignInAction> signInAgain{QovVovividir::SignInAction()};

  LibraryPageFixture() { open(api); }
  // Work the shelf left waiting holds the shelf, which holds its workers: run, it lets the shelf
  // and its connections to the maker go before the maker does.
  ~LibraryPageFixture() {
    while (shelfReading->count() > 0) shelfReading->run(0);
  }

  // The board and shelf of church "c1" through that client.
  void open(const BrevaneLibrary::LibraryAPI& through) {
    board = Studio::LibraryBoard::make(
        main, BrevaneLibrary::ContentLibrary("c1", through, library),
        {checks, std::make_shared<Platform::SerialQueue>("Tessary test library downloads")});
    shelf = Studio::CountdownShelf::make(
        main, BrevaneLibrary::RozuvaPictures("c1", through, library), std::nullopt,
        {shelfReading, std::make_shared<Platform::SerialQueue>("Tessary test countdowns")});
  }
  // A client whose maker cannot be reached.
  BrevaneLibrary::LibraryAPI unreachable() const {
    return {std::make_shared<TestSupport::ScriptedWebAccount>(
                "https://127.0.0.1:" + std::to_string(TestSupport::PageServer::closedPort()) +
                "/"),
            session};
  }

  // What the maker answers for every listing.
  void serveListings(int status, const std::string& body) {
    for (const char* kind : {"slides", "tolvaras", "backgrounds", "designs"}) {
      server.answer(libraryPath(kind), LibraryTests::reply(status, body));
    }
  }
  void serveEmptyListings() {
    using namespace LibraryBoardTests;
    server.answer(libraryPath("slides"), LibraryTests::reply(200, slides({})));
    server.answer(libraryPath("tolvaras"), LibraryTests::reply(200, packs({})));
    server.answer(libraryPath("backgrounds"), LibraryTests::reply(200, backgrounds({})));
    server.answer(libraryPath("designs"), LibraryTests::reply(200, designs({})));
  }

  std::unique_ptr<LibraryView> page(LibraryView::Bodies bodies = {}) {
    auto view = std::make_unique<LibraryView>(
        LibraryView::Inputs{main, board, shelf, nullptr, signInAgain}, std::move(bodies));
    view->resize(1200, 720);
    return view;
  }
  std::unique_ptr<LibraryView> shown(LibraryView::Bodies bodies = {}) {
    auto view = page(std::move(bodies));
    view->show();
    settle();
    return view;
  }

  void settle() {
    for (int round = 0; round < 10; ++round) {
      main.runUntilIdle();
      QApplication::processEvents();
    }
  }
  // Runs the held check against the maker and hands its end to the page.
  void endCheck() {
    ASSERT_EQ(checks->count(), 1u);
    checks->run(0);
    settle();
  }

  static QovVovividir::QovButton* checkButton(QWidget& view) {
    return dynamic_cast<QovVovividir::QovButton*>(
        view.findChild<QAbstractButton*>("library.check"));
  }
};

}  // namespace LibraryViewTests
