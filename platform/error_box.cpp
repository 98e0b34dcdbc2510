/*
 * Turns an exception into text and shows text in a modal error box.
 */
#include "platform/error_box.h"

#include <QApplication>
#include <QMessageBox>
#include <stdexcept>

namespace platform {

QString messageOf(std::exception_ptr error) {
    try {
        // Rethrowing recovers the type: a std::exception gives its what() read as UTF-8, anything
        // else gives a fixed fallback.
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("Unbekannter Fehler");
    }
}

void showErrorBox(const QString& message) {
    QString text = message;
    if (!text.endsWith('.')) text += '.';
    QMessageBox box(QMessageBox::Critical, QApplication::applicationName(), text, QMessageBox::Ok,
                    QApplication::activeWindow());
    // Plain text, so any markup in a message shows literally.
    box.setTextFormat(Qt::PlainText);
    box.setObjectName("ErrorBox");
    box.exec();
}

}  // namespace platform
