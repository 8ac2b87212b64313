/*
 * Builds a message box from an alert, runs it until it is closed, and translates the pressed
 * button back into the alert's own title.
 */
#include "QovVovividir/Account/Alerts.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

namespace QovVovividir {

namespace {

// A button's title with its ampersands shown, not taken for a shortcut key.
QString shownAsIs(const std::string& title) {
  // Qt shows "&&" as one ampersand, so "Save & quit" is passed as "Save && quit".
  return QString::fromStdString(title).replace("&", "&&");
}

}  // namespace

MessageBoxAlerts::MessageBoxAlerts(QWidget* window) : window_(window) {}

AlertAnswer MessageBoxAlerts::ask(const Alert& alert) {
  QMessageBox box(window_.data());
  box.setObjectName("alert");
  box.setIcon(QMessageBox::Warning);
  box.setTextFormat(Qt::PlainText);
  box.setText(QString::fromStdString(alert.message));
  if (!alert.informative.empty()) {
    box.setInformativeText(QString::fromStdString(alert.informative));
    // The box makes this label for rich text; ours is a plain sentence.
    if (auto* label = box.findChild<QLabel*>("qt_msgbox_informativelabel")) {
      label->setTextFormat(Qt::PlainText);
    }
  }
  std::vector<QPushButton*> buttons;
  for (const std::string& name : alert.buttons) {
    const bool first = buttons.empty();
    const bool last = buttons.size() + 1 == alert.buttons.size();
    // With "Quit" and "Cancel" the first gets AcceptRole and the last RejectRole. A lone button is
    // both first and last, and gets AcceptRole because first is tested before last.
    const auto role = first ? QMessageBox::AcceptRole
                            : (last ? QMessageBox::RejectRole : QMessageBox::ActionRole);
    QPushButton* button = box.addButton(shownAsIs(name), role);
    button->setObjectName(QString::fromStdString("alert." + name));
    buttons.push_back(button);
  }
  if (!buttons.empty()) {
    box.setDefaultButton(buttons.front());
    box.setEscapeButton(buttons.back());
  }
  if (alert.checkBox) {
    auto* check = new QCheckBox(shownAsIs(*alert.checkBox));
    check->setObjectName("alert.check");
    box.setCheckBox(check);
  }
  box.exec();

  AlertAnswer answer;
  // Matches by pointer, not by the shown text, so the answer holds the title without doubled
  // ampersands. With no match the answer's button stays empty.
  for (std::size_t index = 0; index < buttons.size(); ++index) {
    if (box.clickedButton() == buttons[index]) answer.button = alert.buttons[index];
  }
  // Without a check box the null test comes first and ticked is false.
  answer.ticked = box.checkBox() != nullptr && box.checkBox()->isChecked();
  return answer;
}

}  // namespace QovVovividir
