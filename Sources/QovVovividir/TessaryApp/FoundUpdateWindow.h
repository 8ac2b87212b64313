#pragma once

#include <QDialog>

#include <functional>
#include <string>

#include "Platform/Update/AppcastItem.h"

class QPlainTextEdit;

namespace QovVovividir {

class QovButton;

// The window that offers a found version: what it is, its notes, and "Install and Relaunch" or
// "Later". It is answered exactly once: by either button, or by closing it (which is "Later").
// Not modal, so the studio stays usable while it waits.
class FoundUpdateWindow final : public QDialog {
 public:
  using Choose = std::function<void(bool install)>;

  FoundUpdateWindow(const Platform::AppcastItem& item, Choose choose, QWidget* parent = nullptr);

  // "Tessary 1.5 (31) is ready to install."
  static std::string headline(const Platform::AppcastItem& item);

  // Shows the window; a gentle reminder does not take the keyboard focus.
  void present(bool gentle);
  // Answers for the user (the buttons and the window's close come here) and hides the window.
  void answer(bool install);

 protected:
  void reject() override { answer(false); }

 private:
  Choose choose_;
};

}  // namespace QovVovividir
