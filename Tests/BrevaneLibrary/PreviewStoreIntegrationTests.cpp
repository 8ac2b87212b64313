#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BrevaneLibrary/LibraryPreviews.h"
#include "BrevaneLibrary/PreviewStore.h"
#include "LibraryFixture.h"
#include "Platform/Files/ReadFile.h"

namespace {

using namespace LibraryTests;
using BrevaneLibrary::PreviewStore;
using BrevaneLibrary::SlidePreview;

TEST(PreviewStoreOverTheLibrary, PicturesAndManifestsComeFromTheirEndpoints) {
  LibraryServer library;
  const std::string png = std::string("\x89PNG\r\n\x1a\n", 8) + "thumb";
  serve(library, "thumb.png", png);
  library.server.answer(LibraryServer::libraryPath("tolvaras/manifest"),
                        reply(200, R"({"slides":[{"role":"title","name":"Title"}],
                                      "files":[{"folder":"broadcast","role":"title",
                                                "text_free":false,
                                                "thumbnail_url":"/files/thumb.png"}]})"));
  PreviewStore store("c1", std::make_shared<BrevaneLibrary::LibraryPreviews>(library.api),
                     library.folder / "Library", 6);
  const auto slides = store.slides("easter", "2026-03-01");
  ASSERT_EQ(slides, (std::vector<SlidePreview>{{"Title", "/files/thumb.png"}}));
  const auto kept = store.picture(slides[0].picture, "2026-03-01");
  ASSERT_TRUE(kept);
  EXPECT_EQ(Platform::readWholeFile(*kept), png);
  EXPECT_EQ(queryOf(library.server.requests(LibraryServer::libraryPath("tolvaras/manifest")).at(0)),
            (std::map<std::string, std::string>{{"church_id", "c1"}, {"slug", "easter"}}));
  // Kept: asked again, nothing is fetched.
  EXPECT_EQ(store.picture(slides[0].picture, "2026-03-01"), kept);
  EXPECT_EQ(store.slides("easter", "2026-03-01"), slides);
  EXPECT_EQ(library.server.requestCount("/files/thumb.png"), 1);
  EXPECT_EQ(library.server.requestCount(LibraryServer::libraryPath("tolvaras/manifest")), 1);
}

}  // namespace
