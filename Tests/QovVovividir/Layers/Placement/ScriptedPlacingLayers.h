#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Platform/Observe/Observable.h"
#include "Studio/Layers/PlacingLayers.h"

namespace ViewTests {

// A scripted stack of layers for the canvas: it answers with the selection, boxes, guides and
// crop state the test sets, and notes every pointer and crop call as a line ("press 10,20 in
// 960x540 shift", "drag 10,20", "release", "startCrop a", "endCrop"). Its other operations do
// nothing; for the tests that ask only which calls a view makes, or feed it boxes no real stack
// would hold. Views that follow it hear of a change at `changed` (and at a crop's start and end).
class ScriptedPlacingLayers final : public Studio::PlacingLayers {
 public:
  using LayerID = StreamBase::LayerID;

  std::optional<LayerID> selection;
  std::vector<EditedBox> boxes;
  std::vector<SceneCore::Guide> guideLines;
  bool isDragging = false;
  std::optional<LayerID> croppingLayer;
  bool croppable = true;
  std::vector<std::string> calls;

  // Tells those who read the stack that what it answers changed.
  void changed() { revision_.set(revision_.get() + 1); }

  std::optional<LayerID> selected() const override { return read(selection); }
  std::vector<EditedBox> editedBoxes() const override { return read(boxes); }
  std::vector<SceneCore::Guide> guides() const override { return read(guideLines); }
  bool dragging() const override { return read(isDragging); }
  std::optional<LayerID> cropping() const override { return read(croppingLayer); }
  bool canCrop(const LayerID& layer) const override {
    return read(croppable) && layer == selection;
  }

  void press(const SceneCore::ViewPoint& point, const SceneCore::ViewMapping& view,
             const SceneCore::Modifiers& modifiers) override {
    calls.push_back("press " + at(point) + " in " + number(view.width) + "x" +
                    number(view.height) + held(modifiers));
  }
  void drag(const SceneCore::ViewPoint& point, const SceneCore::Modifiers& modifiers) override {
    calls.push_back("drag " + at(point) + held(modifiers));
  }
  void release() override { calls.push_back("release"); }
  void startCrop(const LayerID& layer) override {
    calls.push_back("startCrop " + layer.rawValue);
    croppingLayer = layer;
    changed();
  }
  void endCrop() override {
    calls.push_back("endCrop");
    croppingLayer.reset();
    changed();
  }

  void select(const std::optional<LayerID>&) override {}
  void eye(const LayerID&, bool) override {}
  void lock(const LayerID&, bool) override {}
  void remove(const LayerID&) override {}
  void reorder(const LayerID&, const SceneCore::Reorder&) override {}
  void move(const LayerID&, std::int64_t, const std::vector<LayerID>&) override {}
  void duplicate(const LayerID&) override {}
  void rename(const LayerID&, const std::string&) override {}
  std::optional<Placement> placement(const LayerID&) const override { return std::nullopt; }
  void set(SceneCore::Field, std::int64_t, const LayerID&) override {}
  void place(SceneCore::Spot, const LayerID&) override {}
  void setFit(StreamBase::Fit, const LayerID&) override {}
  bool seesThroughBlack(const LayerID&) const override { return false; }
  void setSeeThroughBlack(bool, const LayerID&) override {}
  void resetPlace(const LayerID&) override {}
  std::optional<SceneCore::LowerThird> lowerThird() const override { return std::nullopt; }
  std::optional<SceneCore::Message> message() const override { return std::nullopt; }
  void setLowerThird(const std::string&, const std::string&) override {}
  void setMessage(const std::string&, const std::string&) override {}
  StreamBase::CanvasSize canvasSize() const override { return StreamBase::CanvasSize::hd; }
  std::optional<SceneCore::GraphicContents> graphicContents() const override {
    return std::nullopt;
  }
  void changeGraphics(const GraphicsChange&) override {}
  bool canPlace() const override { return true; }
  std::string placeTitle() const override { return "PLACE"; }

 private:
  template <class T>
  const T& read(const T& value) const {
    (void)revision_.get();
    return value;
  }
  static std::string number(double value) {
    std::string text = std::to_string(value);
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') text.pop_back();
    return text;
  }
  static std::string at(const SceneCore::ViewPoint& point) {
    return number(point.x) + "," + number(point.y);
  }
  static std::string held(const SceneCore::Modifiers& modifiers) {
    std::string text;
    if (modifiers.contains(SceneCore::Modifiers::shift)) text += " shift";
    if (modifiers.contains(SceneCore::Modifiers::option)) text += " option";
    if (modifiers.contains(SceneCore::Modifiers::command)) text += " command";
    return text;
  }

  Platform::Observable<int> revision_{0};
};

}  // namespace ViewTests
