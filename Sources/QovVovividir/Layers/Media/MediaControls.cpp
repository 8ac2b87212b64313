/*
 * Picks the section that suits the source's kind and stacks it above the source's sound controls
 * and the result line. A timer drives `refresh`, which asks the input actions for the kind, swaps
 * the section when it differs from the one shown and otherwise lets the section re-read itself.
 * Sections that report a result share the one result line made here.
 */
#include "QovVovividir/Layers/Media/MediaControls.h"

#include <QVBoxLayout>

#include <optional>
#include <utility>

#include "QovVovividir/Kit/Marks/ShownTimer.h"
#include "QovVovividir/Layers/Media/MediaFeedSection.h"
#include "QovVovividir/Layers/Media/MediaPagesSection.h"
#include "QovVovividir/Layers/Media/MediaSaid.h"
#include "QovVovividir/Layers/Media/MediaVideoSection.h"
#include "QovVovividir/Layers/Media/MediaWebSection.h"
#include "QovVovividir/Layers/Media/SourceSound.h"
#include "Studio/Inputs/InputActions.h"
#include "Studio/Session/Rig.h"

namespace QovVovividir {

namespace {

// Seconds between the re-reads of the running source.
constexpr double everySeconds = 0.5;

}  // namespace

MediaControls::MediaControls(Studio::Rig& rig, StreamBase::SourceID source, bool live,
                             QWidget* parent)
    : QWidget(parent), rig_(rig), source_(std::move(source)), live_(live) {
  setObjectName(QStringLiteral("layers.selected.media"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(8);
  // Made before the first `refresh`, because `make` hands it to the new section by reference.
  said_ = new MediaSaid(this);
  column->addWidget(said_);
  refresh();
  new ShownTimer(*this, rig_.main(), everySeconds, [this] { refresh(); });
}

MediaControls::Section MediaControls::sectionNow() const {
  using Kind = Studio::SavedInput::Kind;
  const std::optional<Kind> kind = rig_.inputs().kind(source_);
  if (!kind) return Section::none;
  // There is no default case, so a compiler that checks enum switches can point out a new kind
  // that has no section yet.
  switch (*kind) {
    case Kind::camera:
    case Kind::ndi:
    case Kind::screen:
      return Section::feed;
    case Kind::file:
      return Section::video;
    case Kind::pages:
      return Section::pages;
    case Kind::webPage:
      return Section::webPage;
    case Kind::sound:
    case Kind::image:
    case Kind::appSound:
      return Section::none;
  }
  return Section::none;
}

MediaSection* MediaControls::make(Section section) {
  switch (section) {
    case Section::pages:
      return new MediaPagesSection(rig_, source_, live_, *said_, this);
    case Section::video:
      return new MediaVideoSection(rig_, source_, live_, *said_, this);
    case Section::webPage:
      return new MediaWebSection(rig_, source_, *said_, this);
    case Section::feed:
      return new MediaFeedSection(rig_, source_, this);
    case Section::none:
      break;
  }
  return nullptr;
}

void MediaControls::refresh() {
  auto* column = static_cast<QVBoxLayout*>(layout());
  const Section now = sectionNow();
  // `shown_` starts as none with no section, so a source whose kind has no section builds nothing
  // on the first pass.
  if (now != shown_) {
    // Deleting the section also takes it out of the column. Sections call their own `refresh` from
    // their buttons, not this one, so a section is not deleted in the middle of its own click. A
    // new section has already read the studio in its constructor.
    delete section_;
    section_ = make(now);
    shown_ = now;
    if (section_ != nullptr) column->insertWidget(0, section_);
  } else if (section_ != nullptr) {
    section_->refresh();
  }
  const bool heard = rig_.inputs().hasSound(source_);
  // Made the first time the source has sound, then only hidden or shown, so it outlives a change
  // of section.
  if (heard && sound_ == nullptr) {
    sound_ = new SourceSound(rig_, source_, "layers.selected.sound", this);
    // Under the section when there is one, else on top; a section that comes later is inserted at
    // 0 and pushes it down.
    column->insertWidget(section_ != nullptr ? 1 : 0, sound_);
  }
  if (sound_ != nullptr) sound_->setVisible(heard);
}

}  // namespace QovVovividir
