/*
 * Serves picture lookups from maps kept under one lock and fills them with the drawer's results. A
 * lookup that finds no entry leads through queueDrawing, which marks the key as being drawn, to
 * draw on the serial queue; store then clears the mark, puts the result in and evicts down to the
 * limits. drawNow takes the same path on the calling thread. Map nodes are made before the lock is
 * taken, and what leaves the maps is carried out in locals or handed to retire.
 */
#include "RenderKit/Composing/GraphicCache.h"

#include <limits>
#include <mutex>
#include <optional>
#include <utility>

#include "Platform/RealTime/LastReferences.h"
#include "RenderKit/Frames/PixelBuffers.h"

namespace RenderKit {

namespace {

// A map node made outside the lock, so that putting it into a map under the lock allocates
// nothing (the maps keep room for their buckets).
template <class Map, class... Arguments>
typename Map::node_type madeNode(Arguments&&... arguments) {
  Map one;
  one.emplace(std::forward<Arguments>(arguments)...);
  return one.extract(one.begin());
}

// Copies the graphic, since a view only points at one: stored keys and queued work outlive the
// caller's graphic.
GraphicCache::Key owned(GraphicCache::KeyView key) {
  return {*key.graphic, key.variant, key.width, key.height};
}

}  // namespace

GraphicCache::GraphicCache(std::shared_ptr<StreamBase::GraphicDrawer> drawer,
                           StreamBase::CanvasSize canvas, std::int64_t budget)
    : drawer_(std::move(drawer)),
      canvas_(canvas),
      budget_(budget),
      queue_("Tessary graphics", Platform::QualityOfService::userInitiated) {
  // Twice the limit, because an entry goes in before eviction: the 257th insert must not rehash,
  // which would allocate under the lock.
  state_.entries.reserve(2 * mostEntries);
  state_.newest.reserve(2 * mostEntries);
  state_.drawing.reserve(2 * mostEntries);
}

// Members go in reverse order of declaration, so the queue ends while the maps its drawings write
// to still exist.
GraphicCache::~GraphicCache() = default;

GraphicCache::Found GraphicCache::picture(KeyView key, bool ask) {
  Found found{nullptr, false};
  bool queue = false;
  bool renew = false;
  {
    const std::lock_guard guard(lock_);
    ++state_.uses;
    const auto entry = state_.entries.find(key);
    if (entry != state_.entries.end()) {
      entry->second.used = state_.uses;
      // An entry without pixels still counts as exact: a failed drawing is remembered and not
      // queued again on every frame.
      found = {entry->second.pixels, true};
      if (found.pixels) {
        const auto newest = state_.newest.find(*key.graphic);
        if (newest != state_.newest.end()) {
          // Overwritten in place, which allocates nothing. A graphic's newest picture is thus the
          // one last drawn or last found by its exact key.
          newest->second = {key.variant, key.width, key.height};
        } else {
          renew = true;
        }
      }
    } else {
      ++state_.misses;
      const auto newest = state_.newest.find(*key.graphic);
      if (newest != state_.newest.end()) {
        const Rendering& rendering = newest->second;
        const auto substitute = state_.entries.find(
            KeyView(*key.graphic, rendering.variant, rendering.width, rendering.height));
        if (substitute != state_.entries.end()) found.pixels = substitute->second.pixels;
      }
      // While the key is being drawn, further lookups still count misses but queue nothing more.
      queue = !state_.drawing.contains(key);
    }
  }
  if (!ask) {
    found.wanted = renew || queue;
    return found;
  }
  // Both calls take the lock themselves and allocate, so they come after the guarded block. At
  // most one of them applies: renew needs an entry, queue needs none.
  if (renew) renewNewest(key);
  if (queue) queueDrawing(key);
  return found;
}

void GraphicCache::renewNewest(KeyView key) {
  // Rare: the graphic's newest picture was evicted while this one stayed.
  auto node = madeNode<Newest>(*key.graphic, Rendering{key.variant, key.width, key.height});
  const std::lock_guard guard(lock_);
  // The lock was free while the node was made, so the entry may have been evicted or the note set
  // by another thread; both are looked up again.
  const auto entry = state_.entries.find(key);
  if (entry != state_.entries.end() && entry->second.pixels) {
    const auto newest = state_.newest.find(*key.graphic);
    if (newest != state_.newest.end()) {
      newest->second = {key.variant, key.width, key.height};
    } else {
      state_.newest.insert(std::move(node));
    }
  }
}

void GraphicCache::want(KeyView key) {
  bool renew = false;
  {
    const std::lock_guard guard(lock_);
    if (state_.drawing.contains(key)) return;
    const auto entry = state_.entries.find(key);
    if (entry != state_.entries.end()) {
      // A held picture needs no drawing, but its graphic may have lost its note, without which
      // other sizes would find no substitute.
      renew = entry->second.pixels && !state_.newest.contains(*key.graphic);
      if (!renew) return;
    }
  }
  if (renew) {
    renewNewest(key);
    return;
  }
  queueDrawing(key);
}

bool GraphicCache::lacks(KeyView key) const {
  const std::lock_guard guard(lock_);
  return !state_.entries.contains(key) && !state_.drawing.contains(key);
}

Platform::PixelBuffer::Ref GraphicCache::drawNow(KeyView key) {
  {
    const std::lock_guard guard(lock_);
    const auto entry = state_.entries.find(key);
    if (entry != state_.entries.end()) return entry->second.pixels;
  }
  // The result is ignored on purpose: if the queue is already drawing this key, it is drawn here
  // as well instead of waited for, and the later store replaces the earlier entry.
  startDrawing(key);
  draw(key);
  const std::lock_guard guard(lock_);
  const auto entry = state_.entries.find(key);
  return entry != state_.entries.end() ? entry->second.pixels : nullptr;
}

bool GraphicCache::holds(KeyView key) const {
  const std::lock_guard guard(lock_);
  return state_.entries.contains(key);
}

std::int64_t GraphicCache::misses() const {
  const std::lock_guard guard(lock_);
  return state_.misses;
}

void GraphicCache::prepare(std::vector<StreamBase::Graphic> graphics, std::function<void()> then) {
  queue_.async([this, graphics = std::move(graphics), then = std::move(then)] {
    if (!graphics.empty()) drawer_->prepare(graphics, canvas_);
    then();
  });
}

void GraphicCache::afterDraws(std::function<void()> body) { queue_.async(std::move(body)); }

// Test and insert happen under one lock, so of two threads asking for the same key only one gets
// true and queues the drawing.
bool GraphicCache::startDrawing(KeyView key) {
  auto node = madeNode<Drawing>(owned(key));
  const std::lock_guard guard(lock_);
  if (state_.drawing.contains(key)) return false;
  state_.drawing.insert(std::move(node));
  return true;
}

void GraphicCache::queueDrawing(KeyView key) {
  {
    const std::lock_guard guard(lock_);
    // Looked up again because a drawing may have finished since the caller let go of the lock.
    if (state_.entries.contains(key)) return;
  }
  if (!startDrawing(key)) return;
  queue_.async([this, key = owned(key)] { draw(key); });
}

void GraphicCache::draw(KeyView key) {
  store(key, drawer_->draw(*key.graphic, key.variant, key.width, key.height, canvas_));
}

void GraphicCache::store(KeyView key, Platform::PixelBuffer::Ref pixels) {
  const std::int64_t bytes = pixels ? PixelBuffers::dataSize(*pixels) : 0;
  const bool drawn = pixels != nullptr;
  auto node = madeNode<Entries>(owned(key), Entry{std::move(pixels), bytes, 0});
  std::optional<Newest::node_type> newestNode;
  // A failed drawing leaves the note alone, so an earlier picture of the graphic can go on
  // standing in.
  if (drawn) {
    newestNode = madeNode<Newest>(*key.graphic, Rendering{key.variant, key.width, key.height});
  }
  // Whatever leaves the maps is let go after the lock is left.
  Drawing::node_type finished;
  Entries::node_type replaced;
  std::vector<Entries::node_type> evicted;
  std::vector<Newest::node_type> forgotten;
  // Room for every entry to go; the lists never grow under the lock (should other drawings
  // have been stored in between, what does not fit goes at the next drawing).
  {
    const std::lock_guard guard(lock_);
    evicted.reserve(state_.entries.size() + 1);
  }
  forgotten.reserve(evicted.capacity());

  {
    const std::lock_guard guard(lock_);
    if (const auto pending = state_.drawing.find(key); pending != state_.drawing.end()) {
      finished = state_.drawing.extract(pending);
    }
    ++state_.uses;
    node.mapped().used = state_.uses;
    if (const auto former = state_.entries.find(key); former != state_.entries.end()) {
      // Taken out first because insert never overwrites: the former entry would stay and its bytes
      // be counted wrongly.
      replaced = state_.entries.extract(former);
    }
    if (replaced) state_.bytes -= replaced.mapped().bytes;
    const auto stored = state_.entries.insert(std::move(node)).position;
    state_.bytes += bytes;
    if (drawn) {
      const auto newest = state_.newest.find(*key.graphic);
      if (newest != state_.newest.end()) {
        newest->second = {key.variant, key.width, key.height};
      } else {
        state_.newest.insert(std::move(*newestNode));
      }
    }

    // With a budget of 100, entries of 40 (used 5) and 50 (used 7) and a new one of 30 make 120;
    // the entry used at 5 goes, leaving 80, and the loop ends.
    while (state_.bytes > budget_ || state_.entries.size() > mostEntries) {
      auto oldest = state_.entries.begin();
      for (auto entry = state_.entries.begin(); entry != state_.entries.end(); ++entry) {
        if (entry->second.used < oldest->second.used) oldest = entry;
      }
      // The new entry has the highest stamp, so it is the oldest only when alone: a picture larger
      // than the whole budget is still kept.
      if (oldest == stored || evicted.size() == evicted.capacity()) break;
      const Key& gone = oldest->first;
      const auto newest = state_.newest.find(gone.graphic);
      // The note goes only if it names this very rendering. Other sizes of the graphic may remain;
      // the next exact lookup of one sets the note again.
      if (newest != state_.newest.end() && newest->second.variant == gone.variant &&
          newest->second.width == gone.width && newest->second.height == gone.height) {
        forgotten.push_back(state_.newest.extract(newest));
      }
      state_.bytes -= oldest->second.bytes;
      evicted.push_back(state_.entries.extract(oldest));
    }
  }
  retire(evicted, replaced);
}

void GraphicCache::retire(std::vector<Entries::node_type>& evicted, Entries::node_type& replaced) {
  std::vector<Platform::PixelBuffer::Ref> released;  // let go last, after the guard
  const std::lock_guard guard(retiring_);
  for (Entries::node_type& gone : evicted) {
    if (gone.mapped().pixels) retired_.push_back(std::move(gone.mapped().pixels));
  }
  if (replaced && replaced.mapped().pixels) retired_.push_back(std::move(replaced.mapped().pixels));
  // Runs after every drawing, even when nothing was evicted, so pictures kept back earlier get
  // their chance to go.
  Platform::takeLastReferences(retired_, released);
}

}  // namespace RenderKit
