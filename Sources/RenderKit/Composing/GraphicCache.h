#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "Platform/Base/Hash.h"
#include "Platform/Dispatch/SerialQueue.h"
#include "Platform/Dispatch/UnfairLock.h"
#include "Platform/Media/PixelBuffer.h"
#include "StreamBase/CanvasSize.h"
#include "StreamBase/Graphic.h"
#include "StreamBase/GraphicDrawer.h"
#include "StreamBase/Values/Describe.h"

namespace RenderKit {

// Drawn graphics kept as pictures within a byte budget. Missing pictures are drawn ahead on the
// cache's own serial queue ("Tessary graphics"), so the compositor's questions are answered at
// once on every frame: with the exact picture when it is there, else with the newest picture
// held of the same graphic while the exact one is drawn. The least recently drawn or found
// pictures make room for new ones; nothing else ever removes a picture. A picture that leaves
// the cache while another holder still has it (the live tick drawing it, a layer showing it)
// stays with the cache until every other holder has let go, and is let go by a later drawing
// or by the cache's end: so the last reference is never dropped on a frame thread.
//
// Any thread may call every operation. One lock guards the state; it is held only for map and
// set work, never while drawing, queueing, allocating or letting pictures go, so the frame
// threads can look pictures up without waiting for a drawing.
class GraphicCache {
 public:
  // One rendering of a graphic at one pixel size.
  struct Key {
    StreamBase::Graphic graphic;
    std::int64_t variant;
    std::int64_t width;
    std::int64_t height;

    bool operator==(const Key&) const = default;
    // The numbers first: comparing them is cheaper than comparing graphics.
    static constexpr auto description() {
      using StreamBase::field;
      return StreamBase::describe(field("variant", &Key::variant), field("width", &Key::width),
                                  field("height", &Key::height), field("graphic", &Key::graphic));
    }
  };

  // A key that refers to a graphic held elsewhere: looking pictures up with it copies nothing.
  // A key and its view hash alike and are equal when their graphics and sizes are.
  struct KeyView {
    const StreamBase::Graphic* graphic;  // never null
    std::int64_t variant;
    std::int64_t width;
    std::int64_t height;

    KeyView(const StreamBase::Graphic& graphic_, std::int64_t variant_, std::int64_t width_,
            std::int64_t height_)
        : graphic(&graphic_), variant(variant_), width(width_), height(height_) {}
    // Any key can be looked up as its view.
    KeyView(const Key& key) : KeyView(key.graphic, key.variant, key.width, key.height) {}

    // In the key's order.
    static constexpr auto description() {
      using StreamBase::field;
      return StreamBase::describe(field("variant", &KeyView::variant),
                                  field("width", &KeyView::width),
                                  field("height", &KeyView::height),
                                  field("graphic", &KeyView::graphic, StreamBase::ByPointee{}));
    }
  };

  struct Found {
    Platform::PixelBuffer::Ref pixels;
    // The key's own picture (possibly none, when its drawing failed); false: a substitute of
    // the same graphic, or none.
    bool exact;
    // A lookup that did not ask for itself would have: the key is neither held nor being drawn,
    // or its graphic's newest picture is to be noted again.
    bool wanted = false;
  };

  // The most pictures kept after any drawing.
  static constexpr std::size_t mostEntries = 256;

  // `budget` in bytes of picture memory; the drawer is asked for every drawing.
  GraphicCache(std::shared_ptr<StreamBase::GraphicDrawer> drawer, StreamBase::CanvasSize canvas,
               std::int64_t budget);
  ~GraphicCache();
  GraphicCache(const GraphicCache&) = delete;
  GraphicCache& operator=(const GraphicCache&) = delete;

  StreamBase::CanvasSize canvas() const { return canvas_; }
  std::int64_t budget() const { return budget_; }

  // Never waits for a drawing: the key's picture, or the newest picture held of its graphic
  // (or none) while the key is drawn on the queue. Each call that finds no entry counts a miss.
  // With `ask` false (a real-time caller) it only looks: it queues nothing and allocates
  // nothing, and says in `wanted` whether the key should be asked for with `want`.
  Found picture(KeyView key, bool ask = true);
  // Starts drawing the key on the queue unless it is held or already being drawn.
  void want(KeyView key);
  // Whether the key is neither held nor being drawn: `want` would start its drawing.
  bool lacks(KeyView key) const;
  // The key's picture, drawn on the calling thread first when it is not held; none when it
  // cannot be drawn. May take as long as a drawing takes.
  Platform::PixelBuffer::Ref drawNow(KeyView key);
  // Whether an entry is held for the key; an entry whose drawing failed counts.
  bool holds(KeyView key) const;
  // Lookups that found no entry, since the cache was made.
  std::int64_t misses() const;

  // On the queue: hands a non-empty list to the drawer's preparation, then calls `then`.
  void prepare(std::vector<StreamBase::Graphic> graphics, std::function<void()> then);
  // Runs `body` on the queue after everything queued before it.
  void afterDraws(std::function<void()> body);

 private:
  // A key is looked up as its view.
  struct Hash {
    using is_transparent = void;
    std::size_t operator()(const KeyView& key) const noexcept {
      return StreamBase::describedHash(key);
    }
  };
  struct Equal {
    using is_transparent = void;
    bool operator()(const KeyView& a, const KeyView& b) const noexcept {
      return StreamBase::describedEqual(a, b);
    }
  };
  struct GraphicHash {
    using is_transparent = void;
    std::size_t operator()(const StreamBase::Graphic& graphic) const noexcept {
      return Platform::hashOf(graphic);
    }
  };

  struct Entry {
    Platform::PixelBuffer::Ref pixels;
    std::int64_t bytes;
    std::int64_t used;
  };
  // The rest of the key of the newest picture of a graphic.
  struct Rendering {
    std::int64_t variant;
    std::int64_t width;
    std::int64_t height;
  };

  using Entries = std::unordered_map<Key, Entry, Hash, Equal>;
  using Drawing = std::unordered_set<Key, Hash, Equal>;
  using Newest = std::unordered_map<StreamBase::Graphic, Rendering, GraphicHash>;

  struct State {
    Entries entries;
    Newest newest;
    Drawing drawing;
    std::int64_t bytes = 0;
    std::int64_t uses = 0;
    std::int64_t misses = 0;
  };

  // Marks the key as being drawn; false when it already was. Called without the lock.
  bool startDrawing(KeyView key);
  // Notes the held key as its graphic's newest picture when the graphic has none noted.
  void renewNewest(KeyView key);
  void queueDrawing(KeyView key);
  void draw(KeyView key);
  void store(KeyView key, Platform::PixelBuffer::Ref pixels);
  // Keeps the pictures that left the maps until the cache alone holds them, and lets go of the
  // kept ones that it alone holds now. Called without `lock_`, on the threads that draw.
  void retire(std::vector<Entries::node_type>& evicted, Entries::node_type& replaced);

  const std::shared_ptr<StreamBase::GraphicDrawer> drawer_;
  const StreamBase::CanvasSize canvas_;
  const std::int64_t budget_;
  mutable Platform::UnfairLock lock_;
  State state_;
  std::mutex retiring_;  // guards `retired_`; never taken by a frame thread
  std::vector<Platform::PixelBuffer::Ref> retired_;
  Platform::SerialQueue queue_;  // last: destroyed first, finishing its drawings
};

}  // namespace RenderKit
