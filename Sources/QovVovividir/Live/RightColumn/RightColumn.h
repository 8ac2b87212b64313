#pragma once

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

#include "Platform/Dispatch/MainQueue.h"
#include "QovVovividir/Kit/Marks/Observations.h"
#include "QovVovividir/Live/Window/LiveContext.h"
#include "QovVovividir/Live/Window/LiveModel.h"
#include "Studio/Layers/LayerItem.h"

namespace Studio {
class Rig;
}

namespace QovVovividir {

class DestinationsBlock;
class SoundBlock;

// The right-hand column of the Live screen: what viewers hear and where the service goes, read
// without any interaction. While no layer of the list is selected the two blocks scroll
// together; while one is, they stand compact above that layer's inspector, which takes the rest
// of the height. The levels, the destinations' statuses and the recording are read again every
// `interval` seconds while the column is shown. The column owns nothing of the studio: a
// removal asked for in the inspector only records the row in the model's `removing`, where
// the layer list's confirmation takes it up. The rig and the model outlive the column. Main
// queue only.
class RightColumn final : public QWidget {
 public:
  // Hands a removal asked for in the inspector to the column.
  using Remove = std::function<void(const Studio::LayerItem&)>;
  // Makes the inspector of the selected row, which may read the window's context; the owner's
  // factory holds what else it works on. Made again only when another layer is selected; the
  // inspector follows its own layer's changes. None: the inspector form stands without one.
  using Inspector = std::function<std::unique_ptr<QWidget>(
      const Studio::LayerItem& row, Remove onRemove, const LiveContext& context)>;

  // The context outlives the column too.
  RightColumn(Platform::MainQueue& main, Studio::Rig& rig, LiveModel& model,
              const LiveContext& context, Inspector inspector = {}, QWidget* parent = nullptr);
  ~RightColumn() override;

  // The inspector shown now; null in the scrolling form.
  QWidget* inspector() const { return inspector_; }

  static constexpr double interval = 0.15;

 private:
  void reform();
  void refresh();

  Platform::MainQueue& main_;
  Studio::Rig& rig_;
  LiveModel& model_;
  const LiveContext& context_;
  const Inspector makeInspector_;
  std::optional<Studio::LayerItem> selected_;
  // The selection the present form was made for.
  std::optional<std::optional<StreamBase::LayerID>> formedFor_;
  QWidget* form_ = nullptr;
  SoundBlock* sound_ = nullptr;
  DestinationsBlock* destinations_ = nullptr;
  QWidget* inspector_ = nullptr;
  Observations observations_;
};

}  // namespace QovVovividir
