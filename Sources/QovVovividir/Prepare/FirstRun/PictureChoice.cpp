/*
 * Fills a combo box from the saved answers and reports the operator's picks through a callback.
 * display does nothing when switching, picture and entries all equal what it last showed, so a
 * list being browsed is not reset without cause. Each input's id is stored as its entry's data,
 * and picked reads it back to tell an input from the prompt. The widget does not store a pick
 * itself.
 */
#include "QovVovividir/Prepare/FirstRun/PictureChoice.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>

#include <utility>

#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Text/SheetText.h"

namespace QovVovividir {

namespace {

using Switching = Studio::SetupAnswers::Switching;

constexpr int pickerWidth = 340;
constexpr int spacing = 12;

QString qtext(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

PictureChoice::PictureChoice(Choose choose, QWidget* parent)
    : QWidget(parent),
      choose_(std::move(choose)),
      label_(sheetText(Theme::controlTitle(), Theme::text(), this)),
      picker_(new QComboBox(this)),
      missing_(sheetText(Theme::body(), Theme::amber(), this)) {
  picker_->setObjectName("firstrun.picture");
  picker_->setFixedWidth(pickerWidth);
  // A name of thousands of letters neither widens the picker nor its list.
  picker_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  picker_->setMinimumContentsLength(1);
  missing_->setObjectName("firstrun.picture.missing");
  missing_->setText("Plug it in, then add it from Live's Add layer.");

  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(spacing);
  row->addWidget(label_, 0, Qt::AlignVCenter);
  row->addWidget(picker_, 0, Qt::AlignVCenter);
  row->addWidget(missing_, 0, Qt::AlignVCenter);
  row->addStretch(1);

  // `activated` is emitted for the operator's picks only, not when display sets the index, so
  // showing a saved answer does not report it again.
  connect(picker_, &QComboBox::activated, this, [this](int index) { picked(index); });
}

void PictureChoice::display(Switching switching, const std::optional<StreamBase::SourceID>& picture,
                            const Studio::InputActions::List& pictures) {
  Shown wanted{switching, picture, {}};
  for (const Studio::SavedInput& input : pictures)
    wanted.entries.emplace_back(input.id, input.name);
  // The first call always passes, since an empty optional equals no value.
  if (shown_ == wanted) return;

  const bool switcher = switching == Switching::switcher;
  label_->setText(switcher ? "Your switcher comes in as" : "Your camera is");
  // Blocks the picker's signals until the function returns, as clearing, filling and selecting
  // would each announce an index change.
  const QSignalBlocker quiet(picker_);
  picker_->clear();
  // The prompt is added without data, which is how picked recognises it.
  if (!picture) {
    picker_->addItem(switcher ? "Choose the input your switcher comes in as"
                              : "Choose your camera");
  }
  for (const auto& [id, name] : wanted.entries) picker_->addItem(qtext(name), qtext(id));
  // With inputs A and B and B saved, the index is 1. With none saved the prompt takes 0 and A and
  // B follow at 1 and 2. A saved input that is not in the list gives -1, which leaves the picker
  // with nothing selected.
  const int saved = picture ? picker_->findData(qtext(picture->rawValue)) : 0;
  picker_->setCurrentIndex(saved);
  missing_->setVisible(pictures.empty());
  shown_ = std::move(wanted);
}

void PictureChoice::picked(int index) {
  const QVariant id = picker_->itemData(index);
  if (id.isValid()) {
    choose_(StreamBase::SourceID(id.toString().toStdString()));
  } else {
    choose_(std::nullopt);
  }
}

}  // namespace QovVovividir
