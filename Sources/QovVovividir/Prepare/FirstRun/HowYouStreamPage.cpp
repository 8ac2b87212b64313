/*
 * Puts both setup questions on one scrolling page, where the first run shows them one step at a
 * time. All the work is in the constructor: it builds the column, wraps it in a holder and hands
 * that to the scroll area, which owns it. Answers are handled inside the question widgets, so the
 * page keeps no state.
 */
#include "QovVovividir/Prepare/FirstRun/HowYouStreamPage.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Text/SheetText.h"
#include "QovVovividir/Prepare/FirstRun/SetupQuestions.h"

namespace QovVovividir {

HowYouStreamPage::HowYouStreamPage(Studio::Rig& rig, QWidget* parent) : QScrollArea(parent) {
  setObjectName("setup");
  setFrameShape(QFrame::NoFrame);
  setWidgetResizable(true);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  viewport()->setAutoFillBackground(false);

  auto* page = new QWidget;
  page->setMaximumWidth(widest);
  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(32, 32, 32, 32);
  column->setSpacing(24);
  QLabel* title = sheetText(Theme::font(30, Theme::Weight::bold), Theme::text());
  title->setText("How you stream");
  column->addWidget(title);
  // The last argument is false here and true in the first-run wizard.
  column->addWidget(new SetupQuestions(rig, 1, false));
  column->addWidget(new SetupQuestions(rig, 2, false));
  QLabel* size = sheetText(Theme::body(), Theme::secondaryText());
  size->setObjectName("setup.pictureSize");
  // The size name is read once, while the page is built.
  size->setText(QString::fromUtf8("Picture size: ") + QString::fromStdString(rig.canvasName()) +
                QString::fromUtf8(". Change it in Settings › Video."));
  column->addWidget(size);
  column->addStretch(1);

  // Kept to the leading edge however wide the screen.
  auto* holder = new QWidget;
  auto* row = new QHBoxLayout(holder);
  row->setContentsMargins(0, 0, 0, 0);
  // The page takes the full width up to its maximum; beyond 1760 the rest goes to the trailing
  // stretch.
  row->addWidget(page, 1);
  row->addStretch(0);
  setWidget(holder);
}

}  // namespace QovVovividir
