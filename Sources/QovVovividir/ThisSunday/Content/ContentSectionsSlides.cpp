/*
 * Shows the sermon's slides as a strip with the buttons that replace or clear them. Slides have
 * three states throughout: no value when no part shows slides, an empty list when there are none
 * this week, and a list of files. Chosen files are put in order and sent to the studio, and the
 * strip follows with the next read.
 */
#include <QAbstractButton>
#include <QPointer>
#include <QVBoxLayout>

#include "QovVovividir/Kit/Controls/QovButton.h"
#include "QovVovividir/Kit/Fields/FilePicker.h"
#include "QovVovividir/ThisSunday/Content/ContentSection.h"
#include "QovVovividir/ThisSunday/Content/ContentSections.h"
#include "QovVovividir/ThisSunday/Content/SlideOrder.h"
#include "QovVovividir/ThisSunday/Content/SlidesStrip.h"
#include "QovVovividir/ThisSunday/Page/ThisSundayModel.h"
#include "Studio/Session/Rig.h"

namespace QovVovividir {

ContentSection* ContentSections::makeSlides() {
  slides_ = new ContentSection(QStringLiteral("Slides"), "rectangle.on.rectangle", this);
  deck_ = makeButton("Choose a deck", "sunday.slides.deck", slides_);
  chooseSlides_ = makeButton("Choose slides\u2026", "sunday.slides.choose", slides_);
  noSlides_ = makeButton("No slides this week", "sunday.slides.none", slides_);
  for (QovButton* button : {deck_, chooseSlides_, noSlides_}) {
    slides_->buttons().addWidget(button, 0, Qt::AlignLeading);
  }
  strip_ = new SlidesStrip(rig_.main(), slides_);
  slides_->content().addWidget(strip_);
  QObject::connect(deck_, &QAbstractButton::clicked, this,
                   [this] { model_.choosingDeck.set(true); });
  QObject::connect(chooseSlides_, &QAbstractButton::clicked, this, [this] { chooseSlides(); });
  // An empty list is a deliberate answer, shown as "None this week"; it is not the same as no
  // value.
  QObject::connect(noSlides_, &QAbstractButton::clicked, this,
                   [this] { rig_.sunday().setSlides({}); });
  return slides_;
}

void ContentSections::presentSlides() {
  const std::optional<std::vector<Platform::Url>>& slides = read_.slides;
  // The missing value is tested first, because slides may be dereferenced only when it is there.
  slides_->setState(!slides           ? QStringLiteral("No part shows slides")
                    : slides->empty() ? QStringLiteral("None this week")
                                      : QStringLiteral("On this computer"));
  deck_->setText(read_.deckChosen ? QStringLiteral("Choose another deck")
                                  : QStringLiteral("Choose a deck"));
  // Needs both a part that shows slides and a workspace, whose library holds the decks; choosing
  // picture files needs only the part.
  deck_->setVisible(slides && read_.hasWorkspace);
  chooseSlides_->setVisible(slides.has_value());
  noSlides_->setVisible(slides.has_value());
  // Without a value the strip gets an empty list, so that no earlier slides stay in it.
  strip_->setFiles(slides.value_or(std::vector<Platform::Url>{}));
}

// The answer may come after the panel is gone; the rig outlives it.
void ContentSections::chooseSlides() {
  FilePicker::pick(this, QString::fromUtf8(slidesPrompt),
                   {QStringLiteral("image/png"), QStringLiteral("image/jpeg"),
                    QStringLiteral("image/heic"), QStringLiteral("image/tiff")},
                   true, [rig = &rig_](std::vector<std::filesystem::path> chosen) {
                     // Leaving the picker without a file keeps the present slides. Passing the
                     // empty list on would do what the "No slides this week" button does.
                     if (chosen.empty()) return;
                     std::vector<Platform::Url> files;
                     // The order comes from slideOrder, not from the order in which the picker
                     // returns the files.
                     for (const std::filesystem::path& file : slideOrder(std::move(chosen))) {
                       files.push_back(Platform::Url::fromFilePath(file));
                     }
                     rig->sunday().setSlides(files);
                   });
}

}  // namespace QovVovividir
