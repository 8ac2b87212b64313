/*
 * Sets a lock and two lines of text on a rounded fill, with a button beside them only when one of
 * the service's parts can be matched to the sermon. The match is made once, while the box is
 * built, and the file found is kept in the button's handler. A click hands that file to the flow,
 * which does the asking.
 */
#include "QovVovividir/After/Detail/AlreadySentBox.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QVBoxLayout>

#include <algorithm>
#include <filesystem>
#include <optional>

#include "QovVovividir/After/Parts/AfterButton.h"
#include "QovVovividir/After/Parts/AfterIcon.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Text/WrappedText.h"
#include "Studio/After/SermonSender.h"

namespace QovVovividir {

namespace {

// The first part, in part order, of which the flow knows this sermon was sent.
std::optional<std::filesystem::path> sentFrom(const Studio::ClipsFlow& clips,
                                              const Pellora::SentSermon& sermon,
                                              const Studio::RecordedService& service) {
  // One recording may have been sent several times, so the whole list for each part is searched
  // for this sermon's video ID. With parts A, B and C, and the sermon known for B and C, B is
  // returned.
  for (const auto& part : service.parts) {
    const auto sent = clips.sent(part.url);
    if (std::any_of(sent.begin(), sent.end(), [&](const Pellora::SentSermon& each) {
          return each.sermonVideoID == sermon.sermonVideoID;
        })) {
      return part.url;
    }
  }
  // Without a match there is no file to send, and the box then leaves its button out.
  return std::nullopt;
}

}  // namespace

AlreadySentBox::AlreadySentBox(Studio::ClipsFlow& clips, const Pellora::SentSermon& sermon,
                               const Studio::RecordedService& service, QWidget* parent)
    : QWidget(parent) {
  auto* lock = AfterIcon::tinted("lock", 16, Theme::secondaryText());

  auto* words = new QVBoxLayout;
  words->setSpacing(2);
  words->addWidget(new WrappedText(QStringLiteral("This sermon is already in Pellora."),
                                   Theme::font(13, Theme::Weight::semibold), Theme::text()));
  words->addWidget(
      new WrappedText(QStringLiteral("Sending it again would make a second copy of it in Pellora."),
                      QFont(), Theme::secondaryText()));

  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(12, 10, 12, 10);
  row->setSpacing(10);
  row->addWidget(lock, 0, Qt::AlignTop);
  row->addLayout(words, 1);
  if (const auto part = sentFrom(clips, sermon, service)) {
    // The handler keeps the flow by reference, so the flow must outlive the button. The path is
    // copied, since `part` ends with this block.
    auto* again = new AfterButton(QStringLiteral("Send again anyway\u2026"), std::nullopt,
                                  QovButtonStyle::Kind::secondary, 28, std::nullopt, false,
                                  std::nullopt, QStringLiteral("recordings.again"),
                                  [&clips, file = *part] { clips.askToSendAgain(file); });
    const auto& sender = *clips.sender();
    // Read once, as the box is built: the button follows a later change in the sender only when
    // the box is built again.
    again->setEnabled(!sender.isBusy() && !sender.pending.get().has_value());
    row->addWidget(again, 0, Qt::AlignTop);
  }
}

void AlreadySentBox::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath box;
  box.addRoundedRect(QRectF(rect()), 8, 8);
  painter.fillPath(box, Theme::control());
}

}  // namespace QovVovividir
