/*
 * Sets a row of phones beside a column of posts, each group over its caption, all in the
 * constructor. The pictures and captions start without a parent and get this widget as theirs when
 * the outer row takes in the nested layouts.
 */
#include "QovVovividir/After/Clips/Welcome/OutputsArt.h"

#include <QBoxLayout>
#include <QLabel>

#include "QovVovividir/After/Clips/Welcome/PhoneArt.h"
#include "QovVovividir/After/Clips/Welcome/PostArt.h"
#include "QovVovividir/Kit/Look/Theme.h"

namespace QovVovividir {

namespace {

// The fixed policy holds the label at its size hint, so a wider column centres it instead of
// stretching it.
QLabel* caption(const QString& text) {
  auto* label = new QLabel(text);
  label->setTextFormat(Qt::PlainText);
  label->setFont(Theme::font(12, Theme::Weight::regular));
  QPalette colours = label->palette();
  colours.setColor(QPalette::WindowText, Theme::secondaryText());
  label->setPalette(colours);
  label->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  return label;
}

// The pictures over their caption, centred.
QVBoxLayout* captioned(QLayout* pictures, const QString& text) {
  auto* column = new QVBoxLayout;
  column->setSpacing(8);
  column->addLayout(pictures);
  column->addWidget(caption(text), 0, Qt::AlignHCenter);
  return column;
}

}  // namespace

OutputsArt::OutputsArt(int phone, int post, QWidget* parent) : QWidget(parent) {
  auto* phones = new QHBoxLayout;
  phones->setSpacing(10);
  for (int number = 1; number <= 3; ++number) {
    phones->addWidget(new PhoneArt(number, phone), 0, Qt::AlignVCenter);
  }
  auto* posts = new QVBoxLayout;
  posts->setSpacing(10);
  posts->addWidget(new PostArt(QStringLiteral("post-quote"), post), 0, Qt::AlignHCenter);
  posts->addWidget(new PostArt(QStringLiteral("post-verse"), post), 0, Qt::AlignHCenter);

  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(16);
  row->addLayout(captioned(phones, QStringLiteral("Short clips with captions")));
  row->addLayout(captioned(posts, QStringLiteral("Social posts")));
  // Fixed both ways, so an outer layout gives the widget just the size its row adds up from the
  // pictures, gaps and captions.
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

}  // namespace QovVovividir
