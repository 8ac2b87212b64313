/*
 * Bundles what a page's previews share: the main queue as a plain pointer, the store and folder
 * moved in, and two newly made serial workers, so copies of one result share a pair while another
 * call makes its own.
 */
#include "QovVovividir/Library/Previews/PreviewSource.h"

#include <utility>

#include "Platform/Dispatch/SerialQueue.h"

namespace QovVovividir {

PreviewSource PreviewSource::make(Platform::MainQueue& main,
                                  std::shared_ptr<BrevaneLibrary::PreviewStore> store,
                                  std::filesystem::path libraryFolder) {
  return {&main, std::move(store), std::move(libraryFolder),
          std::make_shared<Platform::SerialQueue>("Tessary previews",
                                                  Platform::QualityOfService::userInitiated),
          std::make_shared<Platform::SerialQueue>("Tessary preview decoding",
                                                  Platform::QualityOfService::utility)};
}

}  // namespace QovVovividir
