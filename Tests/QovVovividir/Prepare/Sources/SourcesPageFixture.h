#pragma once

#include <QAction>
#include <QApplication>
#include <QTest>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "QovVovividir/Kit/Rows/EditableRow.h"
#include "QovVovividir/Kit/Rows/RowMenu.h"
#include "QovVovividir/Live/Window/LiveContext.h"
#include "QovVovividir/Prepare/AddSource/Sheet/SourcesAddSheet.h"
#include "QovVovividir/Prepare/Sources/SourcesPage.h"

namespace SourcesPageFixtures {

using QovVovividir::EditableRow;
using QovVovividir::SourcesPage;

// What the page asked the add-a-source wizard with, each time it made one.
struct WizardAsked {
  std::optional<StreamBase::SceneID> scene;
  bool content = false;
  bool layer = false;
  bool preset = false;
};

// The Sources page over a rig the test opens, in a window of its own, with the add-a-source
// wizard noting what it was asked with.
template <class Base>
class SourcesPageStage : public Base {
 protected:
  void TearDown() override {
    page.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    Base::TearDown();
  }

  void makePage(QSize size = {1280, 800}) {
    page = std::make_unique<SourcesPage>(
        *this->rig, std::nullopt,
        [this](Studio::Rig& studio, const std::optional<StreamBase::SceneID>& scene,
               const std::optional<QovVovividir::BrevaneContent>& content,
               const std::optional<QovVovividir::AddLayerSheet::Target>& layer,
               const std::optional<QovVovividir::AddLayerSheet::Preset>& preset,
               QovVovividir::AddLayerSheet::Close done) {
          asked.push_back({scene, content.has_value(), layer.has_value(), preset.has_value()});
          return QovVovividir::SourcesAddSheet::wizard({this->main, live, {}, {}})(
              studio, scene, content, layer, preset, std::move(done));
        });
    page->resize(size);
    page->show();
    settleAll();
  }

  void settleAll() {
    for (int round = 0; round < 5; ++round) {
      this->main.runUntilIdle();
      QApplication::processEvents();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
  }

  // The kit's rows declare no meta-object of their own: found by name, checked by cast.
  EditableRow* row(const std::string& id) const {
    return dynamic_cast<EditableRow*>(
        page->findChild<QWidget*>(QString::fromStdString("sources." + id)));
  }
  // The ids of the rows shown, top to bottom.
  std::vector<std::string> shownRows() const {
    std::vector<std::pair<int, std::string>> found;
    for (QWidget* each : page->findChildren<QWidget*>()) {
      auto* shown = dynamic_cast<EditableRow*>(each);
      if (shown == nullptr || !shown->isVisible()) continue;
      found.emplace_back(shown->mapTo(page.get(), QPoint()).y(),
                         shown->inputs().identifier.substr(std::string("sources.").size()));
    }
    std::sort(found.begin(), found.end());
    std::vector<std::string> ids;
    for (auto& [top, id] : found) ids.push_back(std::move(id));
    return ids;
  }
  std::vector<std::string> actions(const std::string& id) const {
    std::vector<std::string> titles;
    if (EditableRow* shown = row(id)) {
      for (const auto& action : shown->inputs().menu) titles.push_back(action.title);
    }
    return titles;
  }
  // Chooses the row's menu item of that title, as a click on it does.
  void choose(const std::string& id, const std::string& title) {
    EditableRow* shown = row(id);
    ASSERT_NE(shown, nullptr) << id;
    QAction* found = nullptr;
    for (QAction* item : shown->menu().actions()) {
      if (item->text().replace("&&", "&").toStdString() == title) found = item;
    }
    ASSERT_NE(found, nullptr) << title;
    found->trigger();
    settleAll();
  }
  template <class T>
  T* named(const char* name) const {
    return page->findChild<T*>(QString::fromUtf8(name));
  }

  QovVovividir::LiveContext live;
  std::unique_ptr<SourcesPage> page;
  std::vector<WizardAsked> asked;
};

}  // namespace SourcesPageFixtures
