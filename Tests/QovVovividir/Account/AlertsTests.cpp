#include "QovVovividir/Account/Alerts.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

using QovVovividir::Alert;
using QovVovividir::AlertAnswer;
using QovVovividir::MessageBoxAlerts;

// What the shown box held, read from inside its modal loop.
struct Seen {
  QWidget* parent = nullptr;
  std::string text;
  std::vector<std::string> labels;
  std::optional<std::string> defaultButton;
  std::optional<std::string> checkBox;
  bool plain = false;
};

// Asks the alert; while it is modal, reads it and lets `act` answer it.
AlertAnswer askAndAct(MessageBoxAlerts& alerts, const Alert& alert, Seen& seen,
                      std::function<void(QMessageBox&)> act) {
  QTimer::singleShot(0, [&seen, act] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr) {
      ADD_FAILURE() << "no modal message box";
      return;
    }
    seen.parent = box->parentWidget();
    seen.text = box->text().toStdString();
    for (QLabel* label : box->findChildren<QLabel*>()) {
      if (!label->text().isEmpty()) seen.labels.push_back(label->text().toStdString());
    }
    seen.plain = box->textFormat() == Qt::PlainText;
    if (auto* informative = box->findChild<QLabel*>("qt_msgbox_informativelabel")) {
      seen.plain = seen.plain && informative->textFormat() == Qt::PlainText;
    }
    if (box->defaultButton() != nullptr) {
      seen.defaultButton = box->defaultButton()->text().toStdString();
    }
    if (box->checkBox() != nullptr) seen.checkBox = box->checkBox()->text().toStdString();
    act(*box);
  });
  return alerts.ask(alert);
}

QPushButton* named(QMessageBox& box, const std::string& name) {
  return box.findChild<QPushButton*>(QString::fromStdString("alert." + name));
}

// Text that would be markup is shown as written, the first button is the default, the box
// comes only when titled, and the answer names the button and the box's state; Escape or the
// window's close picks the last button.
TEST(MessageBoxAlerts, ShowsPlainTextAndAnswersWithTheNamedButton) {
  QWidget window;
  window.show();
  MessageBoxAlerts alerts(&window);
  struct Case {
    const char* what;
    Alert alert;
    std::function<void(QMessageBox&)> act;
    AlertAnswer answer;
  };
  const Alert question{
      "<b>Quit</b> & go?", "Line <i>two</i>", {"Quit", "Cancel"}, "Don't ask again"};
  const std::vector<Case> cases = {
      {"ticked and the default clicked",
       question,
       [](QMessageBox& box) {
         box.checkBox()->setChecked(true);
         QTest::mouseClick(box.defaultButton(), Qt::LeftButton);
       },
       {"Quit", true}},
      {"the second clicked",
       question,
       [](QMessageBox& box) { QTest::mouseClick(named(box, "Cancel"), Qt::LeftButton); },
       {"Cancel", false}},
      {"Escape",
       question,
       [](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Escape); },
       {"Cancel", false}},
      {"the window closed",
       {"Three?", "", {"Yes", "Maybe", "No"}, std::nullopt},
       [](QMessageBox& box) { box.close(); },
       {"No", false}},
      {"one button, Return",
       {"On air.", "Wait.", {"OK"}, std::nullopt},
       [](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Return); },
       {"OK", false}},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.what);
    Seen seen;
    const AlertAnswer answer = askAndAct(alerts, each.alert, seen, each.act);
    EXPECT_EQ(answer.button, each.answer.button);
    EXPECT_EQ(answer.ticked, each.answer.ticked);
    EXPECT_EQ(seen.parent, &window);
    EXPECT_EQ(seen.text, each.alert.message);
    EXPECT_TRUE(seen.plain);
    EXPECT_EQ(seen.defaultButton, each.alert.buttons.front());
    EXPECT_EQ(seen.checkBox, each.alert.checkBox);
    if (!each.alert.informative.empty()) {
      EXPECT_NE(std::find(seen.labels.begin(), seen.labels.end(), each.alert.informative),
                seen.labels.end());
    }
  }
}

// A button or box title with an ampersand shows it, and the answer names it as given.
TEST(MessageBoxAlerts, AnAmpersandInANameIsShownAsWritten) {
  MessageBoxAlerts alerts;
  Seen seen;
  std::string shown;
  const AlertAnswer answer = askAndAct(alerts, {"Both?", "", {"Save & quit", "Cancel"}, "Me & you"},
                                       seen, [&shown](QMessageBox& box) {
                                         shown = box.defaultButton()->text().toStdString();
                                         QTest::mouseClick(box.defaultButton(), Qt::LeftButton);
                                       });
  EXPECT_EQ(seen.parent, nullptr);
  EXPECT_EQ(shown, "Save && quit") << "doubled, so the button shows one";
  EXPECT_EQ(seen.checkBox, "Me && you");
  EXPECT_EQ(answer.button, "Save & quit");
}

}  // namespace
