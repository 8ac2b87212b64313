/*
 * Keeps the last sentence and derives both the label's text and its visibility from it, so no
 * sentence means no line.
 */
#include "QovVovividir/Layers/Media/MediaSaid.h"

#include <utility>

#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Text/NoticeText.h"

namespace QovVovividir {

MediaSaid::MediaSaid(QWidget* parent) : QLabel(parent) {
  setObjectName(QStringLiteral("layers.selected.said"));
  setTextFormat(Qt::PlainText);
  setWordWrap(true);
  setFont(Theme::font(12, Theme::Weight::regular));
  setNoticeColour(*this, Theme::secondaryText());
  hide();
}

// Hiding depends on the optional and not on the text: an empty sentence that is present would
// still show the label.
void MediaSaid::say(std::optional<QString> sentence) {
  said_ = std::move(sentence);
  setText(said_.value_or(QString()));
  setVisible(said_.has_value());
}

// No problem counts as success and reads as `done`.
void MediaSaid::result(const std::optional<std::string>& problem) {
  say(problem ? QString::fromStdString(*problem) : QString::fromLatin1(done));
}

}  // namespace QovVovividir
