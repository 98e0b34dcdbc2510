// Writes the program's icon, drawn from its description, as the PNG sizes of the hicolor theme,
// as an SVG and as a Windows icon file: make_icons <folder>.
#include <QBuffer>
#include <QDataStream>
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

// An .ico holding each size as PNG data, which Windows reads since Vista.
bool writeIco(const QString& path, const QList<int>& sizes) {
    QList<QByteArray> images;
    for (int size : sizes) {
        QByteArray png;
        QBuffer buffer(&png);
        if (!dialogs::orbalonIcon(size).save(&buffer, "PNG")) return false;
        images.append(png);
    }
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    QDataStream out(&file);
    out.setByteOrder(QDataStream::LittleEndian);
    out << quint16(0) << quint16(1) << quint16(sizes.size());
    quint32 offset = 6 + 16 * quint32(sizes.size());
    for (int i = 0; i < sizes.size(); ++i) {
        const quint8 side = sizes[i] >= 256 ? 0 : quint8(sizes[i]);  // 0 stands for 256
        out << side << side << quint8(0) << quint8(0) << quint16(1) << quint16(32)
            << quint32(images[i].size()) << offset;
        offset += quint32(images[i].size());
    }
    for (const QByteArray& png : images)
        out.writeRawData(png.constData(), int(png.size()));
    return out.status() == QDataStream::Ok && file.flush();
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
    const bool written = writeSvg(folder.filePath("orbalon.svg")) &&
                         writeIco(folder.filePath("orbalon.ico"), {16, 32, 48, 256});
    return written ? 0 : 1;
}
