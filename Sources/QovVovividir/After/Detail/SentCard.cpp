/*
 * Gathers the pieces of one sent sermon's card in a list, then hands the list to a single
 * AfterCard with a green border. Texts, status colour and page address are all worked out during
 * construction, so a changed status needs a new card. The flow is passed on by reference to the
 * box at the foot, whose button goes on using it, so it must outlive the card.
 */
#include "QovVovividir/After/Detail/SentCard.h"

#include <QHBoxLayout>
#include <QPalette>
#include <QUrl>
#include <QVBoxLayout>

#include <utility>
#include <vector>

#include "QovVovividir/After/Detail/AlreadySentBox.h"
#include "QovVovividir/After/Detail/SentArt.h"
#include "QovVovividir/After/Detail/ServiceWords.h"
#include "QovVovividir/After/Parts/AfterButton.h"
#include "QovVovividir/After/Parts/AfterCard.h"
#include "QovVovividir/After/Parts/AfterIcon.h"
#include "QovVovividir/After/Parts/FirstThatFits.h"
#include "QovVovividir/Kit/Fields/DesktopActions.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Text/WrappedText.h"

namespace QovVovividir {

namespace {

// The words have the row's only stretch, so the texts wrap in the width left beside the tick.
QWidget* sentLine(const Pellora::SentSermon& sermon) {
  auto* check = AfterIcon::tinted("checkmark.circle", 24, Theme::green());

  auto* words = new QVBoxLayout;
  words->setSpacing(2);
  words->addWidget(new WrappedText(QStringLiteral("Sent to Pellora"),
                                   Theme::font(16, Theme::Weight::bold), Theme::text()));
  words->addWidget(new WrappedText(QString::fromStdString(ServiceWords::sent(sermon)), QFont(),
                                   Theme::secondaryText()));

  auto* line = new QWidget;
  auto* row = new QHBoxLayout(line);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(12);
  row->addWidget(check, 0, Qt::AlignVCenter);
  row->addLayout(words, 1);
  return line;
}

// Only a failed status stands out in amber; each other status keeps the secondary colour.
QWidget* statusText(Pellora::SentSermon::Status status) {
  auto* text = new WrappedText(
      QString::fromStdString(ServiceWords::status(status)), QFont(),
      status == Pellora::SentSermon::Status::failed ? Theme::amber() : Theme::secondaryText());
  text->setObjectName(QStringLiteral("recordings.status"));
  return text;
}

}  // namespace

SentCard::SentCard(Studio::ClipsFlow& clips, const Pellora::SentSermon& sermon,
                   const Studio::RecordedService& service, bool art,
                   std::shared_ptr<DesktopActions> desktop, QWidget* parent)
    : QWidget(parent) {
  // Named by the sermon's video ID, so that the cards of several sermons can be told apart.
  setObjectName(QString::fromStdString(sermon.sermonVideoID));
  std::vector<QWidget*> content{sentLine(sermon)};
  // The larger row is offered first. It needs 3 x 92 + 2 x 164 + 4 gaps of 10, or 644 points; the
  // smaller needs 168 + 200 + 40, or 408.
  if (art) content.push_back(new FirstThatFits({new SentArt(92, 164), new SentArt(56, 100)}));
  content.push_back(statusText(sermon.status));
  const QUrl page(QString::fromStdString(clips.sermonURL(sermon.sermonID).absoluteString));
  // The address is copied into the handler, so a click no longer needs the sermon or the flow.
  // `desktop` is moved in and is empty from here on: nothing further down may use it.
  content.push_back(
      new AfterButton(QStringLiteral("Open its clips in Pellora"), "arrow.up.right.square",
                      QovButtonStyle::Kind::primary, 40, std::nullopt, false, std::nullopt,
                      QStringLiteral("recordings.open"),
                      [desktop = std::move(desktop), page] { desktop->openAddress(page); }));
  content.push_back(new AlreadySentBox(clips, sermon, service));

  QColor border = Theme::green();
  // Only this copy is made translucent; the tick above keeps the full green.
  border.setAlphaF(0.35F);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(new AfterCard(16, 12, Theme::panel(), border, 10, false,
                                  Qt::AlignLeft | Qt::AlignTop, content));
}

}  // namespace QovVovividir
