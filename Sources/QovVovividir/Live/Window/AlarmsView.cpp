/*
 * Shows the health board's top alarms as a card that is thrown away and built anew each time the
 * view is told to present. For each alarm present() makes a line of badge, sentence and up to two
 * buttons, then adds the board's closing sentences. A press changes nothing here: it hands the
 * button's proposal to the rig's health, and the lines alter only when the board is next
 * presented.
 */
#include "QovVovividir/Live/Window/AlarmsView.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "QovVovividir/Kit/Controls/QovButton.h"
#include "QovVovividir/Kit/Look/RoundedBox.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Marks/Badge.h"
#include "QovVovividir/Kit/Text/OneLineText.h"
#include "Studio/Health/HealthBoard.h"

namespace QovVovividir {
namespace {

// The card the lines stand on.
class AlarmCard : public QWidget {
 public:
  AlarmCard() {
    setObjectName(QStringLiteral("alarms"));
    auto* lines = new QVBoxLayout(this);
    lines->setContentsMargins(8, 8, 8, 8);
    lines->setSpacing(4);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintRoundedBox(painter, QRectF(rect()), 10, Theme::control(), Qt::transparent);
  }
};

// Makes a closing sentence, which wraps over several lines where an alarm's own sentence is cut to
// one. Plain text format shows any markup in it as written.
QLabel* note(const std::string& text) {
  auto* line = new QLabel(QString::fromStdString(text));
  line->setTextFormat(Qt::PlainText);
  line->setWordWrap(true);
  line->setFont(Theme::body());
  QPalette colours = line->palette();
  colours.setColor(QPalette::WindowText, Theme::secondaryText());
  line->setPalette(colours);
  return line;
}

}  // namespace

AlarmsView::AlarmsView(Platform::MainQueue& main, Studio::Rig& rig, QWidget* parent)
    : QWidget(parent), rig_(rig) {
  // As tall as its lines, however much room the window offers.
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  observations_.follow(main, [this] { present(rig_.health().board()); });
}

void AlarmsView::present(const Studio::AlarmBoard& board) {
  // The board changes after a press on the main queue's next turn, never inside the press, so
  // the old lines may go at once.
  delete card_;
  // Cleared before the early return below; otherwise the next call would delete the same card a
  // second time.
  card_ = nullptr;
  // A layout gives a hidden widget no room, which is how the view takes no space without alarms.
  setVisible(!board.top.empty());
  if (board.top.empty()) return;
  card_ = new AlarmCard;
  // The cast relies on AlarmCard's constructor having set a QVBoxLayout; a change of layout there
  // must be made here too.
  auto* lines = static_cast<QVBoxLayout*>(card_->layout());
  for (const HealthWatch::Alarm& alarm : board.top) {
    auto* line = new QHBoxLayout;
    line->setSpacing(8);
    // There are two badges only, so a level other than fix is shown as "Look".
    const bool fix = alarm.level() == HealthWatch::Alarm::Level::fix;
    line->addWidget(fix ? new Badge(QStringLiteral("Fix"), Theme::red(), Theme::onRed())
                        : new Badge(QStringLiteral("Look"), Theme::amber(), Theme::onAmber()));
    line->addWidget(new OneLineText(QString::fromStdString(alarm.sentence()), Theme::body(),
                                    Theme::text(), 1),
                    1);
    line->addSpacing(8);
    // Captures by reference because it is called only within this turn of the loop. The click
    // handler inside outlives the turn and so keeps its own copy of the proposal.
    const auto button = [&](const HealthWatch::Proposal& proposal, const char* id) {
      auto* pressed = new QovButton(proposal.label(), {QovButtonStyle::Kind::secondary, 28, false});
      pressed->setObjectName(QString::fromLatin1(id));
      connect(pressed, &QAbstractButton::clicked, this,
              [this, proposal] { rig_.health().act(proposal); });
      line->addWidget(pressed);
    };
    // Either button may be absent. When both are there the dismissal comes first, which leaves the
    // fix at the end of the line.
    if (alarm.dismissal()) button(*alarm.dismissal(), "alarm.dismiss");
    if (alarm.proposal()) button(*alarm.proposal(), "alarm.act");
    lines->addLayout(line);
  }
  if (const auto more = board.moreSentence()) lines->addWidget(note(*more));
  if (const auto scope = board.scopeSentence()) lines->addWidget(note(*scope));
  // The card has had no parent until now; this makes it the view's child, deleted with the view if
  // no later call deletes it first.
  layout()->addWidget(card_);
}

}  // namespace QovVovividir
