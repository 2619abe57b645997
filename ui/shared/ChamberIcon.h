#pragma once

#include <QIcon>

namespace ostivo {

// The program's icon, 32 x 32 and 16 x 16: the side outline of an expansion chamber.
QIcon ChamberIcon();

}  // namespace ostivo
