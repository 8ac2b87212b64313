/*
 * Builds a row of two buttons that report true or false through one callback. A click leaves the
 * row as it is: the highlight comes only from display, which the owner calls once it knows the
 * answer.
 */
#include "QovVovividir/Prepare/FirstRun/AnswerPair.h"

#include <QHBoxLayout>

#include <utility>

#include "QovVovividir/Kit/Controls/QovButton.h"

namespace QovVovividir {

namespace {

constexpr int buttonHeight = 32;
constexpr int spacing = 8;

QovButtonStyle look(bool chosen) {
  return {chosen ? QovButtonStyle::Kind::primary : QovButtonStyle::Kind::secondary, buttonHeight,
          false};
}

}  // namespace

AnswerPair::AnswerPair(Titles titles, std::function<void(bool)> answer, QWidget* parent)
    : QWidget(parent),
      yes_(new QovButton(titles.yes, look(false), this)),
      no_(new QovButton(titles.no, look(false), this)) {
  yes_->setObjectName(titles.yesIdentifier);
  no_->setObjectName(titles.noIdentifier);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(spacing);
  row->addWidget(yes_);
  row->addWidget(no_);
  row->addStretch(1);
  // This connection copies `answer` and the next one moves it, so the order matters: moving first
  // would leave this copy empty.
  connect(yes_, &QAbstractButton::clicked, this, [answer] { answer(true); });
  connect(no_, &QAbstractButton::clicked, this, [answer = std::move(answer)] { answer(false); });
}

void AnswerPair::display(std::optional<bool> answered) {
  // An empty optional equals neither true nor false, so both buttons become secondary; with false,
  // only no_ is primary.
  yes_->setButtonStyle(look(answered == true));
  no_->setButtonStyle(look(answered == false));
}

}  // namespace QovVovividir
