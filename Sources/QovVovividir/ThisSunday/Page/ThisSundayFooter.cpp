/*
 * Builds the button row of one step from that step's place in the sequence. The step's number,
 * less one and plus one, is looked up to find its neighbours, and a missing neighbour decides the
 * row's shape: no "Back" without one before, "Open Live" in place of "Next: " without one after.
 * The step buttons all go through ThisSundayModel::go(), which shows the target step and records
 * it as opened.
 */
#include "QovVovividir/ThisSunday/Page/ThisSundayFooter.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <optional>
#include <string>
#include <utility>

#include "QovVovividir/Kit/Controls/QovButton.h"
#include "QovVovividir/Kit/Look/Hairline.h"
#include "QovVovividir/ThisSunday/Page/TestPrivatelyButton.h"
#include "QovVovividir/ThisSunday/Page/ThisSundayModel.h"

namespace QovVovividir {

namespace {

constexpr int spacing = 12;

QovButton* button(std::string_view title, QovButtonStyle::Kind kind, const char* identifier,
                  QWidget* parent) {
  auto* made = new QovButton(title, {kind, ThisSundayFooter::buttonHeight, false}, parent);
  made->setObjectName(QString::fromUtf8(identifier));
  return made;
}

}  // namespace

ThisSundayFooter::ThisSundayFooter(Studio::Rig& rig, ThisSundayModel& model, SundayStep step,
                                   std::function<void()> openLive, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("sunday.footer"));
  auto* row = new QHBoxLayout;
  row->setSpacing(spacing);
  // Both are optional, since the number below the first step or above the last one names no step.
  const std::optional<SundayStep> before = sundayStep(number(step) - 1);
  const std::optional<SundayStep> after = sundayStep(number(step) + 1);
  if (before) {
    QovButton* back = button("Back", QovButtonStyle::Kind::secondary, "sunday.back", this);
    back->setSymbol("arrow.left", SymbolPlace::before);
    // The target step is captured by value because `before` is gone by the time of a click; the
    // rig and the model are captured by reference and must outlive the footer.
    QObject::connect(back, &QovButton::clicked, this,
                     [&rig, &model, to = *before] { model.go(to, rig); });
    row->addWidget(back);
  }
  // The stretch stands in the row with or without "Back", so the other buttons keep to the
  // trailing side on the first step too.
  row->addStretch(1);
  if (step == SundayStep::check) row->addWidget(new TestPrivatelyButton(rig, this));
  const std::optional<std::string_view> skip = words(step).skip;
  // A skip needs a step to go to, so skip words on a last step would give no button.
  if (skip && after) {
    QovButton* skipping = button(*skip, QovButtonStyle::Kind::secondary, "sunday.skip", this);
    QObject::connect(skipping, &QovButton::clicked, this,
                     [&rig, &model, to = *after] { model.go(to, rig); });
    row->addWidget(skipping);
  }
  QovButton* main = nullptr;
  if (after) {
    main = button(std::string("Next: ").append(words(*after).title), QovButtonStyle::Kind::primary,
                  "sunday.next", this);
    QObject::connect(main, &QovButton::clicked, this,
                     [&rig, &model, to = *after] { model.go(to, rig); });
  } else {
    main = button("Open Live", QovButtonStyle::Kind::primary, "sunday.openlive", this);
    main->setSymbol("arrow.right", SymbolPlace::after);
    QObject::connect(main, &QovButton::clicked, this, std::move(openLive));
  }
  // Both branches above set `main`, so it is not null here.
  main->setMinimumWidth(leastMainWidth);
  row->addWidget(main);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(spacing);
  column->addWidget(hairline(Qt::Horizontal, this));
  column->addLayout(row);
}

}  // namespace QovVovividir
