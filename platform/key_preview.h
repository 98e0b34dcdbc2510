#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <utility>
#include <vector>

namespace platform {

// The window library's KeyPreview: `handler` sees every key pressed in `form` before the
// focused control does, with its virtual-key code, and never consumes it. A control may have
// a key handler of its own, which runs next.
class KeyPreview : public QObject {
  public:
    KeyPreview(QWidget* form, std::function<void(int key)> handler);
    void setControlHandler(QWidget* control, std::function<void(int key)> handler);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget* form_;
    std::function<void(int)> formHandler_;
    std::vector<std::pair<QWidget*, std::function<void(int)>>> controlHandlers_;
    bool announced_ = false;
    const QEvent* lastEvent_ = nullptr;
    QPointer<QWidget> lastReceiver_;
};

}  // namespace platform
