/*
 * Shows the first alarm of the health board and owns a pop-up with the whole list. present
 * rebuilds the badge and the sentence from the board, while setShowingAdvice is the one place that
 * opens or closes the pop-up. A close that starts in the pop-up comes back through its hide event,
 * so showingAdvice_ agrees with what is on screen.
 */
#include "QovVovividir/Live/Volunteer/VolunteerAlarmBanner.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include <functional>
#include <utility>

#include "QovVovividir/Kit/Controls/QovButton.h"
#include "QovVovividir/Kit/Look/RoundedBox.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Marks/Badge.h"
#include "QovVovividir/Kit/Text/ClampedText.h"
#include "QovVovividir/Live/Window/AlarmsView.h"
#include "Studio/Session/Rig.h"

namespace QovVovividir {
namespace {

constexpr int adviceWidth = 420;
constexpr int padding = 12;

}  // namespace

// The pop-up of the full alarms list; closing it, by any road, is told to the banner. A press
// outside it only closes it, so a press on "What to do" while it is open does not open it again.
class VolunteerAlarmBanner::Advice final : public QWidget {
 public:
  Advice(Platform::MainQueue& main, Studio::Rig& rig, QWidget* owner, std::function<void()> closed)
      : QWidget(owner, Qt::Popup), closed_(std::move(closed)) {
    setObjectName(QStringLiteral("volunteer.advice"));
    // Qt would otherwise pass the press that closed the pop-up on to the widget beneath. On the
    // button that would become a click with showingAdvice_ already false, and the list would open
    // again.
    setAttribute(Qt::WA_NoMouseReplay);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(padding, padding, padding, padding);
    auto* alarms = new AlarmsView(main, rig, this);
    alarms->setFixedWidth(adviceWidth);
    column->addWidget(alarms);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintRoundedBox(painter, QRectF(rect()), 10, Theme::panel(), Theme::hairline());
  }

  void hideEvent(QHideEvent* event) override {
    QWidget::hideEvent(event);
    // Also reached when the banner itself hides the pop-up; setShowingAdvice then finds its flag
    // already false and returns.
    closed_();
  }

 private:
  std::function<void()> closed_;
};

VolunteerAlarmBanner::VolunteerAlarmBanner(Platform::MainQueue& main, Studio::Rig& rig,
                                           QWidget* parent)
    : QWidget(parent), rig_(rig), row_(new QHBoxLayout(this)) {
  setObjectName(QStringLiteral("volunteer.alarm"));
  row_->setContentsMargins(padding, padding, padding, padding);
  row_->setSpacing(12);
  whatToDo_ = new QovButton("What to do", {QovButtonStyle::Kind::secondary, 36, false});
  whatToDo_->setObjectName(QStringLiteral("volunteer.whattodo"));
  whatToDo_->setFocusPolicy(Qt::NoFocus);
  row_->addStretch(1);
  row_->addWidget(whatToDo_, 0, Qt::AlignVCenter);
  advice_ = new Advice(main, rig, this, [this] { setShowingAdvice(false); });
  connect(whatToDo_, &QAbstractButton::clicked, this, [this] { setShowingAdvice(!showingAdvice_); });
  observations_.follow(main, [this] { present(); });
}

// The pop-up goes with the banner; told nothing then, since the banner is going too.
VolunteerAlarmBanner::~VolunteerAlarmBanner() {
  // Observation ends first, so present cannot run on a banner that is being taken apart.
  observations_.endAll();
  // advice_ is null before the deletion starts, so a hide event from it stops at the first check
  // in setShowingAdvice. Left to the base class, the pop-up would be deleted after this class's
  // members are gone.
  delete std::exchange(advice_, nullptr);
}

QWidget& VolunteerAlarmBanner::advice() const { return *advice_; }

void VolunteerAlarmBanner::present() {
  const Studio::AlarmBoard& board = rig_.health().board();
  // Both are null on the first run, where delete does nothing. A deleted widget also leaves the
  // row.
  delete urgency_;
  delete sentence_;
  // Cleared because the branch without alarms returns before new ones are made; the next call
  // would otherwise delete them twice.
  urgency_ = nullptr;
  sentence_ = nullptr;
  setVisible(!board.top.empty());
  if (board.top.empty()) {
    setShowingAdvice(false);
    return;
  }
  const HealthWatch::Alarm& alarm = board.top.front();
  if (alarm.level() == HealthWatch::Alarm::Level::fix) {
    urgency_ = new Badge(QStringLiteral("Fix"), Theme::red(), Theme::onRed());
  } else {
    // Any level other than fix reads "Look".
    urgency_ = new Badge(QStringLiteral("Look"), Theme::amber(), Theme::onAmber());
  }
  urgency_->setObjectName(QStringLiteral("volunteer.alarm.level"));
  auto* sentence = new ClampedText(QString::fromStdString(alarm.sentence()), Theme::controlTitle(),
                                   Theme::text(), 2, false);
  sentence->setObjectName(QStringLiteral("volunteer.alarm.sentence"));
  // The text's own width hint is ignored, so a long sentence does not push the banner wider.
  sentence->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
  sentence_ = sentence;
  // Positions 0 and 1 come before the stretch and the button that the constructor added.
  row_->insertWidget(0, urgency_, 0, Qt::AlignVCenter);
  row_->insertWidget(1, sentence_, 1, Qt::AlignVCenter);
}

void VolunteerAlarmBanner::setShowingAdvice(bool showing) {
  if (!advice_ || showingAdvice_ == showing) return;
  // Set before hide(), whose hide event calls back into this method.
  showingAdvice_ = showing;
  if (!showing) {
    advice_->hide();
    return;
  }
  // Sized first, since the position below depends on the width.
  advice_->adjustSize();
  // Under the button, its trailing edge at the button's.
  const QPoint corner = whatToDo_->mapToGlobal(QPoint(whatToDo_->width(), whatToDo_->height() + 4));
  // With the button ending at x 900, a pop-up 444 wide (420 of list and 12 each side) starts at
  // 456.
  advice_->move(corner.x() - advice_->width(), corner.y());
  advice_->show();
}

void VolunteerAlarmBanner::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  paintRoundedBox(painter, QRectF(rect()), 10, Theme::control());
}

}  // namespace QovVovividir
