/*
 * Builds a row once from its check and afterwards changes only the meter. The constructor lays the
 * parts out from left to right and leaves out the meter, proofs or button when the check has none,
 * so level_, meterName_ and button_ may be null. refresh looks up the input's name and level in
 * the studio, and a click on the button passes the check's action to act.
 */
#include "QovVovividir/ThisSunday/Checks/CheckRow.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

#include "QovVovividir/Kit/Controls/QovButton.h"
#include "QovVovividir/Kit/Look/RoundedBox.h"
#include "QovVovividir/Kit/Look/Symbols.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Rows/LevelBar.h"
#include "QovVovividir/Kit/Text/OneLineText.h"
#include "QovVovividir/Kit/Text/WrappedText.h"
#include "QovVovividir/ThisSunday/Checks/CameraProof.h"
#include "Studio/Session/Rig.h"

namespace QovVovividir {

// The body reads check_ and not check, which has already been moved from. The check's id gives the
// object names: an id of "sound" makes "sunday.check.sound", and its button
// "sunday.check.sound.button".
CheckRow::CheckRow(Studio::Rig& rig, ThisSundayModel& model, const DesktopActions& desktop,
                   Studio::SundayCheck check, QWidget* parent)
    : QWidget(parent), rig_(rig), model_(model), desktop_(desktop), check_(std::move(check)) {
  const QString identifier = QString::fromStdString("sunday.check." + check_.id);
  setObjectName(identifier);
  setAccessibleName(QString::fromStdString(check_.title));
  setMinimumHeight(minimumHeight);
  // The vertical policy treats the layout's preferred height as a floor, so a layout is free to
  // make the row taller but not to squeeze it below that.
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);

  const bool fix = check_.state == HealthWatch::HealthState::fix;
  auto* symbol = new SymbolView(fix ? "exclamationmark.triangle" : "questionmark.circle",
                                fix ? Theme::amber() : Theme::text(), QSize(18, 18), this);
  // Title and sentence share one widget, so the row's layout sees a single item, and its stretch
  // of 1 lets it take the spare width.
  auto* text = new QWidget(this);
  auto* title = new OneLineText(QString::fromStdString(check_.title), Theme::controlTitle(),
                                Theme::text(), 1, text);
  auto* sentence =
      new WrappedText(QString::fromStdString(check_.sentence),
                      Theme::font(13, Theme::Weight::regular), Theme::secondaryText(), text);
  auto* lines = new QVBoxLayout(text);
  lines->setContentsMargins(0, 0, 0, 0);
  lines->setSpacing(2);
  lines->addWidget(title);
  lines->addWidget(sentence);

  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(16, 8, 16, 8);
  row->setSpacing(12);
  row->addWidget(symbol, 0, Qt::AlignVCenter);
  row->addWidget(text, 1, Qt::AlignVCenter);
  row->addSpacerItem(new QSpacerItem(8, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
  if (check_.meter) {
    meterName_ = new OneLineText(QString(), Theme::font(12, Theme::Weight::regular),
                                 Theme::secondaryText(), 1, this);
    level_ = new LevelBar(0, this);
    level_->setFixedSize(96, 8);
    row->addWidget(meterName_, 0, Qt::AlignVCenter);
    row->addWidget(level_, 0, Qt::AlignVCenter);
    // Fills in the name and level straight away; it must follow the creation of both widgets,
    // since refresh uses them without a null test.
    refresh();
  }
  for (const StreamBase::SourceID& camera : check_.pictures) {
    auto* proof = new CameraProof(rig_, camera, this);
    proofs_.push_back(proof);
    row->addWidget(proof, 0, Qt::AlignVCenter);
  }
  if (check_.action) {
    button_ =
        new QovButton(check_.actionTitle,
                      QovButtonStyle{.kind = QovButtonStyle::Kind::secondary, .height = 32}, this);
    button_->setObjectName(identifier + QStringLiteral(".button"));
    // check_ is const, so the action found here is still present at every later click.
    connect(button_, &QAbstractButton::clicked, this, [this] { act(*check_.action); });
    row->addWidget(button_, 0, Qt::AlignVCenter);
  }
}

void CheckRow::refresh() {
  // The list refreshes every row it keeps, with or without a meter, so this test also guards the
  // two null pointers.
  if (!check_.meter) return;
  const StreamBase::SourceID& input = *check_.meter;
  // The names and the sounds are held in locals because the iterators found in them are used after
  // the lookup.
  const std::unordered_map<StreamBase::SourceID, std::string> names = rig_.inputs().names();
  const auto named = names.find(input);
  meterName_->setText(named == names.end() ? QString() : QString::fromStdString(named->second));
  const std::vector<Studio::SoundLine> sounds = rig_.sounds();
  const auto line = std::find_if(sounds.begin(), sounds.end(),
                                 [&](const Studio::SoundLine& each) { return each.id == input; });
  // An input with no sound line reads as 0, an empty bar, just as an input with no name gets empty
  // text above.
  level_->setFraction(line == sounds.end() ? 0 : line->fraction);
}

void CheckRow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const bool fix = check_.state == HealthWatch::HealthState::fix;
  paintRoundedBox(painter, QRectF(rect()), radius, Theme::control(),
                  fix ? Theme::amber() : QColor(Qt::transparent));
}

}  // namespace QovVovividir
