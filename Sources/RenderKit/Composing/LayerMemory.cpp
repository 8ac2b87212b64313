#include "RenderKit/Composing/LayerMemory.h"

#include <string>
#include <utility>

#include "Platform/RealTime/RealTimeSection.h"

namespace RenderKit {

Platform::PixelBuffer::Ref LayerMemory::picture(const StreamBase::LayerID& layer) const {
  for (std::size_t index = 0; index < count_; ++index) {
    if (entries_[index].layer == layer) return entries_[index].picture;
  }
  return nullptr;
}

void LayerMemory::Next::set(const StreamBase::LayerID& layer, Platform::PixelBuffer::Ref picture) {
  for (std::size_t index = 0; index < count_; ++index) {
    if (entries_[index].layer == layer) {
      entries_[index].picture = std::move(picture);
      return;
    }
  }
  if (count_ == entries_.size()) {
    // A table with more layers than ever before grows, its new entry's text included.
    const Platform::RealTimeGrowth growth;
    entries_.push_back({layer, std::move(picture)});
  } else {
    // Assigning into a kept entry reuses the room its text already has, unless it is longer.
    std::string& kept = entries_[count_].layer.rawValue;
    if (layer.rawValue.size() > kept.capacity()) {
      const Platform::RealTimeGrowth growth;
      kept.assign(layer.rawValue);
    } else {
      kept.assign(layer.rawValue);
    }
    entries_[count_].picture = std::move(picture);
  }
  ++count_;
}

LayerMemory::Next& LayerMemory::begin() {
  next_.count_ = 0;
  return next_;
}

void LayerMemory::commit() {
  std::swap(entries_, next_.entries_);
  std::swap(count_, next_.count_);
  // The former table's pictures are let go; its storage stays for the next compose.
  for (Entry& entry : next_.entries_) entry.picture.reset();
  next_.count_ = 0;
}

}  // namespace RenderKit
