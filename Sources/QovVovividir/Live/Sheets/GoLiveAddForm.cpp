/*
 * Builds a form with a kind picker, a server address and a masked stream key. Clicks on the picker
 * and reset() both go through choose(), which keeps kind_, the checked segment and the address box
 * in step. Saving just calls the function handed in; the form itself neither checks nor clears
 * what was typed.
 */
#include "QovVovividir/Live/Sheets/GoLiveAddForm.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QVBoxLayout>

#include <string_view>
#include <utility>

#include "QovVovividir/Kit/Controls/HoverButton.h"
#include "QovVovividir/Kit/Controls/QovButton.h"
#include "QovVovividir/Kit/Look/QovFieldStyle.h"
#include "QovVovividir/Kit/Look/RoundedBox.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Rows/LayerRowChrome.h"

namespace QovVovividir {

namespace {

// The length is passed along because a string_view need not end in a null character.
QString qtext(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// One segment of the kind picker: the chosen one filled with the hover colour, the others plain.
class Segment : public HoverButton {
 public:
  Segment(const QString& title, QWidget* parent) : HoverButton(parent) {
    setText(title);
    // The button group can then mark one segment as chosen, and paintEvent() reads that mark to
    // pick the colours.
    setCheckable(true);
    setFont(Theme::controlTitle());
    setFixedHeight(28);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
    paintRoundedBox(painter, box, 6, isChecked() ? Theme::hover() : Theme::control(),
                    isChecked() ? Theme::hairline() : QColor(Qt::transparent));
    painter.setPen(isChecked() ? Theme::text() : Theme::secondaryText());
    painter.drawText(box, Qt::AlignCenter | Qt::TextSingleLine, text());
  }
};

// Room for any key a platform hands out, and for far longer pasted text, which the session
// judges rather than the field cutting it short.
constexpr int longestKey = 1 << 20;

}  // namespace

GoLiveAddForm::GoLiveAddForm(std::function<void()> save, QWidget* parent)
    : QWidget(parent), kinds_(new QButtonGroup(this)) {
  setObjectName("golive.add.form");
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(12, 12, 12, 12);
  column->setSpacing(8);

  auto* picker = new QWidget(this);
  picker->setObjectName("golive.add.kind");
  auto* segments = new QHBoxLayout(picker);
  segments->setContentsMargins(0, 0, 0, 0);
  segments->setSpacing(2);
  // Checking one segment unchecks the last, so choose() has just the new one to set, and a click
  // on the chosen segment does not clear it.
  kinds_->setExclusive(true);
  for (const Kind kind : Studio::SavedDestination::allKinds) {
    auto* segment = new Segment(qtext(Studio::defaultName(kind)), picker);
    segment->setObjectName("golive.add.kind." + qtext(Studio::rawValue(kind)));
    // The kind's number is the button's id, which the click handler casts back and choose() looks
    // up. No kind may have the value -1, for which Qt hands out an id of its own.
    kinds_->addButton(segment, static_cast<int>(kind));
    segments->addWidget(segment);
  }
  // idClicked comes from a user's click and not from setChecked(), so choose() does not set itself
  // off again.
  connect(kinds_, &QButtonGroup::idClicked, this, [this](int id) { choose(static_cast<Kind>(id)); });
  column->addWidget(picker);

  const QovFieldStyle style{};
  address_ = new QLineEdit;
  address_->setObjectName("golive.add.address");
  address_->setPlaceholderText(QString::fromUtf8("Server address (rtmp://…)"));
  addressBox_ = style.frame(address_, this);
  column->addWidget(addressBox_);

  auto* keyBox = new QovField("Stream key", "golive.add.key", QLineEdit::Password, style, this);
  key_ = keyBox->field();
  // A QLineEdit holds 32767 characters by default and cuts longer text; this raises the limit to
  // 1048576.
  key_->setMaxLength(longestKey);
  column->addWidget(keyBox);

  auto* saving = new QovButton("Save destination", {QovButtonStyle::Kind::secondary, 36, false},
                               this);
  saving->setObjectName("golive.add.save");
  // The function must not be empty, since calling an empty std::function throws.
  connect(saving, &QAbstractButton::clicked, this, std::move(save));
  column->addWidget(saving, 0, Qt::AlignLeading);
  // Comes last because it needs the fields, the address box and the picker's buttons.
  reset();
}

void GoLiveAddForm::choose(Kind kind) {
  kind_ = kind;
  // The group gives null for an id without a button, so the kind has to be one the picker was
  // filled with.
  kinds_->button(static_cast<int>(kind))->setChecked(true);
  // Hiding the box keeps its text: an address typed for the custom kind is still there after a
  // switch to another kind and back, and address() returns it meanwhile.
  addressBox_->setVisible(kind == Kind::custom);
}

std::string GoLiveAddForm::address() const { return address_->text().toStdString(); }

std::string GoLiveAddForm::key() const { return key_->text().toStdString(); }

// Leaves the chosen kind as it is; reset() also goes back to the first choice.
void GoLiveAddForm::clearTyped() {
  address_->clear();
  key_->clear();
}

void GoLiveAddForm::reset() {
  clearTyped();
  choose(Kind::youTube);
}

void GoLiveAddForm::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  paintLayerRowChrome(painter, QRectF(rect()), false);
}

}  // namespace QovVovividir
