/*
 * Builds a dashed tile that acts as one button and runs the function it was given when pressed.
 * Its icon and two wrapped texts sit in a centred column, and its height follows from how those
 * texts wrap at the given width, with a fixed least height.
 */
#include "QovVovividir/After/Clips/Choose/ElsewhereTile.h"

#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

#include "QovVovividir/After/Parts/AfterIcon.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Text/WrappedText.h"

namespace QovVovividir {

ElsewhereTile::ElsewhereTile(std::function<void()> choose, QWidget* parent) : HoverButton(parent) {
  setObjectName(QStringLiteral("clips.otherfolder"));
  setAccessibleName(QStringLiteral("Use a video from another folder or drive"));
  setCursor(Qt::PointingHandCursor);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 16, 0, 16);
  column->setSpacing(10);
  // This stretch and the equal one at the end share the spare height, which keeps the group in the
  // middle.
  column->addStretch(1);
  auto* folder = AfterIcon::tinted("folder", 22, Theme::text());
  column->addWidget(folder, 0, Qt::AlignHCenter);
  auto* title = new WrappedText(QStringLiteral("Use a video from another folder or drive"),
                                Theme::controlTitle(), Theme::text());
  title->setAlignment(Qt::AlignHCenter);
  // A row of its own gives the text side margins: at 236 the title wraps within 196, and the help,
  // with 24 a side, within 188.
  auto* titleRow = new QHBoxLayout;
  titleRow->setContentsMargins(20, 0, 20, 0);
  titleRow->addWidget(title);
  column->addLayout(titleRow);
  auto* help = new WrappedText(
      QStringLiteral(
          "An MP4 or MOV from any folder or drive, such as a camera\u2019s own recording."),
      Theme::font(12, Theme::Weight::regular), Theme::secondaryText());
  help->setAlignment(Qt::AlignHCenter);
  auto* helpRow = new QHBoxLayout;
  helpRow->setContentsMargins(24, 0, 24, 0);
  helpRow->addWidget(help);
  column->addLayout(helpRow);
  column->addStretch(1);
  // Runs once all rows are in the column, so that it finds the texts too; presses on them then
  // reach the tile.
  for (QWidget* child : findChildren<QWidget*>())
    child->setAttribute(Qt::WA_TransparentForMouseEvents);
  connect(this, &QAbstractButton::clicked, this, std::move(choose));
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
}

int ElsewhereTile::heightForWidth(int width) const {
  return std::max(leastHeight, layout()->totalHeightForWidth(width));
}

QSize ElsewhereTile::sizeHint() const { return {236, heightForWidth(236)}; }

void ElsewhereTile::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath edge;
  // Half the pen's 1.5 width, so the whole stroke falls inside the tile and is not cut off at its
  // edge.
  edge.addRoundedRect(QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75), 10, 10);
  QPen dashes(Theme::tertiaryText(), 1.5);
  // Qt counts dash lengths in pen widths, so dividing by 1.5 gives 5 and 4; undivided they would
  // come out as 7.5 and 6.
  dashes.setDashPattern({5 / 1.5, 4 / 1.5});
  painter.setPen(dashes);
  painter.drawPath(edge);
}

}  // namespace QovVovividir
