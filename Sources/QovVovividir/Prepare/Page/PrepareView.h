#pragma once

#include <QDialog>
#include <QPointer>
#include <QWidget>

#include <optional>
#include <string>

#include "QovVovividir/Kit/Marks/Observations.h"
#include "QovVovividir/Live/Window/LiveModel.h"
#include "QovVovividir/Prepare/Page/PrepareChildren.h"
#include "Studio/Session/Rig.h"

class QVBoxLayout;

namespace QovVovividir {

class Sidebar;
class WorkspaceModels;

// The Prepare screen ("prepare"): the sidebar of its seven pages, a hairline, and the page the
// window state names, or the first-run welcome in its place while a church has not answered the
// setup questions. Whether the welcome shows is decided each time the screen comes into view and
// ends when it is finished or a page is chosen; leaving the screen forgets it, and the page
// shown, so that every showing starts afresh. Each page is made anew whenever it is shown. The
// Sound page's "Add source" opens a new window-modal sheet each time. Main queue only; the rig,
// the model and the workspace (none without the church's models) outlive the screen.
class PrepareView final : public QWidget {
 public:
  PrepareView(Studio::Rig& rig, std::string church, LiveModel& model, WorkspaceModels* workspace,
              PrepareChildren children, QWidget* parent = nullptr);
  ~PrepareView() override;
  PrepareView(const PrepareView&) = delete;
  PrepareView& operator=(const PrepareView&) = delete;

  // Whether the welcome replaces the page; none until the screen is shown.
  const std::optional<bool>& firstRun() const { return firstRun_; }
  // What the page area shows now: the welcome or a page; null while the screen is not shown.
  QWidget* content() const { return content_; }
  // The add-source sheet open now, if any.
  QDialog* addingSource() const { return adding_; }

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  // What the page area is to show: the welcome, or a page.
  using Wanted = std::optional<PreparePage>;

  void choose(PreparePage page);
  void endFirstRun();
  void refresh();
  void letGoOfContent();
  QWidget* make(const Wanted& wanted);
  QWidget* makePage(PreparePage page);
  void openAddSource();
  // The church's content library and web address, when the church's models exist.
  PrepareChildren::Library library() const;

  Studio::Rig& rig_;
  const std::string church_;
  LiveModel& model_;
  WorkspaceModels* const workspace_;
  const PrepareChildren children_;
  Sidebar* sidebar_;
  QVBoxLayout* area_;
  QPointer<QWidget> content_;
  std::optional<Wanted> shown_;
  std::optional<bool> firstRun_;
  QPointer<QDialog> adding_;
  Observations observations_;
};

}  // namespace QovVovividir
