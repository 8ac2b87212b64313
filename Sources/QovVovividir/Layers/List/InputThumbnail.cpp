/*
 * Supplies a polled picture with its way of fetching, its empty look and a badge on top. The base
 * calls back into `ask` for a picture and `paintEmpty` for the look without one, and both read the
 * members that `setLayer` keeps up to date.
 */
#include "QovVovividir/Layers/List/InputThumbnail.h"

#include <QPainter>
#include <QPainterPath>

#include <utility>

#include "QovVovividir/Kit/Look/Hatch.h"
#include "QovVovividir/Kit/Look/Symbols.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Layers/List/LayerRowKindSymbols.h"
#include "Studio/Session/Rig.h"

namespace QovVovividir {

namespace {

constexpr QSizeF thumbnailSize(64, 36);
constexpr double corner = 6;
// The badge: a 9 pt symbol with 3 of padding, 2 in from the thumbnail's edges.
constexpr double badgeSymbol = 9;
// Used on both sides of the symbol, so the badge is 9 + 2 × 3 = 15 points square.
constexpr double badgePadding = 3;
constexpr double badgeInset = 2;
constexpr double badgeCorner = 4;

}  // namespace

// The callbacks given to the base capture `this` before the members below are set, so they may
// only be called once construction is over.
InputThumbnail::InputThumbnail(Studio::Rig& rig, const Studio::LayerItem& layer,
                               std::optional<StreamBase::SceneID> scene, Fetch fetch,
                               QWidget* parent)
    : PolledPicture(
          thumbnailSize, layer.id.rawValue,
          [this](std::int64_t width, std::int64_t height, Done done) {
            ask(width, height, std::move(done));
          },
          true, [this](QPainter& painter, const QRectF& frame) { paintEmpty(painter, frame); },
          parent),
      rig_(rig),
      layer_(layer.id),
      kind_(layer.kind),
      showsInput_(layer.source.has_value()),
      scene_(std::move(scene)),
      given_(std::move(fetch)) {
  hideFromAccessibility();
}

void InputThumbnail::setLayer(const Studio::LayerItem& layer,
                              std::optional<StreamBase::SceneID> scene) {
  // Compared before the members are overwritten. Only the kind and the presence of a source alter
  // what this class paints itself, the badge and the empty look, so only they ask for a repaint
  // here.
  const bool looks = kind_ != layer.kind || showsInput_ != layer.source.has_value();
  layer_ = layer.id;
  kind_ = layer.kind;
  showsInput_ = layer.source.has_value();
  scene_ = std::move(scene);
  // The key is set after the members, so a fetch made for the new key asks for the new layer in
  // the new scene.
  setKey(layer.id.rawValue);
  if (looks) update();
}

void InputThumbnail::ask(std::int64_t width, std::int64_t height, Done done) const {
  if (given_) {
    given_(width, height, std::move(done));
  } else if (scene_) {
    rig_.monitors().thumbnail(layer_, *scene_, width, height, std::move(done));
  } else {
    // With nobody to ask, the request is still answered, with no picture, so the caller is not
    // left waiting for `done`.
    done(nullptr);
  }
}

void InputThumbnail::paintEmpty(QPainter& painter, const QRectF& frame) const {
  if (showsInput_) {
    paintHatch(painter, frame, 5, QColor::fromRgbF(1, 1, 1, 0.07F));
  } else {
    painter.fillRect(frame, Theme::control());
  }
}

void InputThumbnail::paintBadge(QPainter& painter) const {
  const double side = badgeSymbol + 2 * badgePadding;
  // In a frame of 64 by 36 that starts at 0, 0, the badge's top left corner is at 2, 19: 36 less
  // the inset of 2 and the side of 15.
  const QRectF badge(frame().left() + badgeInset, frame().bottom() - badgeInset - side, side, side);
  QPainterPath back;
  back.addRoundedRect(badge, badgeCorner, badgeCorner);
  painter.fillPath(back, QColor::fromRgbF(0, 0, 0, 0.6F));
  Symbols::paint(painter, badge.adjusted(badgePadding, badgePadding, -badgePadding, -badgePadding),
                 LayerRowKindSymbols::symbol(kind_), Theme::text());
}

void InputThumbnail::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath clip;
  clip.addRoundedRect(frame(), corner, corner);
  // The clip rounds the corners of everything drawn after it; the badge comes last so that it lies
  // over the picture.
  painter.setClipPath(clip);
  paintPicture(painter);
  paintBadge(painter);
}

}  // namespace QovVovividir
