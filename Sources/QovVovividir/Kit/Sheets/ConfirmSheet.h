#pragma once

#include <QString>

#include <functional>
#include <optional>

#include "QovVovividir/Kit/Look/QovButtonStyle.h"
#include "QovVovividir/Kit/Sheets/SheetDialog.h"

namespace QovVovividir {

class QovButton;
class WrappedText;

// The app's one confirmation: a question, an optional line on what follows, a primary button
// that keeps things as they are and a confirm button of the caller's look. Only a click on the
// confirm button, or Space while it has the focus, confirms: Return and Escape both keep, as
// does closing the window, so a stray key never ends a service. Neither button is a dialog
// default. It holds no logic of its own.
class ConfirmSheet : public SheetDialog {
 public:
  struct Words {
    QString title;
    std::optional<QString> detail;
    QString keepTitle;
    QString confirmTitle;
    QovButtonStyle::Kind confirmKind = QovButtonStyle::Kind::primary;
    // The stem of the buttons' identifiers: "<id>.keep" and "<id>.confirm".
    QString id;
  };

  ConfirmSheet(const Words& words, bool closesOnConfirm, Close close,
               std::function<void()> confirm, QWidget* parent = nullptr);

  // While waiting both buttons are disabled.
  void setWaiting(bool waiting);
  void setTitle(const QString& title);
  void setKeepTitle(const QString& title);

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  WrappedText* title_;
  QovButton* keep_;
  QovButton* confirm_;
};

}  // namespace QovVovividir
