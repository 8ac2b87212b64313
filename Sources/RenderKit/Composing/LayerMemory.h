#pragma once

#include <cstddef>
#include <vector>

#include "Platform/Media/PixelBuffer.h"
#include "StreamBase/LayerID.h"

namespace RenderKit {

// The graphic picture each layer of one render target showed last, kept by the target and
// handed to every compose: while a layer's changed graphic is still being drawn, the layer
// keeps showing its remembered picture. Each compose replaces the whole table with the layers
// it drew. Replacing it reuses the table's own storage, so a steady picture allocates nothing.
class LayerMemory {
 public:
  // The layer's picture; none when the table has no entry for it.
  Platform::PixelBuffer::Ref picture(const StreamBase::LayerID& layer) const;
  std::size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }

 private:
  friend class Composer;

  struct Entry {
    StreamBase::LayerID layer;
    Platform::PixelBuffer::Ref picture;
  };

  // The table being written while the current one is still read.
  class Next {
   public:
    // The layer's entry becomes the picture, replacing an earlier one of this compose.
    void set(const StreamBase::LayerID& layer, Platform::PixelBuffer::Ref picture);

   private:
    friend class LayerMemory;
    std::vector<Entry> entries_;
    std::size_t count_ = 0;
  };

  // Starts writing a new table; `next` is storage kept between composes.
  Next& begin();
  // The new table takes the place of the current one.
  void commit();

  std::vector<Entry> entries_;
  std::size_t count_ = 0;
  Next next_;
};

}  // namespace RenderKit
