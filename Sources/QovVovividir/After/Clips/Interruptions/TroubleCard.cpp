/*
 * Puts a tinted icon, a wrapping title, a text and the caller's action widget on one card.
 * IconTile paints the square behind the icon, and Heading sets it beside the title and reports a
 * height that has room for both. TroubleCard stacks the heading, the text and the action in an
 * AfterCard and limits the whole to its widest width.
 */
#include "QovVovividir/After/Clips/Interruptions/TroubleCard.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>

#include "QovVovividir/After/Parts/AfterCard.h"
#include "QovVovividir/After/Parts/AfterIcon.h"
#include "QovVovividir/Kit/Look/RoundedBox.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Text/WrappedText.h"

namespace QovVovividir {

namespace {

constexpr int tileSide = 36;
constexpr int iconSize = 20;

// The icon in the middle of a rounded square of the control colour.
class IconTile final : public QWidget {
 public:
  IconTile(const std::string& icon, const QColor& colour) {
    setFixedSize(tileSide, tileSide);
    auto* centred = new QVBoxLayout(this);
    // Leaves the icon exactly its own size in the middle: (36 - 20) / 2 is 8 on each side.
    const int margin = (tileSide - iconSize) / 2;
    centred->setContentsMargins(margin, margin, margin, margin);
    centred->addWidget(AfterIcon::tinted(icon, iconSize, colour));
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintRoundedBox(painter, QRectF(rect()), 10, Theme::control());
  }
};

// The tile and the title beside it, centred on each other: as tall as the wrapped title, and
// never less than the tile, which a box layout beside wrapped text leaves out of its height.
class Heading final : public QWidget {
 public:
  Heading(const std::string& icon, const QColor& colour, const QString& title) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    row->addWidget(new IconTile(icon, colour));
    auto* words = new WrappedText(title, Theme::font(15, Theme::Weight::bold), Theme::text());
    words->setObjectName(QStringLiteral("clips.trouble.title"));
    row->addWidget(words, 1);
  }

  // Without this a parent layout would not ask heightForWidth(), and a title wrapped onto more
  // lines would not get the height it needs.
  bool hasHeightForWidth() const override { return true; }
  // A title 20 high still gives 36, the tile's side; one wrapped to 54 gives 54.
  int heightForWidth(int width) const override {
    return std::max(tileSide, layout()->heightForWidth(width));
  }
  // Keeps the same least height for a parent that goes by the size hint and not by the height for
  // a width.
  QSize sizeHint() const override {
    const QSize wanted = QWidget::sizeHint();
    return {wanted.width(), std::max(tileSide, wanted.height())};
  }
};

}  // namespace

TroubleCard::TroubleCard(const std::string& icon, const QColor& colour, const QString& title,
                         const QString& text, QWidget* action, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("clips.trouble"));
  // A maximum and not a fixed width: in a narrower page the card shrinks and its texts wrap onto
  // more lines.
  setMaximumWidth(widest);
  auto* body = new WrappedText(text, QFont(), Theme::secondaryText());
  body->setObjectName(QStringLiteral("clips.trouble.text"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(new AfterCard(16, 10, Theme::panel(), Theme::hairline(), 10, false,
                                  Qt::AlignTop | Qt::AlignLeft,
                                  {new Heading(icon, colour, title), body, action}));
}

}  // namespace QovVovividir
