#pragma once

#include <QWidget>

#include <filesystem>
#include <string>

#include "BrevaneLibrary/TolvaraManifest.h"
#include "QovVovividir/Library/Previews/PreviewSource.h"

namespace QovVovividir {

// The cells of a pack's grids. A listed preview: its 16:9 picture with rounded corners, fetched
// at the pack's version, over its name wrapped on as many lines as it needs. A downloaded bar:
// the picture on this computer over a checkerboard, so its transparent parts show, in the same
// 16:9 rounded box, over the bar's name taken from the file name on one line. Main queue only.
QWidget* previewCell(const PreviewSource& source, const BrevaneLibrary::SlidePreview& preview,
                     const std::string& version);
QWidget* barCell(const PreviewSource& source, const std::filesystem::path& file);

}  // namespace QovVovividir
