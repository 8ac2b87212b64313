/*
 * Builds the dialog that puts one found update to the user and carries the answer back through a
 * callback. The buttons, the dialog's rejection and a caller's own call all end in answer(), which
 * uses the callback up and hides the window. Deleting the window is left to whoever made it.
 */
#include "QovVovividir/TessaryApp/FoundUpdateWindow.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include <utility>

#include "QovVovividir/Kit/Controls/QovButton.h"
#include "QovVovividir/Kit/Look/SheetLook.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Text/SheetText.h"

namespace QovVovividir {

namespace {

QLabel* text(const std::string& words, const QFont& font, const QColor& colour, QWidget* parent) {
  QLabel* label = sheetText(font, colour, parent);
  label->setWordWrap(true);
  label->setText(QString::fromStdString(words));
  return label;
}

}  // namespace

// The build is optional: version 1.5 without one gives "Tessary 1.5 is ready to install."
std::string FoundUpdateWindow::headline(const Platform::AppcastItem& item) {
  std::string number = item.version;
  if (item.build) number += " (" + *item.build + ")";
  return "Tessary " + number + " is ready to install.";
}

FoundUpdateWindow::FoundUpdateWindow(const Platform::AppcastItem& item, Choose choose,
                                     QWidget* parent)
    : QDialog(parent), choose_(std::move(choose)) {
  setObjectName("update.found");
  setWindowTitle("Software Update");
  makeSheet(*this, 480);
  // Not a sheet over the window: the studio stays usable while the offer waits.
  setWindowModality(Qt::NonModal);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(24, 24, 24, 24);
  column->setSpacing(12);
  QLabel* title = text(headline(item), Theme::panelTitle(), Theme::text(), this);
  title->setObjectName("update.headline");
  column->addWidget(title);
  column->addWidget(text("Installing closes Tessary and opens the new version.", Theme::body(),
                         Theme::secondaryText(), this));
  // With empty notes the box is left out altogether. Long notes scroll inside the fixed height
  // instead of stretching the window.
  if (!item.notes.empty()) {
    auto* notes = new QPlainTextEdit(this);
    notes->setObjectName("update.notes");
    notes->setReadOnly(true);
    // Set as plain text, so any markup in the notes is shown as written.
    notes->setPlainText(QString::fromStdString(item.notes));
    notes->setFont(Theme::body());
    notes->setFixedHeight(160);
    column->addWidget(notes);
  }

  auto* buttons = new QHBoxLayout;
  buttons->setSpacing(12);
  buttons->addStretch();
  auto* later = new QovButton("Later", {QovButtonStyle::Kind::secondary, 36}, this);
  later->setObjectName("update.later");
  auto* install = new QovButton("Install and Relaunch", {QovButtonStyle::Kind::primary, 36}, this);
  install->setObjectName("update.install");
  buttons->addWidget(later);
  buttons->addWidget(install);
  column->addLayout(buttons);
  connect(later, &QAbstractButton::clicked, this, [this] { answer(false); });
  connect(install, &QAbstractButton::clicked, this, [this] { answer(true); });
}

void FoundUpdateWindow::present(bool gentle) {
  // Must be set before show(), which reads it. Passing false also clears what an earlier gentle
  // showing left behind.
  setAttribute(Qt::WA_ShowWithoutActivating, gentle);
  show();
  if (!gentle) {
    raise();
    activateWindow();
  }
}

void FoundUpdateWindow::answer(bool install) {
  // The callback is taken out before it runs, so a second answer, even one made from inside it,
  // finds nothing to call. The local copy also keeps the callback alive while it runs, and no
  // member is touched afterwards, so the callback may dispose of this window.
  Choose choose = std::exchange(choose_, nullptr);
  hide();
  if (choose) choose(install);
}

}  // namespace QovVovividir
