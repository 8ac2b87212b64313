/*
 * Pairs the application's data folder with the recordings folder that RecordingPlan names.
 */
#include "Studio/Session/Folders.h"

#include "OutputKit/Recorder/RecordingPlan.h"
#include "Platform/Files/UserFolders.h"

namespace Studio {

Folders Folders::mac() {
  return {Platform::dataHome() / "Tessary", OutputKit::RecordingPlan::folder()};
}

}  // namespace Studio
