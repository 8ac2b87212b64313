/*
 * Polls the rig for an optional sentence and shows or hides a line of text to match. The timer
 * calls read, which replaces both text and visibility every time, so no earlier result is kept.
 */
#include "QovVovividir/Prepare/FirstRun/FrameRateNote.h"

#include <QVBoxLayout>

#include <optional>
#include <string>

#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Marks/ShownTimer.h"
#include "QovVovividir/Kit/Text/SheetText.h"
#include "QovVovividir/Kit/Text/WrappedText.h"
#include "Studio/Session/Rig.h"

namespace QovVovividir {

namespace {

constexpr int noteWidth = 384;
constexpr double everySecond = 1;

}  // namespace

FrameRateNote::FrameRateNote(Studio::Rig& rig, QWidget* parent)
    : QWidget(parent),
      rig_(rig),
      text_(new WrappedText({}, smallText(), Theme::secondaryText(), this)) {
  text_->setObjectName("firstrun.framerate");
  text_->setFixedWidth(noteWidth);
  // Hidden until the first read, so no empty line takes up room.
  text_->hide();
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(text_);
  // The timer follows this widget, which stays in place while its text comes and goes.
  new ShownTimer(*this, rig.main(), everySecond, [this] { read(); });
}

void FrameRateNote::read() {
  // No sentence clears the text as well as hiding it, so an old note cannot reappear.
  const std::optional<std::string> sentence = rig_.sunday().frameRate();
  text_->setText(QString::fromStdString(sentence.value_or("")));
  text_->setVisible(sentence.has_value());
}

}  // namespace QovVovividir
