#pragma once

#include <QPainterPath>
#include <QPointer>
#include <QWidget>

#include <string>

class QLineEdit;
class QPlainTextEdit;

namespace QovVovividir {

class FocusRing;

// The box every text entry sits in: a control-coloured rounded rectangle with a hairline inside
// its edge, an optional symbol before the field and an optional view after it, and a ring in the
// palette's highlight while the field has the keyboard focus. The field draws no frame of its own.
// The whole box is faded to half while disabled, and a click anywhere on it focuses the field.
class Chrome : public QWidget {
 public:
  struct Look {
    bool compact = false;  // 30 high instead of 36
    bool capsule = false;  // ends rounded to half the height (the search field's shape)
    std::string icon;      // a symbol's name, or none when empty
  };

  // Takes the field (and the trailing view, when given) into the box.
  Chrome(const Look& look, QLineEdit* field, QWidget* trailing = nullptr,
         QWidget* parent = nullptr);
  // Takes a text of several lines into the box, which is as tall as the text asks.
  Chrome(const Look& look, QPlainTextEdit* text, QWidget* parent = nullptr);
  ~Chrome() override;

  // The one-line field; none in a box around a text of several lines.
  QLineEdit* field() const { return field_; }
  // What takes the typing: the field or the text.
  QWidget* editor() const { return editor_; }
  // Whether the ring shows: from the field's focus-in to its focus-out.
  bool isFocused() const { return focused_; }
  double cornerRadius() const;
  // The rounded rectangle in the box's own coordinates: what is drawn and what takes clicks.
  QPainterPath outline() const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  Chrome(const Look& look, QWidget* editor, QLineEdit* field, QWidget* trailing, QWidget* parent);
  void setFocused(bool focused);
  // The ring reaches past the box's edge, so it is a sibling over the box that follows it.
  void placeRing();

  Look look_;
  QWidget* editor_;
  QLineEdit* field_;
  bool focused_ = false;
  QPointer<FocusRing> ring_;
};

}  // namespace QovVovividir
