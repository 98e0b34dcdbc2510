#include "platform/fonts.h"

#include <QStringList>

namespace platform {

QFont uiFont(int pixelHeight, bool bold) {
    static const bool substituted = [] {
        QFont::insertSubstitutions("MS Sans Serif",
                                   {"Liberation Sans", "Arimo", "DejaVu Sans", "Sans Serif"});
        return true;
    }();
    (void)substituted;
    QFont font("MS Sans Serif");
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelHeight);
    font.setBold(bold);
    return font;
}

}  // namespace platform
