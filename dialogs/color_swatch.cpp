/*
 * Panel that keeps a screen colour and shows its resolved value.
 */
#include "dialogs/color_swatch.h"

#include "platform/system_colors.h"

namespace dialogs {

ColorSwatch::ColorSwatch(QWidget* parent) : Panel(parent) {
    setBevels(Bevel::Raised, Bevel::Lowered);
}

void ColorSwatch::setScreenColor(platform::ScreenColor color) {
    // Kept unresolved, so a system colour reads back as itself.
    screenColor_ = color;
    setColor(platform::resolveColor(color));
}

}  // namespace dialogs
