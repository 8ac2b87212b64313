#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "QovVovividir/Library/Page/LibraryPageFixture.h"
#include "QovVovividir/Library/Page/LibraryState.h"
#include "QovVovividir/Library/Page/PictureSheet.h"
#include "QovVovividir/Library/Tabs/LibraryColumns.h"
#include "QovVovividir/Library/Tabs/LibraryGrid.h"
#include "Support/HeldWork.h"

namespace LibraryViewTests {

// The Library page showing one tab's body over the church's real board, whose downloads, like
// its checks, wait for the test to run them (`step`). Listings are put on this computer as a
// finished check leaves them (`store`).
struct LibraryTabsFixture : LibraryPageFixture {
  std::shared_ptr<TestSupport::HeldWork> downloads = std::make_shared<TestSupport::HeldWork>();
  fs::path root = library / "c1";

  LibraryTabsFixture() {
    board = Studio::LibraryBoard::make(main, BrevaneLibrary::ContentLibrary("c1", api, library),
                                       {checks, downloads});
  }

  void write(const fs::path& file, const std::string& bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
  }
  // The listing of a kind as a check would have left it, read by the board at once.
  void store(const std::string& kind, const std::string& json) {
    write(root / (kind + ".json"), json);
    board->reload();
    settle();
  }

  std::unique_ptr<LibraryView> tab(QovVovividir::LibraryState::Tab which, LibraryView::Body body) {
    auto view = shown({{which, std::move(body)}});
    view->state().show(which);
    settle();
    return view;
  }

  // Runs every held download and what it hands to the page.
  void downloadAll() {
    while (downloads->count() > 0) {
      downloads->run(0);
      settle();
    }
  }

  static QovVovividir::LibraryColumns* grid(QWidget& view) {
    auto* grid = dynamic_cast<QovVovividir::LibraryGrid*>(view.findChild<QWidget*>("library.grid"));
    return grid ? grid->columns() : nullptr;
  }
  // The sentence shown in place of a grid, or "" for none.
  static std::string notice(QWidget& view) {
    auto* label = view.findChild<QLabel*>("library.notice");
    return label ? label->text().toStdString() : "";
  }
  template <class Widget = QAbstractButton>
  static Widget* named(QWidget& view, const std::string& name) {
    return view.findChild<Widget*>(QString::fromStdString(name));
  }
  // The widgets of a kit class under the widget, in the order they were made (the kit's classes
  // have no meta-object of their own, so they are told apart by their real type).
  template <class Widget>
  static std::vector<Widget*> all(QWidget& under) {
    std::vector<Widget*> found;
    for (QWidget* each : under.findChildren<QWidget*>()) {
      if (auto* kind = dynamic_cast<Widget*>(each)) found.push_back(kind);
    }
    return found;
  }
  // The made cells' object names, in grid order.
  static std::vector<std::string> cardNames(QWidget& view) {
    std::vector<std::string> names;
    QovVovividir::LibraryColumns* cells = grid(view);
    if (cells == nullptr) return names;
    for (std::size_t at = 0; at < cells->count(); ++at) {
      if (cells->cell(at) == nullptr) continue;
      for (QAbstractButton* button : cells->cell(at)->findChildren<QAbstractButton*>()) {
        if (button->objectName().startsWith("library.card.")) {
          names.push_back(button->objectName().toStdString());
        }
      }
    }
    return names;
  }
};

}  // namespace LibraryViewTests
