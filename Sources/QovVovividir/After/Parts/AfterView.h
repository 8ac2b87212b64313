#pragma once

#include <QWidget>

#include <functional>

#include "QovVovividir/Kit/Marks/Observations.h"

class QStackedLayout;

namespace Studio {
class ClipsFlow;
class Rig;
}  // namespace Studio

namespace QovVovividir {

class Sidebar;

// The After screen: a sidebar between making clips from a recorded sermon and the recordings on
// this computer, covered by a notice while the Volunteer view is locked (the page chosen stays
// underneath). It keeps the clip flow and the after board fresh: the flow opens each time the
// screen is shown (for another church's flow, again), asks the clip service again each time the
// app comes to the front, and the board rescans each time the church goes live or stops being
// live. A new screen starts on "Make clips". Main queue only.
class AfterView final : public QWidget {
 public:
  enum class Page { make, recordings };

  // The two pages, made afresh each time they are shown: the clip-making page, and the
  // recordings page, whose make-clips action shows the clip-making page.
  struct Pages {
    std::function<QWidget*(Studio::Rig&, Studio::ClipsFlow&)> make;
    std::function<QWidget*(Studio::ClipsFlow&, std::function<void()> makeClips)> recordings;
  };

  AfterView(Studio::Rig& rig, Studio::ClipsFlow& clips, Pages pages, QWidget* parent = nullptr);

  Page page() const { return page_; }
  void choose(Page page);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void showPage();
  void showLock(bool locked);

  Studio::Rig& rig_;
  Studio::ClipsFlow& clips_;
  const Pages pages_;
  Page page_ = Page::make;
  std::optional<bool> live_;
  QStackedLayout* covers_;
  QWidget* pagesRow_;
  QWidget* lockedNotice_;
  Sidebar* sidebar_;
  QWidget* shown_ = nullptr;
  Observations observations_;
};

}  // namespace QovVovividir
