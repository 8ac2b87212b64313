#pragma once

#include <QDialog>

#include <functional>
#include <string>

class QLineEdit;

namespace QovVovividir {

class QovButton;

// The small sheet that asks for one line of text, such as a new name: a title, a field that
// starts with `start`, "Cancel" and the confirming button. Return in the field, or the button,
// hands `done` the text exactly as typed, spaces kept (trimming and refusing are the owner's);
// unless `acceptBlank` was asked, the button stays disabled while the text is only spaces and
// tabs. "Cancel", Escape and the window's close run `cancel`. The sheet never closes itself:
// its owner closes it with `dismiss` from `done` or `cancel`. 480 pt wide, its height from its
// content.
class TextSheet : public QDialog {
 public:
  struct Inputs {
    std::string title;
    // The field's placeholder.
    std::string field;
    std::string start;
    // The confirming button's title.
    std::string button;
    // The stem of the accessibility identifiers.
    std::string id;
    std::function<void(const QString&)> done;
    std::function<void()> cancel;
  };

  explicit TextSheet(Inputs inputs, QWidget* parent = nullptr);

  QLineEdit& field() const { return *field_; }
  // The confirming button stays enabled for blank text too, for an owner that gives it a
  // meaning (a name of only spaces that clears the name).
  void acceptBlank();
  QovButton& confirm() const { return *confirm_; }
  // Closes the sheet, as its owner does once it has its answer.
  void dismiss();

  // Escape and the window's close: the owner's `cancel`, which closes the sheet or not.
  void reject() override;

  static constexpr int sheetWidth = 480;

 private:
  void finish();

  Inputs inputs_;
  QLineEdit* field_;
  QovButton* confirm_;
  bool acceptsBlank_ = false;
};

}  // namespace QovVovividir
