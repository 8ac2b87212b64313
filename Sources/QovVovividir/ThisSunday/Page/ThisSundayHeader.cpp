/*
 * Builds the screen's title block and its two controls, and keeps the service time current. The
 * time's text starts empty and is filled by the function given to observations_, which asks the
 * studio's plan for the wording. Printing is left to the callback passed in, while the mode switch
 * works on the model directly.
 */
#include "QovVovividir/ThisSunday/Page/ThisSundayHeader.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <utility>

#include "QovVovividir/Kit/Controls/QovButton.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Text/OneLineText.h"
#include "QovVovividir/ThisSunday/Page/ThisSundayModeSwitch.h"
#include "QovVovividir/ThisSunday/Page/ThisSundayModel.h"
#include "Studio/Session/Rig.h"
#include "Studio/Setup/SundayActions.h"

namespace QovVovividir {

namespace {

constexpr double titleSize = 30;
constexpr int printHeight = 36;

}  // namespace

ThisSundayHeader::ThisSundayHeader(Studio::Rig& rig, ThisSundayModel& model,
                                   std::function<void()> print, QWidget* parent)
    : QWidget(parent), when_(new OneLineText({}, Theme::body(), Theme::secondaryText(), 1, this)) {
  setObjectName(QStringLiteral("sunday.header"));
  auto* words = new QVBoxLayout;
  words->setSpacing(2);
  words->addWidget(new OneLineText(QStringLiteral("This Sunday"),
                                   Theme::font(titleSize, Theme::Weight::bold), Theme::text(), 1,
                                   this));
  when_->setObjectName(QStringLiteral("sunday.when"));
  words->addWidget(when_);

  auto* printing = new QovButton("Print Sunday at a glance",
                                 {QovButtonStyle::Kind::secondary, printHeight, false}, this);
  printing->setObjectName(QStringLiteral("sunday.print"));
  printing->setSymbol("printer", SymbolPlace::before);
  // The header knows nothing of how printing is done; the callback is moved into the connection
  // and lives as long as that does.
  QObject::connect(printing, &QovButton::clicked, this, std::move(print));

  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  // The words take the spare width, which holds the button and the switch at the trailing edge,
  // level with the top of the title.
  row->addLayout(words, 1);
  row->addWidget(printing, 0, Qt::AlignTop);
  row->addSpacing(12);
  row->addWidget(new ThisSundayModeSwitch(model, rig.main(), this), 0, Qt::AlignTop);

  // The clock is read inside the function, so each run words the service time against the present
  // moment and not the moment the header was made.
  observations_.follow(rig.main(), [this, &rig, &model] {
    const Studio::SundayActions& sunday = rig.sunday();
    when_->setText(QString::fromStdString(
        sunday.plan().when(model.now(), sunday.calendar(), sunday.writing())));
  });
}

}  // namespace QovVovividir
