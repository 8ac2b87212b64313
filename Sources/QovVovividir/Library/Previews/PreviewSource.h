#pragma once

#include <filesystem>
#include <memory>

#include "BrevaneLibrary/PreviewStore.h"
#include "Platform/Dispatch/MainQueue.h"
#include "Platform/Dispatch/TaskQueue.h"

namespace QovVovividir {

// Where one library page's previews come from and where their work runs, shared by all of its
// previews: the church's preview store, the church's library folder (the only place a "file:"
// address of a listing may name), a worker that hands asks to the store and one that decodes.
// The main queue must outlive the workers and the store: work left on them when the last copy
// goes still hands its result to it.
struct PreviewSource {
  Platform::MainQueue* main = nullptr;
  // None where only files on this computer are shown: an address then finds no file.
  std::shared_ptr<BrevaneLibrary::PreviewStore> store;
  std::filesystem::path libraryFolder;
  // Looking for the store's kept files touches the disk, so it is asked here, off the main
  // queue; the asks do not wait for their fetches, which the store runs side by side.
  std::shared_ptr<Platform::TaskQueue> fetching;
  std::shared_ptr<Platform::TaskQueue> decoding;

  // With serial workers of its own: "Tessary previews" at user-initiated priority and
  // "Tessary preview decoding" at utility.
  static PreviewSource make(Platform::MainQueue& main,
                            std::shared_ptr<BrevaneLibrary::PreviewStore> store,
                            std::filesystem::path libraryFolder);
};

}  // namespace QovVovividir
