/*
 * Shows a web-page input's state, its notice and a button for a waiting pop-up, one below the
 * other. `reread` is the single place that brings all three up to date; it runs at the end of
 * construction, after a click on the button and at each tick of the timer. The widget keeps no
 * copy of the input's state, so each reading starts afresh from the rig.
 */
#include "QovVovividir/Layers/Browse/PageNotice.h"

#include <QLabel>
#include <QVBoxLayout>

#include <optional>

#include "QovVovividir/Kit/Controls/QovButton.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Marks/ShownTimer.h"
#include "QovVovividir/Kit/Text/NoticeText.h"
#include "Studio/Session/Rig.h"

namespace QovVovividir {

namespace {

// Shows the line with that text, or hides it when there is none; what is unchanged is left be.
void showLine(QLabel& line, const std::optional<std::string>& text) {
  // No text becomes an empty string, so a hidden label does not hold on to old words.
  const QString now = text ? QString::fromStdString(*text) : QString();
  if (line.text() != now) line.setText(now);
  line.setVisible(text.has_value());
}

}  // namespace

PageNotice::PageNotice(Studio::Rig& rig, StreamBase::SourceID source, std::string prefix,
                       QWidget* parent)
    : QWidget(parent), rig_(rig), source_(std::move(source)) {
  const QString stem = QString::fromStdString(prefix);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(8);
  state_ = noticeText({}, Theme::secondaryText(), true, this);
  state_->setObjectName(stem + QStringLiteral(".state"));
  column->addWidget(state_);
  notice_ = noticeText({}, Theme::amber(), true, this);
  notice_->setObjectName(stem + QStringLiteral(".notice"));
  column->addWidget(notice_);
  popUp_ = new QovButton("Open it in the page", {QovButtonStyle::Kind::secondary, 32, false}, this);
  popUp_->setObjectName(stem + QStringLiteral(".openpop"));
  // Rereading right after opening updates the button without waiting up to 0.5 s for the next
  // tick.
  connect(popUp_, &QovButton::clicked, this, [this] {
    rig_.inputs().openPopUp(source_);
    reread();
  });
  column->addWidget(popUp_, 0, Qt::AlignLeft);
  // Both labels and the button must exist by now, since `reread` uses them unchecked.
  reread();
  new ShownTimer(*this, rig_.main(), everySeconds, [this] { reread(); });
}

void PageNotice::reread() {
  const Studio::InputActions& inputs = rig_.inputs();
  showLine(*state_, inputs.pageState(source_));
  // Set at each reading, because a problem can come or go while the words stay the same.
  setNoticeColour(*state_, inputs.hasProblem(source_) ? Theme::amber() : Theme::secondaryText());
  const std::optional<std::string> notice = inputs.pageNotice(source_);
  showLine(*notice_, notice);
  // A waiting pop-up without a notice to explain it shows no button.
  popUp_->setVisible(notice.has_value() && inputs.hasPopUp(source_));
  popUp_->setToolTip(inputs.isOnAir(source_) ? QStringLiteral("On air: viewers see it at once")
                                             : QStringLiteral("Opens in this layer's page"));
}

}  // namespace QovVovividir
