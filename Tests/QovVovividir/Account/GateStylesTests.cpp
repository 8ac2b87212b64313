/*
 * Renders the gate's buttons and pictures into transparent images and checks their pixels, along
 * with the sizes that layouts rely on. picture() draws a widget without its window background, so
 * a pixel that the widget leaves alone stays fully transparent, and fillOf() samples one point of
 * the result. The picture tests run once with broken resources and once with the built ones.
 */
#include "QovVovividir/Account/GateStyles.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QVBoxLayout>

#include <fstream>

#include "QovVovividir/Kit/Look/Theme.h"
#include "Support/ScopedVariables.h"
#include "Support/TemporaryFolder.h"

namespace {

using QovVovividir::GateButton;

// What the widget itself draws, over nothing (no window background).
QImage picture(QWidget& widget) {
  // A widget that was never shown may not have its style yet, so it is polished before drawing.
  widget.ensurePolished();
  QImage drawn(widget.size(), QImage::Format_ARGB32);
  drawn.fill(Qt::transparent);
  widget.render(&drawn, QPoint(), QRegion(), QWidget::DrawChildren);
  return drawn;
}

// The colour at the middle of the button's left padding, where only the fill is drawn.
QColor fillOf(QWidget& widget) { return picture(widget).pixelColor(6, widget.height() / 2); }

TEST(GateButton, ADisabledButtonKeepsItsColoursAtFortyPercent) {
  const struct {
    GateButton::Kind kind;
    QColor fill;
  } cases[] = {{GateButton::Kind::primary, QovVovividir::Theme::text()},
               {GateButton::Kind::secondary, QovVovividir::Theme::control()}};
  for (const auto& each : cases) {
    GateButton button("Sign in", each.kind, "test.button", false);
    // No layout sizes this button, so it takes its own hint.
    button.resize(button.sizeHint());
    EXPECT_EQ(fillOf(button).rgb(), each.fill.rgb());
    button.setEnabled(false);
    const QColor faded = fillOf(button);
    EXPECT_NEAR(faded.alphaF(), 0.4, 0.02);
    // Format_ARGB32 keeps colour apart from alpha, so a faded fill still reads as its full red
    // while its alpha drops to about 0.4.
    EXPECT_NEAR(faded.redF(), each.fill.redF(), 0.02);
  }
}

TEST(GateButton, ItsWidthIsItsTitlePlusPaddingOrWhatItIsOfferedAndItsHeightIsFixed) {
  GateButton own("Create an account", GateButton::Kind::secondary, "test.own", false);
  EXPECT_EQ(own.sizeHint().width(),
            QFontMetrics(QovVovividir::Theme::controlTitle()).horizontalAdvance("Create an account") + 24);
  QWidget column;
  column.setFixedWidth(200);
  auto* layout = new QVBoxLayout(&column);
  layout->setContentsMargins(0, 0, 0, 0);
  // Two hundred wide letters need far more than the column's 200 pixels, so the button must accept
  // less than its title asks for.
  auto* filling = new GateButton(std::string(200, 'W'), GateButton::Kind::primary, "test.fills");
  layout->addWidget(filling);
  column.show();
  QApplication::processEvents();
  EXPECT_EQ(filling->width(), 200);
  EXPECT_EQ(filling->height(), 44);
}

TEST(GateMarks, MissingOrUnreadablePicturesLeaveTheirFramesEmpty) {
  TestSupport::TemporaryFolder resources;
  // The icon's file is there but cut short, and the folder holds nothing else, so the loop meets
  // both an unreadable and a missing picture.
  std::ofstream(resources / "AppIcon.svg") << "<svg";
  TestSupport::ScopedVariables variables({{"TESSARY_RESOURCES", resources.path().string()}});
  for (QWidget* mark : {static_cast<QWidget*>(QovVovividir::appMark()),
                        static_cast<QWidget*>(QovVovividir::wordmark())}) {
    const QImage drawn = picture(*mark);
    int painted = 0;
    for (int y = 0; y < drawn.height(); ++y) {
      for (int x = 0; x < drawn.width(); ++x) painted += drawn.pixelColor(x, y).alpha() > 0;
    }
    EXPECT_EQ(painted, 0) << mark->objectName().toStdString();
    delete mark;
  }
  // An empty frame keeps its size, so what surrounds it does not move.
  EXPECT_EQ(QovVovividir::appMark()->size(), QSize(78, 78));
  EXPECT_EQ(QovVovividir::wordmark()->size(), QSize(161, 16));
}

TEST(GateMarks, TheBuiltPicturesAreDrawn) {
  std::unique_ptr<QWidget> mark(QovVovividir::appMark());
  const QImage drawn = picture(*mark);
  // The middle of the 78 by 78 frame.
  EXPECT_GT(drawn.pixelColor(39, 39).alpha(), 0);
}

}  // namespace
