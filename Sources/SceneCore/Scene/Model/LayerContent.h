#pragma once

#include <functional>
#include <optional>
#include <string>
#include <variant>

#include "SceneCore/Scene/Model/GraphicKind.h"
#include "SceneCore/Scene/Model/ImageFile.h"
#include "SceneCore/Scene/Model/Slideshow.h"
#include "SceneCore/Scene/Model/Words.h"
#include "StreamBase/SourceID.h"
#include "StreamBase/Values/Describe.h"
#include "StreamBase/Values/SharedList.h"

namespace SceneCore {

struct Layer;

// What a layer shows. Two contents are equal when they are the same case with equal payloads.
struct LayerContent {
  // The live picture of one input source.
  struct PictureCase {
    StreamBase::SourceID source;
    bool operator==(const PictureCase&) const = default;
    static constexpr std::string_view caseName = "picture";
    static constexpr auto description() {
      using StreamBase::field;
      return StreamBase::describe(field("source", &PictureCase::source));
    }
  };
  // One of the scene's graphics; its texts and settings live in the scene's graphic contents.
  struct GraphicCase {
    GraphicKind kind;
    bool operator==(const GraphicCase&) const = default;
    static constexpr std::string_view caseName = "graphic";
    static constexpr auto description() {
      using StreamBase::field;
      return StreamBase::describe(field("kind", &GraphicCase::kind));
    }
  };
  // Layers placed and shown together, front first, their boxes fractions of the group's box.
  struct GroupCase {
    StreamBase::SharedList<Layer> children;
    bool operator==(const GroupCase&) const;
    static constexpr std::string_view caseName = "group";
    static constexpr auto description() {
      using StreamBase::field;
      return StreamBase::describe(field("children", &GroupCase::children));
    }
    // Refuses groups nested deeper than `deepestGroups` before it reads the children.
    static GroupCase decode(const StreamBase::Decoder& payload);
  };
  // Stands for the Holding slide inside a scene.
  struct HoldingSlideCase {
    bool operator==(const HoldingSlideCase&) const = default;
    static constexpr std::string_view caseName = "holdingSlide";
    static constexpr auto description() { return StreamBase::describe(); }
  };
  // The three contents that stand only in the Holding slide.
  struct SlideshowCase {
    Slideshow show;
    bool operator==(const SlideshowCase&) const = default;
    static constexpr std::string_view caseName = "slideshow";
    static constexpr auto description() {
      using StreamBase::field;
      return StreamBase::describe(field("show", &SlideshowCase::show));
    }
  };
  struct WordsCase {
    Words words;
    bool operator==(const WordsCase&) const = default;
    static constexpr std::string_view caseName = "words";
    static constexpr auto description() {
      using StreamBase::field;
      return StreamBase::describe(field("words", &WordsCase::words));
    }
  };
  struct ImageCase {
    ImageFile image;
    bool operator==(const ImageCase&) const = default;
    static constexpr std::string_view caseName = "image";
    static constexpr auto description() {
      using StreamBase::field;
      return StreamBase::describe(field("image", &ImageCase::image));
    }
  };

  // In declaration order; the position of the case is part of the hash.
  std::variant<PictureCase, GraphicCase, GroupCase, HoldingSlideCase, SlideshowCase, WordsCase,
               ImageCase>
      value;

  static LayerContent picture(StreamBase::SourceID source) {
    return {PictureCase{std::move(source)}};
  }
  static LayerContent graphic(GraphicKind kind) { return {GraphicCase{kind}}; }
  static LayerContent group(StreamBase::SharedList<Layer> children);
  static LayerContent holdingSlide() { return {HoldingSlideCase{}}; }
  static LayerContent slideshow(Slideshow show) { return {SlideshowCase{std::move(show)}}; }
  static LayerContent words(Words words) { return {WordsCase{std::move(words)}}; }
  static LayerContent image(ImageFile image) { return {ImageCase{std::move(image)}}; }

  // The payload of that case, or null when the content is another case.
  template <class Case>
  const Case* as() const {
    return std::get_if<Case>(&value);
  }
  template <class Case>
  bool is() const {
    return std::holds_alternative<Case>(value);
  }

  // A picture, slideshow or image: a content that shows a picture and may be cropped.
  bool isPicture() const;
  // A slideshow, words or image: a content that belongs in the Holding slide and nowhere else.
  bool onlyInTheHoldingSlide() const;
  // The phrase of the first rule the payload of an image, words or slideshow breaks: an image
  // with a size, words with a size and colour in range, a slideshow with pictures and time.
  // Absent when it breaks none, and always for the other contents.
  std::optional<std::string> brokenPayload() const;

  bool operator==(const LayerContent& other) const;
  static constexpr auto description() {
    using StreamBase::field;
    return StreamBase::describe(field("value", &LayerContent::value));
  }

  // How deep groups may stand inside groups in a document that is read; deeper ones are
  // refused (the show's own rule allows one level).
  static constexpr long deepestGroups = 8;

  StreamBase::Json encode() const;
  static LayerContent decode(const StreamBase::Decoder& decoder);
};

}  // namespace SceneCore
