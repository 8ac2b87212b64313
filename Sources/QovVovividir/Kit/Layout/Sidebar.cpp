/*
 * Builds a fixed-width column with a heading and one button per page, and marks the selected one.
 * A click only reports the page through `choose`; the mark moves when `setSelected` is called.
 */
#include "QovVovividir/Kit/Layout/Sidebar.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "QovVovividir/Kit/Layout/SidebarButton.h"
#include "QovVovividir/Kit/Look/Theme.h"

namespace QovVovividir {

namespace {

QString qt(std::string_view text) { return QString::fromUtf8(text.data(), std::ssize(text)); }

QLabel* heading(std::string_view title) {
  auto* label = new QLabel(qt(title).toUpper());
  // Keeps a title that contains markup characters from being read as rich text.
  label->setTextFormat(Qt::PlainText);
  QFont font = Theme::label();
  font.setLetterSpacing(QFont::AbsoluteSpacing, 0.66);
  label->setFont(font);
  QPalette colours = label->palette();
  colours.setColor(QPalette::WindowText, Theme::secondaryText());
  label->setPalette(colours);
  label->setContentsMargins(8, 0, 8, 8);
  return label;
}

}  // namespace

Sidebar::Sidebar(std::string_view title, std::vector<SidebarPage> pages,
                 std::optional<std::string> selected, std::string_view prefix,
                 std::function<void(const SidebarPage&)> choose, QColor fill, QWidget* parent)
    : QWidget(parent), fill_(fill) {
  setFixedWidth(240);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(12, 20, 12, 12);
  column->setSpacing(4);
  column->addWidget(heading(title));
  for (const SidebarPage& page : pages) {
    auto* button = new SidebarButton(page.symbol, qt(page.title));
    button->setObjectName(qt(prefix) + "." + qt(page.id));
    buttons_.emplace_back(page.id, button);
    // The lambda copies both the callback and the page, since the parameters are gone by the time
    // of a click.
    QObject::connect(button, &QAbstractButton::clicked, this,
                     [choose, page] { if (choose) choose(page); });
    column->addWidget(button);
  }
  // The stretch takes the spare height, which keeps the buttons together at the top.
  column->addStretch(1);
  // Runs after the loop because it walks `buttons_`, which must be filled by then.
  setSelected(std::move(selected));
}

void Sidebar::setSelected(std::optional<std::string> selected) {
  selected_ = std::move(selected);
  // An empty optional equals no id, so nullopt unmarks every button, as does an id that no page
  // has.
  for (const auto& [id, button] : buttons_) button->setSelected(selected_ == id);
}

void Sidebar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), fill_);
}

}  // namespace QovVovividir
