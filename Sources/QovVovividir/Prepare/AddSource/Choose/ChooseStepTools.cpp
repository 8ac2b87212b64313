#include "QovVovividir/Prepare/AddSource/Choose/ChooseStepTools.h"

#include <utility>

#include "InputKit/Runtime/DeviceCatalog.h"
#include "Platform/Dispatch/SerialQueue.h"
#include "QovVovividir/Kit/Fields/FilePicker.h"
#include "Studio/Session/Folders.h"

namespace QovVovividir {

namespace {

// The system's catalogue, owned with the listing over it.
class SystemDevices final : public Studio::DeviceListing {
 public:
  std::vector<InputKit::DeviceInfo> devices(InputKit::DeviceKind kind) const override {
    return catalog_.devices(kind);
  }

 private:
  const InputKit::DeviceCatalog catalog_;
};

// Never ended: the app's end must not wait for a look still running.
Platform::SerialQueue& queue(const char* label) {
  return *new Platform::SerialQueue(label, Platform::QualityOfService::userInitiated);
}

}  // namespace

std::shared_ptr<const ChooseStepTools> ChooseStepTools::standard(Platform::MainQueue& main) {
  static Platform::SerialQueue& sources = queue("Tessary sources");
  // Two: a conversion keeps about one processor busy, and the render and the encoder keep theirs.
  static const MakeLanes makes(2);
  return std::make_shared<const ChooseStepTools>(ChooseStepTools{
      main, sources,
      [](MakeKind kind, std::function<void()> make) { makes.start(kind, std::move(make)); },
      Studio::Folders::mac().root / "Pages", std::make_shared<const SystemDevices>(),
      InputKit::NDIRuntime(), SlideConverter{}, GoogleSlides{},
      [](QWidget* over, const QStringList& mimeTypes,
         std::function<void(std::vector<std::filesystem::path>)> chosen) {
        FilePicker::pick(over, QStringLiteral("Choose files"), mimeTypes, true, std::move(chosen));
      }});
}

}  // namespace QovVovividir
