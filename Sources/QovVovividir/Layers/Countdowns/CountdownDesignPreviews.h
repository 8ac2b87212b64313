#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Dispatch/MainQueue.h"
#include "Platform/Draw/Image.h"
#include "QovVovividir/Kit/Marks/Observations.h"
#include "Studio/Library/CountdownShelf.h"

class QWidget;

namespace QovVovividir {

class CountdownLookBox;

// The pictures of the countdown picker's design cards: each box shows the shelf's preview of
// its design as the shelf holds it now. Drawing a preview is dear, so one is asked of the shelf
// only for a card in view: when the card comes into view without its preview, and again when
// the shelf lets it go while the card is in view. Main queue only; the cards followed outlive
// the following, or are replaced first.
class CountdownDesignPreviews {
 public:
  struct Card {
    std::string id;
    QWidget* card;
    CountdownLookBox* box;
  };
  // Whether the card lies in view now.
  using InView = std::function<bool(const QWidget& card)>;

  CountdownDesignPreviews(Platform::MainQueue& main, std::shared_ptr<Studio::CountdownShelf> shelf,
                          InView inView);

  // Follows these cards in place of the ones before, none of them in view yet.
  void follow(std::vector<Card> cards);
  // Looks which cards lie in view now, and asks for the previews of those that came into it.
  void look();

 private:
  struct Followed {
    Card card;
    Platform::Image::Ref shown;
    bool lacking = true;
    bool inView = false;
  };

  void present();

  const std::shared_ptr<Studio::CountdownShelf> shelf_;
  const InView inView_;
  std::map<std::string, Platform::Image::Ref> previews_;
  std::vector<Followed> followed_;
  Observations observations_;
};

}  // namespace QovVovividir
