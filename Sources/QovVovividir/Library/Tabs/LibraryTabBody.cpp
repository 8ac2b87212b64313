#include "QovVovividir/Library/Tabs/LibraryTabBody.h"

#include <QVBoxLayout>

#include <utility>

namespace QovVovividir {

LibraryTabBody::LibraryTabBody(Platform::MainQueue& main, Follows follows, Make make,
                               QWidget* parent)
    : QWidget(parent), make_(std::move(make)) {
  auto* whole = new QVBoxLayout(this);
  whole->setContentsMargins(0, 0, 0, 0);
  // Made outside the watch: what the content's own widgets read is theirs to follow.
  observations_.follow(main, std::move(follows), [this] {
    delete content_;
    content_ = make_();
    layout()->addWidget(content_);
  });
}

}  // namespace QovVovividir
