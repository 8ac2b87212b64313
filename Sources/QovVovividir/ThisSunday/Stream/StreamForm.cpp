/*
 * Edits the title, time and description of the stream, each with a button that copies it, and
 * shows the thumbnail. The two text boxes hold the words while the form is shown: load() fills
 * them from the plan at each show, and save() writes both back when the description changes, on
 * Return in the title, on hiding and on destruction. Following refreshes the thumbnail and the
 * button that needs a web address, not the words, so a change to the plan does not overwrite
 * typing. The time is left to the StartPicker, which writes to the plan itself.
 */
#include "QovVovividir/ThisSunday/Stream/StreamForm.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include <limits>
#include <utility>

#include "QovVovividir/Kit/Controls/IconButton.h"
#include "QovVovividir/Kit/Controls/QovButton.h"
#include "QovVovividir/Kit/Look/Chrome.h"
#include "QovVovividir/Kit/Look/QovFieldStyle.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Text/SheetText.h"
#include "QovVovividir/Pieces/Workspace/WorkspaceModels.h"
#include "QovVovividir/ThisSunday/Page/ThisSundayModel.h"
#include "QovVovividir/ThisSunday/Stream/StartPicker.h"
#include "QovVovividir/ThisSunday/Stream/ThumbnailBox.h"
#include "Studio/Session/Rig.h"
#include "Studio/Setup/SundayActions.h"

namespace QovVovividir {

namespace {

constexpr int fieldSpacing = 16;
constexpr int labelSpacing = 6;
constexpr int copySpacing = 8;
constexpr int detailsHeight = 88;

QLabel* secondaryLine(const QString& text, QWidget* parent) {
  QLabel* label = sheetText(smallText(), Theme::secondaryText(), parent);
  label->setText(text);
  return label;
}

}  // namespace

StreamForm::StreamForm(Studio::Rig& rig, ThisSundayModel& model, const DesktopActions& desktop,
                       QWidget* parent)
    : QWidget(parent), rig_(rig), model_(model), desktop_(desktop) {
  setObjectName(QStringLiteral("sunday.stream"));
  auto* titleBox = new QovField(titlePlaceholder, "sunday.title", QLineEdit::Normal, {}, this);
  title_ = titleBox->field();
  // A title is kept whole however long it is pasted.
  title_->setMaxLength(std::numeric_limits<int>::max());
  // A title typed without Return is not yet in the plan; the next change to the description, or
  // the form's hiding, writes it.
  QObject::connect(title_, &QLineEdit::returnPressed, this, [this] { save(); });

  start_ = new StartPicker(rig_, model_, this);

  details_ = new QPlainTextEdit;
  details_->setObjectName(QStringLiteral("sunday.details"));
  details_->setFont(Theme::body());
  details_->setTabChangesFocus(true);
  details_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Lines break between words only: breaking inside a word too costs time that grows with the
  // square of its length, so a long pasted run without spaces would hold the screen still.
  details_->setWordWrapMode(QTextOption::WordWrap);
  auto* detailsBox = new Chrome(Chrome::Look{}, details_, this);
  detailsBox->setFixedHeight(detailsHeight);
  QObject::connect(details_, &QPlainTextEdit::textChanged, this, [this] { save(); });

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(fieldSpacing);
  // The copy functions read the boxes when pressed, so unsaved words are copied too.
  column->addWidget(field(QStringLiteral("Title"), titleBox, [this] { return title_->text(); }));
  column->addWidget(field(QStringLiteral("Day and time"), start_, [this] { return dayAndTime(); }));
  column->addWidget(
      field(QStringLiteral("Description"), detailsBox, [this] { return details_->toPlainText(); }));
  column->addWidget(makeThumbnailRow());
  QLabel* closing = secondaryLine(QString::fromUtf8(closingLine), this);
  closing->setWordWrap(true);
  column->addWidget(closing);
  column->addStretch(1);

  // The keys run through the words and the time before any button.
  QWidget* weekday = start_->findChild<QWidget*>(QStringLiteral("sunday.weekday"));
  QWidget* time = start_->findChild<QWidget*>(QStringLiteral("sunday.time"));
  // Both controls are found by the object names StartPicker gives them, so the names must match in
  // the two places. Each call sets one link, and the chain runs title, weekday, time, description.
  QWidget::setTabOrder(title_, weekday);
  QWidget::setTabOrder(weekday, time);
  QWidget::setTabOrder(time, details_);

  observations_.follow(
      rig_.main(), [this] { read(); }, [this] { present(); });
}

// Words typed into a form that goes while shown are kept too.
StreamForm::~StreamForm() {
  observations_.endAll();
  // By the time QWidget's own destructor hides the form, this class's hideEvent() no longer runs,
  // so the save is made here. A form never shown has empty boxes, and saving those would wipe the
  // plan's words.
  if (isVisible()) save();
}

QWidget* StreamForm::field(const QString& label, QWidget* content, std::function<QString()> copy) {
  auto* holder = new QWidget(this);
  auto* column = new QVBoxLayout(holder);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(labelSpacing);
  column->addWidget(secondaryLine(label, holder));
  auto* row = new QHBoxLayout;
  row->setSpacing(copySpacing);
  row->addWidget(content, 1, Qt::AlignTop);
  // The captured copy hides the member of that name, hence the qualified call.
  row->addWidget(new IconButton(
                     "doc.on.doc", QStringLiteral("Copy ") + label.toLower(), Theme::text(),
                     [copy = std::move(copy)] { StreamForm::copy(copy()); }, holder),
                 0, Qt::AlignTop);
  column->addLayout(row);
  return holder;
}

void StreamForm::read() {
  const Studio::SundayActions& sunday = rig_.sunday();
  Read read;
  if (const std::optional<Platform::Url> stored = sunday.thumbnail())
    read.thumbnail = stored->filePath();
  const WorkspaceModels* workspace = model_.workspace.get();
  // An empty address counts as none, so present() hides the button just as it does without a
  // workspace.
  if (workspace != nullptr && !workspace->webURL.absoluteString.empty()) {
    read.web = QUrl(QString::fromStdString(workspace->webURL.absoluteString));
  }
  read_ = std::move(read);
}

void StreamForm::present() {
  thumbnail_->showFile(read_.thumbnail);
  make_->setVisible(read_.web.has_value());
}

void StreamForm::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // A thumbnail file deleted while the form was away is seen as gone.
  read();
  present();
  load();
}

void StreamForm::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  save();
}

// The title first: the description's change handler saves both, and the plan's own pair is
// what it then finds, so loading writes nothing.
void StreamForm::load() {
  const Studio::SundayPlan& plan = rig_.sunday().plan();
  // setText does not emit returnPressed, so this writes nothing. With the description first, its
  // change would save the box's older title over the plan's.
  title_->setText(QString::fromStdString(plan.title));
  details_->setPlainText(QString::fromStdString(plan.details));
}

void StreamForm::save() {
  std::string title = title_->text().toStdString();
  std::string details = details_->toPlainText().toStdString();
  // The strings are captured by reference and moved from, so the function is good for one call,
  // made before save() returns.
  rig_.sunday().edit([&](Studio::SundayPlan& plan) {
    plan.title = std::move(title);
    plan.details = std::move(details);
  });
}

void StreamForm::copy(const QString& text) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  clipboard->clear();
  clipboard->setText(text);
}

// Taken from the plan, not from the picker's controls: the picker writes each change there at
// once, and while it shows only its default the plan still has no start.
QString StreamForm::dayAndTime() const {
  const Studio::SundayActions& sunday = rig_.sunday();
  return QString::fromStdString(
      sunday.plan().when(model_.now(), sunday.calendar(), sunday.writing()));
}

}  // namespace QovVovividir
