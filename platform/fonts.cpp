/*
 * Builds the game's interface font from one family name, which Qt resolves through a list of
 * substitutes.
 */
#include "platform/fonts.h"

#include <QStringList>
#include <mutex>

namespace platform {

QFont uiFont(int pixelHeight, bool bold) {
    static std::once_flag substituted;
    // The substitutes are registered once per process, before the first font asks for the family.
    std::call_once(substituted, [] {
        QFont::insertSubstitutions("MS Sans Serif",
                                   {"Liberation Sans", "Arimo", "DejaVu Sans", "Sans Serif"});
    });
    QFont font("MS Sans Serif");
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelHeight);
    font.setBold(bold);
    return font;
}

}  // namespace platform
