#include "platform/key_preview.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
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
    if (!watched->isWidgetType()) return false;
    auto* widget = static_cast<QWidget*>(watched);
    if (widget->window() != form_) return false;
    // Every new key press, from the window system or from QTest, is announced by a shortcut
    // override first.
    if (event->type() == QEvent::ShortcutOverride) {
        announced_ = true;
        return false;
    }
    if (event->type() != QEvent::KeyPress) return false;
    // A key the focused control ignores travels on to its parents as the same event: take it
    // only on its first delivery. A new event may reuse the address of the last one.
    const bool propagated = !announced_ && event == lastEvent_ && lastReceiver_ &&
                            widget != lastReceiver_ && widget->isAncestorOf(lastReceiver_);
    announced_ = false;
    lastEvent_ = event;
    lastReceiver_ = widget;
    if (propagated) return false;
    const int key = virtualKeyOf(*static_cast<QKeyEvent*>(event));
    runGuarded([&] {
        formHandler_(key);
        for (auto& [control, handler] : controlHandlers_) {
            if (control == widget) handler(key);
        }
    });
    return false;
}

}  // namespace platform
