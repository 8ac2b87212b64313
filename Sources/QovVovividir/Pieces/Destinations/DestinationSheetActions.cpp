// What the destination sheet does: choosing, pasting, testing and saving, and showing the state
// after each.
#include <QClipboard>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>

#include <string>
#include <utility>

#include "QovVovividir/Kit/Controls/LinkButton.h"
#include "QovVovividir/Kit/Controls/QovButton.h"
#include "QovVovividir/Kit/Fields/LabelledField.h"
#include "QovVovividir/Kit/Fields/ReadOnlyAddress.h"
#include "QovVovividir/Kit/Look/Chrome.h"
#include "QovVovividir/Pieces/Destinations/DestinationSheet.h"
#include "QovVovividir/Pieces/Destinations/PlatformTile.h"
#include "Studio/Session/Rig.h"
#include "SupportKit/Trimmed.h"

namespace QovVovividir {

namespace {

using Kind = Studio::SavedDestination::Kind;

QString qt(const std::string& text) { return QString::fromStdString(text); }
QString qt(std::string_view text) { return QString::fromUtf8(text.data(), std::ssize(text)); }

// Sets a field's text only when it differs, so that typing keeps its cursor.
void follow(QLineEdit& field, const std::string& text) {
  const QString wanted = qt(text);
  if (field.text() != wanted) field.setText(wanted);
}

void showSentence(QLabel& label, const std::optional<std::string>& sentence) {
  label.setText(sentence ? qt(*sentence) : QString());
  label.setVisible(sentence.has_value());
}

}  // namespace

void DestinationSheet::choose(Kind kind) {
  form_.choose(kind);
  changingAddress_ = kind == Kind::custom;
  said_.reset();
  problem_.reset();
  render();
}

// Plain text only, trimmed at both ends; nothing on the clipboard leaves the key as it was.
void DestinationSheet::paste() {
  const QString text = QGuiApplication::clipboard()->text();
  if (text.isEmpty()) return;
  form_.key = SupportKit::trimmed(text.toStdString());
  touched_ = true;
  render();
}

bool DestinationSheet::canTest() const {
  return !testing_ && !form_.addressProblem() && !(form_.key.empty() && !form_.editing()) &&
         !live_;
}

// The test works on the form as it is now; later edits change nothing tested, and its sentence
// is shown whatever the form has become. A sheet gone meanwhile takes no answer.
void DestinationSheet::test() {
  if (!canTest()) return;
  testing_ = true;
  said_.reset();
  render();
  const Studio::DestinationForm copy = form_;
  rig_.session().test(copy, [sheet = QPointer<DestinationSheet>(this)](std::string sentence) {
    if (DestinationSheet* open = sheet.data()) open->tested(std::move(sentence));
  });
}

void DestinationSheet::tested(std::string sentence) {
  said_ = std::move(sentence);
  testing_ = false;
  render();
}

void DestinationSheet::save() {
  touched_ = true;
  problem_ = rig_.session().save(form_);
  if (!problem_) {
    close_();
    return;
  }
  render();
}

void DestinationSheet::reject() { close_(); }

// Return is the save button's, and only while it can be pressed; Escape cancels (the dialog's
// own handling calls `reject`).
void DestinationSheet::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    if (save_->isEnabled()) save();
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

void DestinationSheet::render() {
  const QString heading = form_.editing() ? "Change " + qt(form_.name)
                                          : QStringLiteral("Add a destination");
  title_->setText(title_->fontMetrics().elidedText(heading, Qt::ElideRight,
                                                   width() - 2 * 24));
  for (PlatformTile* tile : tiles_) {
    if (tile != nullptr) tile->setChosen(tile->kind() == form_.kind);
  }

  name_->setPlaceholderText(qt(Studio::defaultName(form_.kind)));
  follow(*name_, form_.name);

  addressBox_->setVisible(changingAddress_);
  shownAddress_->setVisible(!changingAddress_);
  shownAddress_->setAddress(qt(form_.address));
  follow(*addressField_, form_.address);
  backup_->setVisible(form_.kind == Kind::youTube && !changingAddress_);
  addressBlock_->setProblem(touched_ || changingAddress_ ? form_.addressProblem() : std::nullopt);

  keyField_->setEchoMode(showsKey_ ? QLineEdit::Normal : QLineEdit::Password);
  follow(*keyField_, form_.key);
  show_->setText(showsKey_ ? QStringLiteral("Hide") : QStringLiteral("Show"));
  show_->updateGeometry();
  keyBlock_->setProblem(touched_ ? form_.keyProblem() : std::nullopt);

  const auto help = Studio::DestinationForm::help(form_.kind);
  help_->setVisible(help.has_value());
  help_->setText(help ? qt(help->title) : QString());
  help_->setAccessibleName(help_->text());
  help_->updateGeometry();

  test_->setText(testing_ ? QStringLiteral("Testing…") : QStringLiteral("Test connect"));
  test_->updateGeometry();
  test_->setEnabled(canTest());
  showSentence(*saidLabel_, said_);
  showSentence(*problemLabel_, problem_);
  save_->setEnabled(form_.canSave());
  // The sheet is as tall as what it shows now: the parts' own layouts first take in what was
  // shown or hidden in them, so that nothing gone leaves a gap behind.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
  adjustSize();
}

}  // namespace QovVovividir
