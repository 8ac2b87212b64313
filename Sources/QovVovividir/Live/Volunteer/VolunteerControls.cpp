/*
 * Works in two steps: read copies what the studio says into shown_, and present sets the texts,
 * visibility and enabled state of the buttons from shown_ without asking the studio again. Clicks
 * go straight to the switcher, the layers or the session, apart from "Go live", which raises a
 * flag in the model. The layer buttons take their row's id from shown_, so a click acts on the row
 * that was last read.
 */
#include "QovVovividir/Live/Volunteer/VolunteerControls.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <algorithm>
#include <string>
#include <vector>

#include "QovVovividir/Kit/Controls/HoldToEndButton.h"
#include "QovVovividir/Kit/Controls/QovButton.h"
#include "QovVovividir/Live/Window/LiveModel.h"
#include "Studio/Session/Rig.h"

namespace QovVovividir {
namespace {

using Kind = QovButtonStyle::Kind;
constexpr int buttonHeight = 56;

QString text(const std::string& value) { return QString::fromStdString(value); }

// A button of the rows; it takes clicks only, since no key acts on this screen.
QovButton* button(const char* id, const char* title, Kind kind) {
  auto* made = new QovButton(title, {kind, buttonHeight, false});
  made->setObjectName(QString::fromLatin1(id));
  made->setFocusPolicy(Qt::NoFocus);
  return made;
}

std::optional<Studio::LayerItem> firstOfKind(const std::vector<Studio::LayerItem>& rows,
                                             Studio::LayerRowKind kind) {
  // Rows are searched in list order, so with several of a kind the first one wins. The result is a
  // copy and stays valid after the list is gone.
  const auto found = std::find_if(rows.begin(), rows.end(),
                                  [&](const Studio::LayerItem& row) { return row.kind == kind; });
  if (found == rows.end()) return std::nullopt;
  return *found;
}

}  // namespace

VolunteerControls::VolunteerControls(Platform::MainQueue& main, Studio::Rig& rig, LiveModel& model,
                                     QWidget* parent)
    : QWidget(parent), rig_(rig) {
  Studio::Switcher& switcher = rig.switcher();
  Studio::LayerActions& layers = rig.layers();

  hold_ = button("volunteer.hold", "Hold slide", Kind::secondary);
  connect(hold_, &QAbstractButton::clicked, this, [&switcher] { switcher.hold(); });
  queueHold_ = button("volunteer.hold.queue", "Queue hold slide", Kind::secondary);
  connect(queueHold_, &QAbstractButton::clicked, this, [this, &layers] {
    // Looked up at the click, not when the connection is made, because the row changes with the
    // scene and may be absent.
    if (shown_.holdRow) layers.queue(shown_.holdRow->id);
  });
  musicBreak_ = button("volunteer.musicbreak", "Music break", Kind::secondary);
  connect(musicBreak_, &QAbstractButton::clicked, this, [&switcher] { switcher.musicBreak(); });
  Studio::ServiceSession& session = rig.session();
  // Ends the session directly, with no sheet in between; the button's hold takes the place of a
  // question.
  end_ = new HoldToEndButton(main, [&session] { session.end(); });
  goLive_ = button("volunteer.golive", "Go live", Kind::live);
  goLive_->setSymbol("dot.radiowaves.left.and.right", false);
  connect(goLive_, &QAbstractButton::clicked, this, [&model] { model.goLive.set(true); });

  // The three lower-third buttons start without a title; present fills it in with the current
  // word.
  show_ = button("volunteer.lowerthird.show", "", Kind::secondary);
  connect(show_, &QAbstractButton::clicked, this, [this, &layers, &switcher] {
    // The style is also read at the click, so the latest choice applies.
    if (shown_.lowerThirdRow) layers.showNow(shown_.lowerThirdRow->id, switcher.style());
  });
  queue_ = button("volunteer.lowerthird.queue", "", Kind::secondary);
  connect(queue_, &QAbstractButton::clicked, this, [this, &layers] {
    if (shown_.lowerThirdRow) layers.queue(shown_.lowerThirdRow->id);
  });
  clear_ = button("volunteer.lowerthird.clear", "", Kind::secondary);
  connect(clear_, &QAbstractButton::clicked, this, [this, &layers] {
    if (shown_.lowerThirdRow) layers.clear(shown_.lowerThirdRow->id);
  });
  take_ = button("volunteer.take", "Take", Kind::primary);
  connect(take_, &QAbstractButton::clicked, this, [&switcher] { switcher.take(); });

  // Places the first list at the left edge and the second at the right, with the stretch between
  // them taking up the slack. The line has no parent until addLayout takes it over.
  const auto row = [](std::initializer_list<QWidget*> before, std::initializer_list<QWidget*> after) {
    auto* line = new QHBoxLayout;
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(12);
    for (QWidget* each : before) line->addWidget(each, 0, Qt::AlignVCenter);
    line->addStretch(1);
    for (QWidget* each : after) line->addWidget(each, 0, Qt::AlignVCenter);
    return line;
  };
  auto* rows = new QVBoxLayout(this);
  rows->setContentsMargins(0, 0, 0, 0);
  rows->setSpacing(12);
  // Hidden buttons take no room, so "End" and "Go live", of which present shows exactly one, share
  // the right end of the row.
  rows->addLayout(row({hold_, queueHold_, musicBreak_}, {end_, goLive_}));
  rows->addLayout(row({show_, queue_, clear_}, {take_}));

  observations_.follow(main, [this] { read(); }, [this] { present(); });
}

void VolunteerControls::read() {
  const Studio::Switcher& switcher = rig_.switcher();
  shown_.holding = switcher.holding();
  shown_.musicBreakOn = switcher.musicBreakOn();
  shown_.liveName = rig_.name(rig_.liveScene());
  // Needs liveName from the line above, so the order matters. Outside a break the text is empty
  // and present does not use it.
  shown_.musicBreakReturn =
      shown_.musicBreakOn ? switcher.musicBreakReturn(shown_.liveName) : std::string();
  // The buttons act on the scene on air only: with none on air the studio lists the scene in
  // Next, whose layers this screen does not offer.
  const bool liveListed = rig_.listing().kind() == Studio::LayerListing::Case::live;
  // An empty list makes everything derived below fall away together: no hold row, no lower-third
  // row and nothing queued, so those buttons hide.
  const std::vector<Studio::LayerItem> rows =
      liveListed ? rig_.rows() : std::vector<Studio::LayerItem>();
  shown_.holdRow = firstOfKind(rows, Studio::LayerRowKind::holdingSlide);
  shown_.lowerThirdRow = firstOfKind(rows, Studio::LayerRowKind::lowerThird);
  // A queued layer of any kind counts, not just the two that have buttons here, so "Take" can
  // appear for another layer.
  shown_.queued = std::any_of(rows.begin(), rows.end(), [](const Studio::LayerItem& row) {
    return row.state == Studio::LayerItem::State::next;
  });
  const auto lowerThird =
      liveListed ? rig_.layers().lowerThird() : std::optional<SceneCore::LowerThird>();
  // A missing or empty name falls back to "name": the buttons read "Show name", while a lower
  // third called "Welcome" gives "Show Welcome".
  shown_.lowerThirdWord = lowerThird && !lowerThird->name.empty() ? lowerThird->name : "name";
  shown_.live = rig_.session().isLive();
}

void VolunteerControls::present() {
  // The one button works both ways: its click calls hold() in either state and just the title
  // tells them apart. With no scene name it reads "Back to the scene".
  hold_->setText(shown_.holding
                     ? QStringLiteral("Back to ") + text(shown_.liveName.value_or("the scene"))
                     : QStringLiteral("Hold slide"));
  // The program refuses the hold during a music break.
  hold_->setEnabled(!shown_.musicBreakOn);
  queueHold_->setVisible(shown_.holdRow.has_value());
  // The row is tested first, so canQueue is never read from an empty optional.
  queueHold_->setEnabled(shown_.holdRow && shown_.holdRow->canQueue);
  musicBreak_->setText(shown_.musicBreakOn ? text(shown_.musicBreakReturn)
                                           : QStringLiteral("Music break"));
  // The button turns to the live style for the length of the break, with the way back as its
  // title.
  musicBreak_->setButtonStyle(
      {shown_.musicBreakOn ? Kind::live : Kind::secondary, buttonHeight, false});
  end_->setVisible(shown_.live);
  goLive_->setVisible(!shown_.live);

  const bool lowerThird = shown_.lowerThirdRow.has_value();
  const QString word = text(shown_.lowerThirdWord);
  show_->setText(QStringLiteral("Show ") + word);
  queue_->setText(QStringLiteral("Queue ") + word);
  clear_->setText(QStringLiteral("Clear ") + word);
  // The texts above are set even when there is no row, which does no harm as the buttons are then
  // hidden.
  for (QovButton* each : {show_, queue_, clear_}) each->setVisible(lowerThird);
  // Visibility follows the row's presence and enabling follows what the row allows, so a button
  // that cannot act now stays in its place, greyed.
  show_->setEnabled(lowerThird && shown_.lowerThirdRow->canShow);
  queue_->setEnabled(lowerThird && shown_.lowerThirdRow->canQueue);
  clear_->setEnabled(lowerThird && shown_.lowerThirdRow->canClear);
  // Nothing waiting means no "Take" at all, rather than a disabled one.
  take_->setVisible(shown_.queued);
}

}  // namespace QovVovividir
