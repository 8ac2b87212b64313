#pragma once

class QWidget;

#include "QovVovividir/Prepare/Page/PreparePage.h"

namespace QovVovividir {

// The place of a page that is not part of this build yet: its title alone, on the page's
// background, named "prepare.page." and the page's name.
QWidget* plainPage(PreparePage page);

}  // namespace QovVovividir
