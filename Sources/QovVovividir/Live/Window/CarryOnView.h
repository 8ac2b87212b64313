#pragma once

#include <QWidget>

#include <optional>

#include "Platform/Dispatch/MainQueue.h"
#include "QovVovividir/Kit/Marks/Observations.h"
#include "Studio/Session/Rig.h"

class QVBoxLayout;

namespace QovVovividir {

class QovButton;
class WrappedText;

// The offer to carry on a service the app stopped during, filling the window: a card with what
// happened, what Carry on does, the warning after repeated closings, what Carry on brings back,
// why the last attempt failed, and the two choices. A fresh offer puts a tall red Carry on first;
// a stale one puts Start fresh first. Return presses the first button while the view has the
// focus (the live key map is off while an offer stands). Everything shown is read from the
// studio's carry-on object and redrawn when it changes.
class CarryOnView : public QWidget {
 public:
  // The studio and the queue outlive the view.
  CarryOnView(Platform::MainQueue& main, Studio::Rig& rig, QWidget* parent = nullptr);

  // The button Return presses.
  QovButton* defaultButton() const { return first_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  void refresh();
  // Makes the two buttons again in the arrangement for a fresh or a stale offer.
  void arrange(bool stale);
  void fillRestores();
  void pressDefault();

  Studio::AfterCrash& afterCrash_;
  QWidget* card_;
  WrappedText* headline_;
  WrappedText* detail_;
  WrappedText* closings_;
  QWidget* restores_;
  QVBoxLayout* restoreRows_;
  WrappedText* refused_;
  QVBoxLayout* buttons_;
  QovButton* first_ = nullptr;
  QovButton* second_ = nullptr;
  QovButton* carryOn_ = nullptr;
  std::optional<bool> arrangedStale_;
  Observations observations_;
};

}  // namespace QovVovividir
