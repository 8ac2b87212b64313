/*
 * Keeps the boxes of design cards filled from the shelf's previews and asks for those that are
 * lacking. `present` reacts to changes in the previews and `look` to changes in what is in view;
 * both work on the same list of followed cards.
 */
#include "QovVovividir/Layers/Countdowns/CountdownDesignPreviews.h"

#include <utility>

#include "QovVovividir/Kit/Pictures/SharedImage.h"
#include "QovVovividir/Layers/Countdowns/CountdownLookBox.h"

namespace QovVovividir {

CountdownDesignPreviews::CountdownDesignPreviews(Platform::MainQueue& main,
                                                 std::shared_ptr<Studio::CountdownShelf> shelf,
                                                 InView inView)
    : shelf_(std::move(shelf)), inView_(std::move(inView)) {
  observations_.follow(
      main, [this] { previews_ = shelf_->previews.get(); }, [this] { present(); });
}

void CountdownDesignPreviews::follow(std::vector<Card> cards) {
  followed_.clear();
  for (Card& card : cards) followed_.push_back({std::move(card), nullptr, true, false});
  // New entries start as lacking and out of view, so this fills in the previews already held and
  // asks for none. `look` then asks for those still lacking in view.
  present();
  look();
}

void CountdownDesignPreviews::present() {
  for (Followed& followed : followed_) {
    const auto found = previews_.find(followed.card.id);
    const bool lacking = found == previews_.end();
    const Platform::Image::Ref preview = lacking ? nullptr : found->second;
    if (preview != followed.shown) {
      followed.shown = preview;
      // A picture of no pixels is the null image: the spinner stays.
      followed.card.box->setImage(sharedImage(preview));
    }
    // Acts only on a change, so a preview still being waited for is not asked for again at every
    // update.
    if (lacking == followed.lacking) continue;
    followed.lacking = lacking;
    if (lacking && followed.inView) shelf_->preview(followed.card.id);
  }
}

void CountdownDesignPreviews::look() {
  for (Followed& followed : followed_) {
    const bool inView = inView_(*followed.card.card);
    const bool cameIntoView = inView && !followed.inView;
    followed.inView = inView;
    if (cameIntoView && followed.lacking) shelf_->preview(followed.card.id);
  }
}

}  // namespace QovVovividir
