// Writes the program's icon, drawn from its description, as the PNG sizes of the hicolor theme
// and as an SVG: make_icons <folder>.
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTextStream>

#include "dialogs/app_icon.h"

namespace {

// The same picture as vector art: black ground and the 4 × 4 grid of squares.
bool writeSvg(const QString& path) {
    const QImage icon = dialogs::orbalonIcon();
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    QTextStream out(&file);
    out << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"32\" height=\"32\" "
           "viewBox=\"0 0 32 32\" shape-rendering=\"crispEdges\">\n"
        << "  <rect width=\"32\" height=\"32\" fill=\"#000000\"/>\n";
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            const int x = 3 + 7 * column, y = 3 + 7 * row;
            out << "  <rect x=\"" << x << "\" y=\"" << y << "\" width=\"5\" height=\"5\" fill=\""
                << QColor(icon.pixel(x, y)).name() << "\"/>\n";
        }
    }
    out << "</svg>\n";
    return out.status() == QTextStream::Ok;
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication application(argc, argv);
    if (argc != 2) return 2;
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    for (int size : {16, 32, 48, 64, 128, 256}) {
        if (!dialogs::orbalonIcon(size).save(
                folder.filePath(QString("orbalon-%1.png").arg(size)))) {
            return 1;
        }
    }
    return writeSvg(folder.filePath("orbalon.svg")) ? 0 : 1;
}
