/*
 * Shows a picture sheet that has only a server path, and follows the picture from the fake server
 * through the store to the sheet.
 */
#include <gtest/gtest.h>

#include <optional>

#include "BrevaneLibrary/LibraryFixture.h"
#include "QovVovividir/Library/Page/PictureSheet.h"
#include "QovVovividir/Library/Previews/PreviewImage.h"
#include "QovVovividir/Library/Previews/StoreFixture.h"

namespace {

using LibraryViewTests::middle;
using LibraryViewTests::png;
using LibraryViewTests::StoreFixture;

TEST(PictureSheetOverTheStore, AnAddressAloneIsFetchedWithoutAVersion) {
  StoreFixture fixture;
  LibraryTests::serve(fixture.library, "design.png", png(Qt::blue));
  QovVovividir::PictureSheet sheet(fixture.source(),
                                   {"Welcome", "/files/design.png", std::nullopt, "", [] {}});
  sheet.show();
  // The picture arrives after show() returns, so wait for its middle pixel to turn blue before
  // checking the store.
  fixture.previews.settleUntil([&] { return middle(sheet.picture().image()) == Qt::blue; });
  EXPECT_EQ(middle(sheet.picture().image()), QColor(Qt::blue));
  EXPECT_TRUE(fixture.store->picture("/files/design.png", ""));
  // A count of two would mean that showing the picture asked the server again.
  EXPECT_EQ(fixture.library.server.requestCount("/files/design.png"), 1);
}

}  // namespace
