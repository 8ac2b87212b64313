/*
 * Builds the panel's header and four sections, then keeps them current in two steps: read gathers
 * everything from the studio and the model into read_, and present sets the widgets from read_
 * alone. The buttons change the studio or a flag of the model, not read_, so a change shows up
 * here only through the next read. The make and present methods of each section work in pairs on
 * the same widgets.
 */
#include "QovVovividir/ThisSunday/Content/ContentSections.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>

#include "QovVovividir/Kit/Controls/QovButton.h"
#include "QovVovividir/Kit/Look/Hairline.h"
#include "QovVovividir/Kit/Look/RoundedBox.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Rows/EditableRow.h"
#include "QovVovividir/Kit/Text/SheetText.h"
#include "QovVovividir/Pieces/Workspace/WorkspaceModels.h"
#include "QovVovividir/ThisSunday/Content/ContentSection.h"
#include "QovVovividir/ThisSunday/Content/InnerList.h"
#include "QovVovividir/ThisSunday/Page/ThisSundayModel.h"
#include "Studio/Session/Rig.h"
#include "Studio/Setup/SundayChecks.h"

namespace QovVovividir {

namespace {

constexpr int inset = 16;
constexpr double radius = 14;
constexpr int buttonHeight = 28;

}  // namespace

ContentSections::ContentSections(Studio::Rig& rig, ThisSundayModel& model, QWidget* parent)
    : QWidget(parent), rig_(rig), model_(model) {
  setObjectName(QStringLiteral("sunday.content"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(makeHeader());
  // A braced list is evaluated from left to right, so the sections are made and stacked in the
  // order written here.
  for (ContentSection* section : {makeSlides(), makeCountdown(), makeNames(), makeBackgrounds()}) {
    column->addWidget(hairline(Qt::Horizontal, this));
    column->addWidget(section);
  }
  column->addStretch(1);

  // Must come after the sections are made, because present uses the widgets that the four make
  // methods store.
  observations_.follow(
      rig_.main(), [this] { read(); }, [this] { present(); });
}

ContentSections::~ContentSections() {
  // The observation callbacks hold this, so they end before anything else is taken down.
  observations_.endAll();
  // An open question answered after the panel is gone removes nothing.
  if (question_) {
    // Drops the finished handler set in askRemoval, which would use rig_ and removing_ of a panel
    // that no longer exists.
    QObject::disconnect(question_, nullptr, this, nullptr);
    question_->deleteLater();
  }
}

QWidget* ContentSections::makeHeader() {
  auto* header = new QWidget(this);
  QLabel* title = sheetText(Theme::font(16, Theme::Weight::semibold), Theme::text(), header);
  title->setText(QStringLiteral("What will be on screen"));
  auto* row = new QHBoxLayout(header);
  row->setContentsMargins(inset, inset, inset, inset);
  row->addWidget(title);
  row->addStretch(1);
  return header;
}

QovButton* ContentSections::makeButton(const char* title, const char* identifier, QWidget* parent) {
  auto* button =
      new QovButton(title, {QovButtonStyle::Kind::secondary, buttonHeight, false}, parent);
  button->setObjectName(QString::fromUtf8(identifier));
  return button;
}

QLabel* ContentSections::note(const QString& text, QWidget* parent) {
  QLabel* label = sheetText(Theme::body(), Theme::secondaryText(), parent);
  label->setText(text);
  return label;
}

void ContentSections::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  paintRoundedBox(painter, QRectF(rect()), radius, Theme::panel(), Theme::hairline());
}

// Everything shown hangs on these reads: the show and the plan through the Sunday actions, the
// inputs' names and kinds, the model's boards, the church's deck pick and countdown designs.
void ContentSections::read() {
  Studio::SundayActions& sunday = rig_.sunday();
  (void)rig_.inputs().all();
  WorkspaceModels* workspace = model_.workspace.get();
  // The new state is gathered aside and moved into read_ as a whole at the end, so present does
  // not mix old and new values.
  Read read;
  read.slides = sunday.slides();
  read.hasWorkspace = workspace != nullptr;
  // Without a workspace there is no library to ask, and the deck counts as not chosen.
  read.deckChosen = workspace != nullptr && workspace->library->sundayDeck().has_value();
  read.countdown = sunday.countdown();
  read.time = countdownTime(read.countdown, sunday.plan().start, sunday.calendar(), model_.now());
  for (Studio::SundayCheck& row : Studio::SundayChecks::rows(sunday.facts(), false)) {
    if (row.id != "countdown") continue;
    // The row can be moved from because the loop ends right after it. When no row has this id,
    // countdownCheck stays empty and presentCountdown shows its note instead of the line.
    read.countdownCheck = std::move(row);
    break;
  }
  read.designName =
      countdownDesignName(sunday.countdownDesign(),
                          workspace != nullptr ? &workspace->countdowns->choices.get() : nullptr);
  read.names = sunday.names();
  const StreamBase::SharedList<SceneCore::Scene>& parts = sunday.parts();
  for (const SceneCore::Scene& part : parts) {
    read.parts.push_back({part.id, part.name.empty() ? part.type : part.name});
  }
  read.backgrounds = contentBackgrounds(parts, rig_.inputs().cameras(), rig_.inputs().names());
  read_ = std::move(read);
}

void ContentSections::present() {
  presentSlides();
  presentCountdown();
  presentNames();
  presentBackgrounds();
}

// Rows are added and deleted only at the end, so rows, the list's layout and inputs keep the same
// order. With 3 rows and 5 inputs, three rows are updated and two are made; with 3 rows and 1
// input, the last two are deleted and the first is updated.
void ContentSections::showRows(std::vector<EditableRow*>& rows,
                               std::vector<EditableRow::Inputs> inputs, InnerList& list) {
  while (rows.size() > inputs.size()) {
    // Deleting a widget also takes it out of its layout, so only the pointer is left to drop.
    delete rows.back();
    rows.pop_back();
  }
  for (std::size_t index = 0; index < inputs.size(); ++index) {
    if (index < rows.size()) {
      rows[index]->setInputs(std::move(inputs[index]));
      continue;
    }
    auto* row = new EditableRow(std::move(inputs[index]));
    list.rows().addWidget(row);
    rows.push_back(row);
  }
  list.setRowCount(static_cast<int>(rows.size()));
}

}  // namespace QovVovividir
