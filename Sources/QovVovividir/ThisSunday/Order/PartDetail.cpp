/*
 * Switches one card between the words for an empty show, the detail of the selected part, and
 * nothing. The detail's body is built around one stack editor, so present() keeps the body while
 * the editor stays the same and makes a new one when it changes.
 */
#include "QovVovividir/ThisSunday/Order/PartDetail.h"

#include <QLabel>
#include <QVBoxLayout>

#include <utility>

#include "QovVovividir/Kit/Controls/QovButton.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Text/SheetText.h"
#include "QovVovividir/ThisSunday/Page/ThisSundayModel.h"
#include "Studio/Layers/StackEditor.h"

namespace QovVovividir {

PartDetail::PartDetail(Studio::Rig& rig, ThisSundayModel& model,
                       std::optional<BrevaneContent> content, AddLayerSheet::Wizard wizard,
                       QWidget* parent)
    : PrepareCard(12, parent), rig_(rig), content_(std::move(content)), wizard_(std::move(wizard)) {
  setObjectName(QStringLiteral("sunday.detail"));
  noParts_ = new QWidget(this);
  auto* words = sheetText(Theme::body(), Theme::secondaryText(), noParts_);
  words->setObjectName(QStringLiteral("sunday.detail.empty"));
  words->setText(QStringLiteral("No parts yet. Add a part."));
  auto* add = new QovButton("Add a part", {QovButtonStyle::Kind::secondary, 36, false}, noParts_);
  add->setSymbol("plus", false);
  add->setObjectName(QStringLiteral("sunday.detail.addpart"));
  connect(add, &QAbstractButton::clicked, this, [&model] { model.addingPart.set(true); });
  auto* column = new QVBoxLayout(noParts_);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(12);
  column->addWidget(words);
  column->addWidget(add, 0, Qt::AlignLeft);
  noParts_->hide();

  this->column()->addWidget(noParts_, 0, Qt::AlignTop);
}

// Deleted here, not by the QWidget base, so that the body goes while this class's members are
// still there.
PartDetail::~PartDetail() { delete body_; }

void PartDetail::present(const Shown& shown) {
  noParts_->setVisible(!shown.part.has_value());
  // Without a part an editor is ignored, so the words and a body are never shown together. A part
  // without an editor shows neither.
  const std::shared_ptr<Studio::StackEditor> editor = shown.part ? shown.editor : nullptr;
  if (body_ != nullptr && body_->editor() != editor) {
    delete body_;
    body_ = nullptr;
  }
  if (editor == nullptr) return;
  if (body_ == nullptr) {
    body_ = new PartDetailBody(rig_, editor, *shown.part, content_, wizard_, this);
    column()->addWidget(body_, 1);
    // In Qt a child added to a parent already on screen starts hidden.
    body_->show();
  }
  body_->present(shown.detail);
}

}  // namespace QovVovividir
