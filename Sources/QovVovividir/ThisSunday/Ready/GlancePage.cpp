#include "QovVovividir/ThisSunday/Ready/GlancePage.h"

#include <QPainter>
#include <QPen>
#include <QStringList>
#include <QTextLayout>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Platform/Base/Precondition.h"
#include "QovVovividir/Kit/Look/Theme.h"

namespace QovVovividir {

namespace {

using Theme::Weight;

constexpr double blockGap = 10;
constexpr double headingGap = 2;
constexpr double itemGap = 3;
constexpr double noteGap = 1;
constexpr double columnGap = 6;
constexpr double keyWidth = 14;
constexpr double titleTracking = 0.6;
constexpr double boxSide = 9;
constexpr double boxLine = 0.8;
constexpr double boxDrop = 2;
// The live window's digit keys reach the first nine parts only.
constexpr std::int64_t lastKey = 9;

// Line breaks typed into a note or a name end the line on paper too.
QString plainText(const std::string& text) {
  QString words = QString::fromStdString(text);
  words.replace(QStringLiteral("\r\n"), QChar(QChar::LineSeparator));
  words.replace(QChar('\r'), QChar(QChar::LineSeparator));
  words.replace(QChar('\n'), QChar(QChar::LineSeparator));
  return words;
}

// The pieces that are not empty, in order, with the separator between them.
QString joined(const QStringList& pieces, const char* separator) {
  QStringList kept;
  for (const QString& piece : pieces) {
    if (!piece.isEmpty()) kept << piece;
  }
  return kept.join(QString::fromUtf8(separator));
}

QStringList plainTexts(const std::vector<std::string>& texts) {
  QStringList converted;
  for (const std::string& text : texts) converted << plainText(text);
  return converted;
}

QFont titleFont() {
  QFont font = Theme::font(9, Weight::bold);
  font.setLetterSpacing(QFont::AbsoluteSpacing, titleTracking);
  return font;
}

QFont noteFont() {
  QFont font = Theme::font(9, Weight::regular);
  font.setItalic(true);
  return font;
}

// Laid-out text and tick boxes, each at its place in points from the sheet's own origin.
class Sheet {
 public:
  explicit Sheet(double width) : width_(width) {}

  // Lays the text out from (x, top), wrapped at the sheet's right edge (a word too long for a
  // line is broken anywhere), and gives its height.
  double text(const QString& words, const QFont& font, double x, double top) {
    auto layout = std::make_unique<QTextLayout>(words, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout->setTextOption(option);
    const double lineWidth = std::max(width_ - x, 0.0);
    double height = 0;
    layout->beginLayout();
    for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
      line.setLeadingIncluded(true);
      line.setLineWidth(lineWidth);
      line.setPosition(QPointF(0, height));
      height += line.height();
    }
    layout->endLayout();
    layout->setPosition(QPointF(x, top));
    texts_.push_back(std::move(layout));
    return height;
  }

  // A box to tick by hand, its outline inside the square at (x, top).
  void box(double x, double top) {
    const double inset = boxLine / 2;
    boxes_.emplace_back(x + inset, top + inset, boxSide - boxLine, boxSide - boxLine);
  }

  void paint(QPainter& painter) const {
    for (const auto& layout : texts_) layout->draw(&painter, QPointF());
    painter.save();
    painter.setPen(QPen(Qt::black, boxLine));
    painter.setBrush(Qt::NoBrush);
    for (const QRectF& square : boxes_) painter.drawRect(square);
    painter.restore();
  }

 private:
  double width_;
  std::vector<std::unique_ptr<QTextLayout>> texts_;
  std::vector<QRectF> boxes_;
};

// Stacks the page's blocks down the sheet, 10 points apart, and a section's items 3 apart.
class Column {
 public:
  explicit Column(Sheet& sheet) : sheet_(sheet) {}

  void heading(const Studio::SundayGlance& glance) {
    bottom_ += sheet_.text(QStringLiteral("Sunday at a glance"), Theme::font(20, Weight::bold), 0,
                           bottom_);
    bottom_ += headingGap;
    bottom_ += sheet_.text(joined({plainText(glance.church), plainText(glance.when)}, " · "),
                           Theme::font(11, Weight::regular), 0, bottom_);
  }

  void section(const char* title) {
    bottom_ += blockGap;
    bottom_ += sheet_.text(QString::fromUtf8(title).toUpper(), titleFont(), 0, bottom_);
  }

  void line(const QString& words) {
    bottom_ += itemGap;
    bottom_ += sheet_.text(words, Theme::font(10, Weight::regular), 0, bottom_);
  }

  void tick(const std::string& words) {
    bottom_ += itemGap;
    sheet_.box(0, bottom_ + boxDrop);
    const double text = sheet_.text(plainText(words), Theme::font(10, Weight::regular),
                                    boxSide + columnGap, bottom_);
    bottom_ += std::max(boxDrop + boxSide, text);
  }

  void part(const Studio::SundayGlance::Part& part) {
    bottom_ += itemGap;
    const QString key = part.key <= lastKey ? QString::number(part.key) : QString();
    const double keyHeight = sheet_.text(key, Theme::font(10, Weight::bold), 0, bottom_);
    const double x = keyWidth + columnGap;
    const QString pictures = joined(plainTexts(part.pictures), ", ");
    double words = sheet_.text(joined({plainText(part.name), pictures}, " · "),
                               Theme::font(10, Weight::regular), x, bottom_);
    if (!part.note.empty()) {
      words += noteGap;
      words += sheet_.text(plainText(part.note), noteFont(), x, bottom_ + words);
    }
    bottom_ += std::max(keyHeight, words);
  }

  double bottom() const { return bottom_; }

 private:
  Sheet& sheet_;
  double bottom_ = 0;
};

// Everything above the flexible space, and its height.
double layBody(Sheet& sheet, const Studio::SundayGlance& glance) {
  Column column(sheet);
  column.heading(glance);
  column.section("Before the service");
  for (const std::string& line : glance.before) column.tick(line);
  column.section("The order of service");
  for (const Studio::SundayGlance::Part& part : glance.parts) column.part(part);
  if (glance.moreParts >= 1) {
    column.line(QStringLiteral("+%1 more").arg(glance.moreParts));
  }
  column.section("How to run it");
  for (const std::string& line : glance.howToRun) column.line(plainText(line));
  if (!glance.whoToCall.empty()) {
    column.section("Who to call");
    column.line(plainText(glance.whoToCall));
  }
  column.section("After the service");
  for (const std::string& line : glance.after) column.tick(line);
  return column.bottom();
}

}  // namespace

GlancePage::GlancePage(Studio::SundayGlance glance) : glance_(std::move(glance)) {}

void GlancePage::paint(QPainter& painter, QSizeF paper) const {
  TESSARY_PRECONDITION(paper.width() > 2 * padding && paper.height() > 2 * padding,
                       "the glance needs paper wider and taller than its margins");
  const double width = paper.width() - 2 * padding;
  const double room = paper.height() - 2 * padding;
  Sheet foot(width);
  const double footHeight =
      foot.text(plainText(glance_.printed), Theme::font(8, Weight::regular), 0, 0);
  Sheet body(width);
  const double bodyHeight = layBody(body, glance_);
  // The flexible space between the body and the printed line may shrink to nothing, but the
  // blocks keep their gaps on both sides of it. A body taller than what is left is scaled down
  // into it; the printed line keeps its size at the foot of the page.
  const double bodyRoom = room - footHeight - 2 * blockGap;
  const double scale = bodyHeight > bodyRoom ? std::max(bodyRoom, 0.0) / bodyHeight : 1.0;

  painter.save();
  painter.fillRect(QRectF(QPointF(0, 0), paper), Qt::white);
  painter.setPen(Qt::black);
  painter.translate(padding, padding);
  painter.save();
  painter.scale(scale, scale);
  body.paint(painter);
  painter.restore();
  painter.translate(0, room - footHeight);
  foot.paint(painter);
  painter.restore();
}

}  // namespace QovVovividir
