/*
 * Lays out one section as a row of two columns: a fixed one with title, state line and buttons,
 * and a content column that takes the remaining width. The section builds only the frame; its
 * owner adds widgets to the two layouts it hands out.
 */
#include "QovVovividir/ThisSunday/Content/ContentSection.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <utility>

#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Text/OneLineText.h"
#include "QovVovividir/Kit/Text/SymbolLabel.h"

namespace QovVovividir {

namespace {

constexpr int inset = 16;
constexpr int gap = 16;
constexpr int spacing = 8;

}  // namespace

ContentSection::ContentSection(const QString& title, std::string symbol, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("sunday.section.") + title);
  auto* left = new QWidget(this);
  left->setFixedWidth(leftWidth);
  auto* label =
      new SymbolLabel(title, std::move(symbol), Theme::controlTitle(), Theme::text(), left);
  state_ =
      new OneLineText(QString(), Theme::font(12, Theme::Weight::regular), Theme::green(), 1, left);
  state_->setObjectName(objectName() + QStringLiteral(".state"));
  // This layout has no parent until addLayout puts it into the left column below.
  buttons_ = new QVBoxLayout;
  buttons_->setContentsMargins(0, 0, 0, 0);
  buttons_->setSpacing(spacing);
  auto* leftColumn = new QVBoxLayout(left);
  leftColumn->setContentsMargins(0, 0, 0, 0);
  leftColumn->setSpacing(spacing);
  leftColumn->addWidget(label, 0, Qt::AlignLeading);
  leftColumn->addWidget(state_);
  leftColumn->addLayout(buttons_);
  // The stretch takes spare height, so the buttons stay right under the state line.
  leftColumn->addStretch(1);

  content_ = new QVBoxLayout;
  content_->setContentsMargins(0, 0, 0, 0);
  content_->setSpacing(spacing);
  content_->setAlignment(Qt::AlignTop | Qt::AlignLeading);

  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(inset, inset, inset, inset);
  row->setSpacing(gap);
  row->addWidget(left, 0, Qt::AlignTop);
  // In a section 500 wide, the content gets 500 - 2 * 16 - 16 - 168 = 284.
  row->addLayout(content_, 1);
}

void ContentSection::setState(const QString& state) { state_->setText(state); }

}  // namespace QovVovividir
