#include "platform/key_preview.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include "platform/error_box.h"
#include "platform/virtual_keys.h"

namespace platform {

KeyPreview::KeyPreview(QWidget* form, std::function<void(int)> handler)
    : QObject(form), form_(form), formHandler_(std::move(handler)) {
    qApp->installEventFilter(this);
}

void KeyPreview::setControlHandler(QWidget* control, std::function<void(int)> handler) {
    controlHandlers_.emplace_back(control, std::move(handler));
}

bool KeyPreview::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress || !form_->isVisible()) return false;
    // A key goes first to the focused control and then, when it is ignored, up to its parents:
    // take it only on its first delivery, inside this form.
    QWidget* focus = QApplication::focusWidget();
    const bool firstDelivery = focus ? watched == focus : watched == form_;
    if (!firstDelivery || static_cast<QWidget*>(watched)->window() != form_) return false;
    const int key = virtualKeyOf(*static_cast<QKeyEvent*>(event));
    runGuarded([&] {
        formHandler_(key);
        for (auto& [control, handler] : controlHandlers_) {
            if (control == watched) handler(key);
        }
    });
    return false;
}

}  // namespace platform
