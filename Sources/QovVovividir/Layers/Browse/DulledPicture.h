#pragma once

#include <QImage>
#include <QSize>

namespace QovVovividir {

// The picture scaled to `size` with its colours half gone: each colour mixed half and half with
// its own BT.709 luma, as a grey laid over it at half opacity by saturation would leave it. Qt
// has no saturation blend, so the copy is made once and drawn where the colours are dulled. A
// null picture or an empty size gives a null image.
QImage dulledPicture(const QImage& picture, QSize size);

}  // namespace QovVovividir
