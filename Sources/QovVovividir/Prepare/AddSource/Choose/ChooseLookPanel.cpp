/*
 * Keeps a single widget in step with two observables: a dark hint while nothing is chosen,
 * otherwise a live look with a line of text below it. The first function given to `follow` reads
 * the observables into shared cells, and the second passes those cells to `showLook`, which
 * rebuilds only when the state differs from the one on show.
 */
#include "QovVovividir/Prepare/AddSource/Choose/ChooseLookPanel.h"

#include <QPainter>
#include <QVBoxLayout>

#include <utility>

#include "QovVovividir/Kit/Look/RoundedBox.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Text/WrappedText.h"
#include "QovVovividir/Prepare/AddSource/Choose/LiveLook.h"

namespace QovVovividir {

namespace {

constexpr int spacing = 8;
constexpr int hintLeastHeight = 240;
constexpr double hintCorner = 6;
constexpr double hintDarkness = 0.35;

QWidget* secondaryText(const QString& text) {
  return new WrappedText(text, Theme::body(), Theme::secondaryText());
}

// The dark box that stands where the look will be.
class EmptyLook final : public QWidget {
 public:
  EmptyLook() {
    setMinimumHeight(hintLeastHeight);
    auto* box = new QVBoxLayout(this);
    box->addWidget(secondaryText(QStringLiteral("Choose one to see it here.")), 0, Qt::AlignCenter);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintRoundedBox(painter, QRectF(rect()), hintCorner,
                    QColor::fromRgbF(0, 0, 0, static_cast<float>(hintDarkness)));
  }
};

}  // namespace

// `chosen` and `trial` are held by reference in the following, so both must outlive it.
ChooseLookPanel::ChooseLookPanel(
    Studio::Rig& rig, const Platform::Observable<std::vector<Studio::SourceChoice>>& chosen,
    const Platform::Observable<std::optional<StreamBase::SourceID>>& trial,
    Platform::MainQueue& main, QWidget* parent)
    : QWidget(parent), rig_(rig), stack_(new QVBoxLayout(this)) {
  stack_->setContentsMargins(0, 0, 0, 0);
  stack_->setSpacing(0);
  // Both lambdas share these cells through their own pointers, so the values last as long as
  // either function does.
  auto anyChosen = std::make_shared<bool>(false);
  auto tried = std::make_shared<std::optional<StreamBase::SourceID>>();
  observations_.follow(
      main,
      [&chosen, &trial, anyChosen, tried] {
        *anyChosen = !chosen.get().empty();
        *tried = trial.get();
      },
      [this, anyChosen, tried] { showLook(*anyChosen, *tried); });
}

// The following ends before any member or child widget goes, because its second function holds a
// bare `this`.
ChooseLookPanel::~ChooseLookPanel() { observations_.endAll(); }

void ChooseLookPanel::showLook(bool anyChosen, std::optional<StreamBase::SourceID> trial) {
  // Emplaced: an optional made of an empty one would be empty itself, and a choice without a
  // try-out would look like no choice.
  std::optional<std::optional<StreamBase::SourceID>> wanted;
  // Three states result: empty for no choice, an empty ID inside for a choice without a try-out,
  // and the ID itself once there is one.
  if (anyChosen) wanted.emplace(trial);
  // The null test matters on the first call: with nothing chosen, empty would equal empty and the
  // hint would never be built. An unchanged state keeps the running look.
  if (shown_ != nullptr && wanted == shownTrial_) return;
  if (shown_ != nullptr) {
    stack_->removeWidget(shown_);
    // Deleted at once, so the old look is gone before the next one is made.
    delete shown_;
  }
  shownTrial_ = wanted;
  if (!anyChosen) {
    shown_ = new EmptyLook;
  } else {
    shown_ = new QWidget;
    auto* look = new QVBoxLayout(shown_);
    look->setContentsMargins(0, 0, 0, 0);
    look->setSpacing(spacing);
    look->addWidget(new LiveLook(rig_, std::move(trial), lookWidth), 0, Qt::AlignLeft);
    look->addWidget(secondaryText(QStringLiteral("Check it is the right one.")));
  }
  stack_->addWidget(shown_);
}

}  // namespace QovVovividir
