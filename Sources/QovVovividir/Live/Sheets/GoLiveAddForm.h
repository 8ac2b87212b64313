#pragma once

#include <QWidget>

#include <functional>
#include <string>

#include "Studio/Session/SavedDestination.h"

class QButtonGroup;
class QLineEdit;

namespace QovVovividir {

class Chrome;
class QovButton;

// The go-live sheet's form for a new destination, on the shared row card: the kind as three
// segments, the server address (shown for "Other server" only), the stream key in a field that
// never shows it, and "Save destination", which tells `save`. Changing the kind keeps what was
// typed. The form keeps nothing itself beyond its fields.
class GoLiveAddForm : public QWidget {
 public:
  using Kind = Studio::SavedDestination::Kind;

  explicit GoLiveAddForm(std::function<void()> save, QWidget* parent = nullptr);

  Kind kind() const { return kind_; }
  void choose(Kind kind);
  std::string address() const;
  std::string key() const;
  // After a save: the address and the key emptied, the kind kept.
  void clearTyped();
  // A new showing of the sheet: YouTube and empty fields.
  void reset();

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Kind kind_ = Kind::youTube;
  QButtonGroup* kinds_;
  Chrome* addressBox_;
  QLineEdit* address_;
  QLineEdit* key_;
};

}  // namespace QovVovividir
