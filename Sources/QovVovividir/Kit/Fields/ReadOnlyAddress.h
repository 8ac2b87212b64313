#pragma once

#include <QString>
#include <QWidget>

namespace QovVovividir {

class LinkButton;

// A server address that is shown, not edited: one line on a control-coloured box, cut in the
// middle when it is too long (a server's name and its path both stay readable), with a
// "Change" link at the end that opens it for editing.
class ReadOnlyAddress final : public QWidget {
 public:
  explicit ReadOnlyAddress(QWidget* parent = nullptr);

  const QString& address() const { return address_; }
  void setAddress(const QString& address);
  LinkButton* change() const { return change_; }
  // The address as drawn at the present width.
  QString drawnAddress() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QRectF textBox() const;

  QString address_;
  LinkButton* change_;
};

}  // namespace QovVovividir
