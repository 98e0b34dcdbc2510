#pragma once

#include <QImage>

namespace dialogs {

// The program's icon, drawn from its description: 32 × 32 on black, a 4 × 4 grid of 5 × 5
// squares of lime, red and silver, the first at (3, 3) and each 7 pixels from the next.
QImage orbalonIcon(int size = 32);

}  // namespace dialogs
