#pragma once

#include <QString>
#include <QWidget>

#include <memory>
#include <optional>
#include <string>

#include "Platform/Dispatch/MainQueue.h"
#include "QovVovividir/Kit/Marks/Observations.h"
#include "Studio/After/ClipsFlow.h"

namespace QovVovividir {

class DesktopActions;
class FlowPage;
class WrappedText;

// The page after the sermon was sent: all four steps done, what the clip service now makes,
// when it is ready (and where it writes, when it e-mails), "Open in Pellora" for the sermon's
// page in the browser and "Make clips from another recording". Main queue only.
class DoneScreen final : public QWidget {
 public:
  DoneScreen(Platform::MainQueue& main, std::shared_ptr<Studio::ClipsFlow> clips,
             std::string sermonID, std::shared_ptr<DesktopActions> desktop,
             QWidget* parent = nullptr);

  // "They’re ready in about 15 minutes. … You can close Tessary.", naming the address the clip
  // service writes to when there is one.
  static QString promise(const std::optional<std::string>& emailTo);

  const FlowPage& page() const { return *page_; }
  const WrappedText& promiseText() const { return *promise_; }

 private:
  WrappedText* promise_;
  FlowPage* page_;
  Observations observations_;
};

}  // namespace QovVovividir
