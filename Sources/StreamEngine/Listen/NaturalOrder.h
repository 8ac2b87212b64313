#pragma once

#include "Platform/Text/NaturalOrder.h"

namespace StreamEngine {

using Platform::NaturalOrder;

}  // namespace StreamEngine
