/*
 * Turns a render plan at one moment into a list of quads, with a second side laid over it during a
 * dissolve. compose sorts the inputs into live, fading and gone, then side turns draws into quads,
 * taking inputs from the frame store and graphics from the cache. A graphic may not be drawn yet,
 * so the warm methods ask early and the layer memory lends an earlier picture meanwhile. Cache
 * keys hold the pixel size from Part::make, so composing and warming must both go through it.
 */
#include "RenderKit/Composing/Composer.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "Platform/RealTime/KeptStorage.h"
#include "StreamBase/Placement.h"

namespace RenderKit {

using StreamBase::Draw;
using StreamBase::InputKey;
using StreamBase::PixelRect;

// One compose in progress: the caller's scratch and what the call is about.
struct Composer::Work {
  ComposeScratch& scratch;
  const StreamBase::FrameTime* time;
  // One second past `time`, used to find the graphics that are due soon.
  StreamBase::FrameTime ahead;
  // When true, an input gives its latest picture instead of the one for the frame time's stamp.
  bool newest;
  // Earlier pictures are read from `memory` while this compose's are written to `next`, so the two
  // are not mixed before the commit.
  const LayerMemory* memory;
  LayerMemory::Next* next;

  // Compares the keys themselves, not the pointers, because several draws can hold equal keys.
  bool isWithout(const InputKey& key) const {
    return std::any_of(scratch.without.begin(), scratch.without.end(),
                       [&key](const InputKey* gone) { return *gone == key; });
  }
  // Null when the input is not fading. The pointer leads into `dim` and holds until that list
  // changes.
  const double* dimming(const InputKey& key) const {
    for (const auto& [input, amount] : scratch.dim) {
      if (*input == key) return &amount;
    }
    return nullptr;
  }
};

namespace {

// The box cut to the clip: per axis the larger origin and the smaller far edge, empty when
// they cross.
PixelRect clipped(const PixelRect& box, const std::optional<PixelRect>& clip) {
  if (!clip) return box;
  const auto axis = [](double origin, double size, double clipOrigin, double clipSize) {
    // A box from 10 to 60 against a clip from 40 to 100 starts at 40 with size 20. Against a clip
    // starting at 80, the end 60 lies before the start, and the size becomes 0.
    const double start = std::max(origin, clipOrigin);
    const double end = std::min(origin + size, clipOrigin + clipSize);
    return std::pair{start, std::max(0.0, end - start)};
  };
  const auto [x, width] = axis(box.x, box.width, clip->x, clip->width);
  const auto [y, height] = axis(box.y, box.height, clip->y, clip->height);
  return {x, y, width, height};
}

// The part of a picture of `width` × `height` that a crop leaves (all of it without one).
PixelRect keptPart(double width, double height, const std::optional<StreamBase::Crop>& crop) {
  if (!crop) return {0, 0, width, height};
  // Crops are fractions of the picture: left 0.1 and right 0.2 of a width of 1000 keep 700,
  // starting at 100.
  return {crop->left * width, crop->top * height, (1 - crop->left - crop->right) * width,
          (1 - crop->top - crop->bottom) * height};
}

// A fraction of a picture in the picture's own pixels.
PixelRect scaledPart(const PixelRect& fraction, const Platform::PixelBuffer& pixels) {
  const auto width = static_cast<double>(pixels.width());
  const auto height = static_cast<double>(pixels.height());
  return {fraction.x * width, fraction.y * height, fraction.width * width,
          fraction.height * height};
}

StreamBase::PixelSize sizeOf(const Platform::PixelBuffer& pixels) {
  return {static_cast<double>(pixels.width()), static_cast<double>(pixels.height())};
}

StreamBase::FrameTime oneSecondLater(const StreamBase::FrameTime& time) {
  // An invalid stamp is passed on as it is; the wall time still moves on.
  const Platform::MediaTime stamp = time.stamp.valid ? time.stamp.advanced(1.0) : time.stamp;
  return {stamp, time.wall.advanced(1.0)};
}

// How far the transition has gone at the frame time. A fade without length, or one whose
// progress cannot be worked out, is a cut: the new side alone.
double progress(const StreamBase::Transition& transition, const StreamBase::FrameTime& time) {
  // Written as a negation so that a length that is not a number also counts as a cut.
  if (!(transition.seconds > 0)) return 1;
  // Half a second into a fade of two seconds gives 0.25. The result is not limited to 0 to 1;
  // compose handles both ends.
  const double p = time.stamp.seconds(transition.start) / transition.seconds;
  return std::isfinite(p) ? p : 1;
}

}  // namespace

// Works out how large the whole graphic must be drawn for its visible part to fill `rect`, and
// which fraction of it that part is. The crop applies within the region: a region 0.5 wide with a
// left crop of 0.2 leaves 0.4 visible, starting 0.1 into the region, so a rect 400 wide needs the
// whole graphic 1000 wide.
std::optional<Composer::Part> Composer::Part::make(const StreamBase::Graphic& graphic,
                                                   const std::optional<StreamBase::Crop>& crop,
                                                   const PixelRect& rect,
                                                   StreamBase::CanvasSize canvas) {
  StreamBase::Graphic::Region region{0, 0, 1, 1};
  // A missing or invalid region means the whole graphic.
  if (graphic.region && graphic.region->isValid()) region = *graphic.region;
  double visibleWidth = region.width;
  double visibleHeight = region.height;
  double offsetX = 0;
  double offsetY = 0;
  if (crop) {
    visibleWidth = (1 - crop->left - crop->right) * region.width;
    visibleHeight = (1 - crop->top - crop->bottom) * region.height;
    offsetX = crop->left * region.width;
    offsetY = crop->top * region.height;
  }
  // The negated tests also turn away sizes that are not numbers, and they keep the divisions below
  // from dividing by zero.
  if (!(visibleWidth > 0) || !(visibleHeight > 0) || !(rect.width > 0) || !(rect.height > 0)) {
    return std::nullopt;
  }
  const double fullWidth = rect.width / visibleWidth;
  const double fullHeight = rect.height / visibleHeight;
  // A picture of no finite size cannot be drawn.
  if (!std::isfinite(fullWidth) || !std::isfinite(fullHeight)) return std::nullopt;
  // Limits the drawing to twice the canvas each way, with one scale for both so the shape is kept,
  // and never enlarges it. A full width of 7680 on a canvas 1920 wide is halved to 3840, unless
  // the height asks for less.
  const double scale = std::min({1.0, 2 * static_cast<double>(canvas.width) / fullWidth,
                                 2 * static_cast<double>(canvas.height) / fullHeight});
  const auto pixels = [](double size) {
    // Even a very thin graphic gets at least one pixel each way.
    return std::max<std::int64_t>(1, static_cast<std::int64_t>(std::round(size)));
  };
  return Part{{region.x + offsetX, region.y + offsetY, visibleWidth, visibleHeight},
              pixels(fullWidth * scale),
              pixels(fullHeight * scale)};
}

Composer::Composer(StreamBase::CanvasSize canvas, std::shared_ptr<FrameStore> store,
                   std::shared_ptr<GraphicCache> cache,
                   std::shared_ptr<StreamBase::GraphicDrawer> drawer)
    : canvas_(canvas),
      store_(std::move(store)),
      cache_(std::move(cache)),
      drawer_(std::move(drawer)) {}

// The same compose with a scratch of its own, so no storage is reused, and with the default
// `asksCache`, so it may queue drawing.
Composer::Composed Composer::compose(const StreamBase::RenderPlan& plan, Platform::MediaTime tick,
                                     const StreamBase::FrameTime& time, bool newest,
                                     LayerMemory& memory) const {
  ComposeScratch scratch;
  Composed composed;
  compose(plan, tick, time, newest, memory, scratch, composed);
  return composed;
}

// The tick decides which inputs are fading or gone; the frame time picks the pictures, the
// graphics' looks and the transition's progress. `into` may still hold an earlier picture: its
// contents are replaced and its storage is reused.
void Composer::compose(const StreamBase::RenderPlan& plan, Platform::MediaTime tick,
                       const StreamBase::FrameTime& time, bool newest, LayerMemory& memory,
                       ComposeScratch& scratch, Composed& into) const {
  // `asksCache` is the caller's choice and is left alone, while `graphicsWanted` speaks for this
  // compose alone.
  scratch.without.clear();
  scratch.dim.clear();
  scratch.graphicsWanted = false;
  Work work{scratch, &time, oneSecondLater(time), newest, &memory, &memory.begin()};

  // Classify every input the plan may draw, once each, at the tick.
  const auto classify = [&](const std::vector<Draw>& draws) {
    for (const Draw& draw : draws) {
      const InputKey* key = draw.source.input();
      // Graphics have no key and are passed over. The two lookups keep an input shared by several
      // draws from being listed twice.
      if (key == nullptr || work.isWithout(*key) || work.dimming(*key) != nullptr) continue;
      const double fade = store_->blankLevel(*key, tick);
      // Fully blank and having no picture count the same: the input is gone, which can bring in
      // the fallback.
      if (fade >= 1 || !store_->hasPicture(*key, tick)) {
        Platform::keptAppend(scratch.without, key);
      } else if (fade > 0) {
        Platform::keptAppend(scratch.dim, key, fade);
      }
    }
  };
  classify(plan.draws);
  classify(plan.fallback);
  if (plan.transition) {
    classify(plan.transition->from);
    classify(plan.transition->fromFallback);
  }

  // Every input of the new picture is going: the picture as a whole dissolves into what it
  // would be without them, rather than each input fading to black.
  bool allGone = false;
  if (!plan.transition && !scratch.dim.empty()) {
    bool anyLive = false;
    allGone = true;
    for (const Draw& draw : plan.draws) {
      const InputKey* key = draw.source.input();
      if (key == nullptr) continue;
      anyLive = true;
      // One input that is neither gone nor fading is enough to have the others fade one by one.
      if (!work.isWithout(*key) && work.dimming(*key) == nullptr) {
        allGone = false;
        break;
      }
    }
    // `dim` may hold inputs of the fallback alone, so the draws must also be seen to have an input
    // of their own.
    allGone = allGone && anyLive;
  }

  DrawList& list = into.list;
  list.opaque = true;
  list.grain = false;
  // Gives the over side empty, taking its storage from the scratch when the list has none.
  const auto overSide = [&]() -> std::vector<Quad>& {
    if (!list.over) {
      list.over.emplace(DrawList::Side{{}, 0});
      list.over->quads.swap(scratch.spareSide);
    }
    list.over->quads.clear();
    return list.over->quads;
  };
  const auto noOverSide = [&] {
    if (!list.over) return;
    // Clearing first lets go of the pixel buffers, so the scratch keeps bare storage and no
    // pictures.
    list.over->quads.clear();
    scratch.spareSide.swap(list.over->quads);
    list.over.reset();
  };

  list.quads.clear();
  bool fellNew = false;
  if (!plan.transition) {
    // When the whole picture dissolves, its inputs are drawn without their own fades; otherwise
    // they would be dimmed twice.
    side(plan.draws, plan.fallback, work, !allGone, list.quads, fellNew);
    if (allGone) {
      double least = 1;
      // The input that has faded least sets the pace: with 0.3 and 0.6 the dissolve stands at 0.3,
      // so it does not finish ahead of the slower one.
      for (const auto& entry : scratch.dim) least = std::min(least, entry.second);
      const std::size_t before = scratch.without.size();
      // For the over side the fading inputs count as gone, so it shows what will be left. The list
      // is cut back afterwards to what was classified.
      for (const auto& entry : scratch.dim) Platform::keptAppend(scratch.without, entry.first);
      std::vector<Quad>& gone = overSide();
      bool fellGone = false;
      side(plan.draws, plan.fallback, work, false, gone, fellGone);
      scratch.without.resize(before);
      list.over->amount = least;
      into.fell = fellGone;
    } else {
      noOverSide();
      into.fell = fellNew;
    }
  } else {
    const StreamBase::Transition& transition = *plan.transition;
    const double p = progress(transition, time);
    // Once the transition is over the old side is not built at all.
    if (p >= 1) {
      side(plan.draws, plan.fallback, work, true, list.quads, fellNew);
      noOverSide();
    } else {
      std::vector<Quad>& fresh = overSide();
      // The new side goes over the old one: at 0.25 the old draws fill the list and the new ones
      // lie over them with amount 0.25.
      side(plan.draws, plan.fallback, work, true, fresh, fellNew);
      bool fellOld = false;
      side(transition.from, transition.fromFallback, work, true, list.quads, fellOld);
      // At or before the start the old side shows alone. The new side was still built, which looks
      // up its graphics in the cache and settles `fell`.
      if (p <= 0) {
        noOverSide();
      } else {
        list.over->amount = p;
      }
    }
    into.fell = fellNew;
  }
  // Has to follow the last side, since building one still reads the earlier pictures and notes new
  // ones.
  memory.commit();
}

// Appends one side's quads in draw order and leaves out what cannot be drawn. `fell` reports
// whether the fallback took over; `dimmed` says whether inputs are weakened by their own fades.
void Composer::side(const std::vector<Draw>& draws, const std::vector<Draw>& fallback, Work& work,
                    bool dimmed, std::vector<Quad>& quads, bool& fell) const {
  const std::vector<Draw>& shown = StreamBase::RenderPlan::shown(
      draws, fallback, [&work](const InputKey& key) { return work.isWithout(key); });
  // A fallback equal to the draws changes nothing in the picture, so it does not count as falling
  // back.
  fell = &shown != &draws && !(shown == draws);
  for (const Draw& draw : shown) {
    if (!(draw.opacity > 0)) continue;
    const PixelRect clip = clipped(draw.box, draw.clip);
    if (const StreamBase::Graphic* graphic = draw.source.graphic()) {
      graphicQuads(draw, *graphic, clip, work, quads);
      continue;
    }
    // A source that is not a graphic is taken to be an input, so the key is used without a test.
    const InputKey& key = *draw.source.input();
    if (work.isWithout(key)) continue;
    Platform::PixelBuffer::Ref pixels =
        store_->picture(key, work.newest ? std::nullopt : std::optional(work.time->stamp));
    // The inputs were judged at the tick but the picture is asked for by the frame time, so it can
    // still be missing.
    if (!pixels) continue;
    const StreamBase::PixelSize size = sizeOf(*pixels);
    const auto rect = StreamBase::Placement::drawnRect(draw.box, size, draw.crop, draw.fit);
    if (!rect) continue;
    const double* fade = dimmed ? work.dimming(key) : nullptr;
    // An input faded by 0.25 in a draw of opacity 0.8 is drawn at 0.6.
    const double opacity = draw.opacity * (1 - (fade != nullptr ? *fade : 0));
    const PixelRect kept = keptPart(size.width, size.height, draw.crop);
    // The rectangle goes in uncut with the clip beside it; cutting it here would squeeze the kept
    // part into the smaller space.
    Platform::keptAppend(quads,
                         Quad{std::move(pixels), kept, *rect, clip, opacity, draw.seeThroughBlack});
  }
}

// Adds the graphic's main picture and, during a change of look, the one over it. Either is left
// out when it has no pixels, so there may be no quad at all.
void Composer::graphicQuads(const Draw& draw, const StreamBase::Graphic& graphic,
                            const PixelRect& clip, Work& work, std::vector<Quad>& quads) const {
  const auto rect =
      StreamBase::Placement::drawnRect(draw.box, graphic.designedSize, draw.crop, draw.fit);
  if (!rect) return;
  const auto part = Part::make(graphic, draw.crop, *rect, canvas_);
  if (!part) return;
  const StreamBase::GraphicLook look = drawer_->look(graphic, *work.time);
  const StreamBase::GraphicLook ahead = drawer_->look(graphic, work.ahead);

  ComposeScratch& scratch = work.scratch;
  // The rendering due within the next second is drawn before it is needed.
  const auto drawAhead = [&](std::int64_t variant) {
    // A rendering shown now is fetched below, so it is not asked for twice.
    if (variant == look.variant || (look.over && variant == look.over->variant)) return;
    const GraphicCache::KeyView key(graphic, variant, part->width, part->height);
    if (scratch.asksCache) {
      cache_->want(key);
    } else if (cache_->lacks(key)) {
      scratch.graphicsWanted = true;
    }
  };
  drawAhead(ahead.variant);
  if (ahead.over) drawAhead(ahead.over->variant);
  const auto picture = [&](std::int64_t variant) {
    GraphicCache::Found found = cache_->picture(
        GraphicCache::KeyView(graphic, variant, part->width, part->height), scratch.asksCache);
    // Joined with the earlier value, so that a wish noted before is not lost.
    scratch.graphicsWanted = scratch.graphicsWanted || found.wanted;
    return std::move(found.pixels);
  };

  const std::size_t first = quads.size();
  Platform::PixelBuffer::Ref main = picture(look.variant);
  // While the right rendering is not ready, the layer's remembered picture stands in for it, so
  // the layer does not drop out. A draw without a layer has none to fall back on.
  if (!main && draw.layer) main = work.memory->picture(*draw.layer);
  if (main) {
    // The part is a fraction of the picture, so it also fits a remembered one drawn at another
    // size.
    const PixelRect kept = scaledPart(part->kept, *main);
    Platform::keptAppend(quads, Quad{std::move(main), kept, *rect, clip, draw.opacity, false});
  }
  if (look.over) {
    const double opacity = draw.opacity * look.over->opacity;
    if (opacity > 0) {
      Platform::PixelBuffer::Ref over = picture(look.over->variant);
      if (over) {
        const PixelRect kept = scaledPart(part->kept, *over);
        Platform::keptAppend(quads, Quad{std::move(over), kept, *rect, clip, opacity, false});
      }
    }
  }
  // Remembers the first quad this draw added: the main picture, or the one over it if the main was
  // missing. With no quad added, nothing is set.
  if (draw.layer && quads.size() > first) work.next->set(*draw.layer, quads[first].pixels);
}

// Visits the keys of the graphics that can be drawn, until the visitor answers false. It takes the
// same steps to a key as graphicQuads; if one changed alone, warming would prepare pictures that
// composing does not ask for. The `over` key is a local, so the pointer must not be kept.
template <class Visit>
void Composer::graphicKeys(const std::vector<Draw>& draws, const StreamBase::FrameTime& time,
                           Visit&& visit) const {
  for (const Draw& draw : draws) {
    const StreamBase::Graphic* graphic = draw.source.graphic();
    if (graphic == nullptr) continue;
    const auto rect =
        StreamBase::Placement::drawnRect(draw.box, graphic->designedSize, draw.crop, draw.fit);
    if (!rect) continue;
    const auto part = Part::make(*graphic, draw.crop, *rect, canvas_);
    if (!part) continue;
    const StreamBase::GraphicLook look = drawer_->look(*graphic, time);
    const GraphicCache::KeyView main(*graphic, look.variant, part->width, part->height);
    if (look.over) {
      const GraphicCache::KeyView over(*graphic, look.over->variant, part->width, part->height);
      if (!visit(main, &over)) return;
    } else if (!visit(main, nullptr)) {
      return;
    }
  }
}

void Composer::warm(const std::vector<Draw>& draws, const StreamBase::FrameTime& time) const {
  graphicKeys(draws, time, [this](GraphicCache::KeyView main, const GraphicCache::KeyView* over) {
    cache_->want(main);
    if (over != nullptr) cache_->want(*over);
    return true;
  });
}

// Warms the looks for now and for one second later, the same two moments graphicQuads asks about,
// for both the draws and the fallbacks, on both sides of a transition.
void Composer::warmShown(const StreamBase::RenderPlan& plan,
                         const StreamBase::FrameTime& time) const {
  const StreamBase::FrameTime ahead = oneSecondLater(time);
  const auto both = [&](const std::vector<Draw>& draws) {
    warm(draws, time);
    warm(draws, ahead);
  };
  both(plan.draws);
  both(plan.fallback);
  if (plan.transition) {
    both(plan.transition->from);
    both(plan.transition->fromFallback);
  }
}

// Stops at the first graphic whose main picture the cache does not hold. The picture over it is
// not required, and draws without graphics are ready.
bool Composer::isReady(const std::vector<Draw>& draws, const StreamBase::FrameTime& time) const {
  bool ready = true;
  graphicKeys(draws, time, [&](GraphicCache::KeyView main, const GraphicCache::KeyView*) {
    ready = cache_->holds(main);
    return ready;
  });
  return ready;
}

// Makes a list for one source by itself, within `width` by `height` and in its own shape. An input
// gives its latest picture; a graphic is asked for through drawNow, so nothing is left for a later
// compose. Gives nothing when there is no picture or no visible area.
std::optional<Composer::Thumbnail> Composer::content(const StreamBase::DrawSource& source,
                                                     const std::optional<StreamBase::Crop>& crop,
                                                     std::int64_t width, std::int64_t height,
                                                     const StreamBase::FrameTime& time,
                                                     bool seeThroughBlack) const {
  // The largest size of the visible aspect that fits into width × height.
  const auto fitted = [&](double visibleWidth,
                          double visibleHeight) -> std::optional<StreamBase::CanvasSize> {
    if (!(visibleWidth > 0) || !(visibleHeight > 0) || width <= 0 || height <= 0 ||
        !std::isfinite(visibleWidth) || !std::isfinite(visibleHeight)) {
      return std::nullopt;
    }
    // A visible part of 1600 by 900 in 320 by 320 gets the factor 0.2 and becomes 320 by 180.
    const double m = std::min(static_cast<double>(width) / visibleWidth,
                              static_cast<double>(height) / visibleHeight);
    const auto pixels = [](double size) {
      return std::max<std::int64_t>(1, static_cast<std::int64_t>(std::round(size)));
    };
    return StreamBase::CanvasSize(pixels(visibleWidth * m), pixels(visibleHeight * m));
  };

  DrawList list{{}, std::nullopt, false, false};
  if (const InputKey* key = source.input()) {
    Platform::PixelBuffer::Ref pixels = store_->picture(*key, std::nullopt);
    if (!pixels) return std::nullopt;
    const StreamBase::PixelSize size = sizeOf(*pixels);
    const PixelRect kept = keptPart(size.width, size.height, crop);
    const auto fit = fitted(kept.width, kept.height);
    if (!fit) return std::nullopt;
    const PixelRect whole{0, 0, static_cast<double>(fit->width), static_cast<double>(fit->height)};
    list.quads.push_back(Quad{std::move(pixels), kept, whole, whole, 1, seeThroughBlack});
    return Thumbnail{std::move(list), *fit};
  }

  const auto& graphic = std::get<StreamBase::Graphic>(source.value);
  const PixelRect visible = keptPart(graphic.designedSize.width, graphic.designedSize.height, crop);
  const auto fit = fitted(visible.width, visible.height);
  if (!fit) return std::nullopt;
  const PixelRect whole{0, 0, static_cast<double>(fit->width), static_cast<double>(fit->height)};
  // The thumbnail's size stands in for the draw's rectangle, so the graphic is drawn small; the
  // canvas limit still applies.
  const auto part = Part::make(graphic, crop, whole, canvas_);
  if (!part) return std::nullopt;
  const StreamBase::GraphicLook look = drawer_->look(graphic, time);
  if (auto main = cache_->drawNow(
          GraphicCache::KeyView(graphic, look.variant, part->width, part->height))) {
    const PixelRect kept = scaledPart(part->kept, *main);
    list.quads.push_back(Quad{std::move(main), kept, whole, whole, 1, false});
  }
  if (look.over && look.over->opacity > 0) {
    if (auto over = cache_->drawNow(
            GraphicCache::KeyView(graphic, look.over->variant, part->width, part->height))) {
      const PixelRect kept = scaledPart(part->kept, *over);
      list.quads.push_back(Quad{std::move(over), kept, whole, whole, look.over->opacity, false});
    }
  }
  // Either picture is enough for a thumbnail; it fails when neither came.
  if (list.quads.empty()) return std::nullopt;
  return Thumbnail{std::move(list), *fit};
}

}  // namespace RenderKit
