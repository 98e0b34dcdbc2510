#pragma once

#include <QPushButton>

namespace platform {

// The window library's push button: no button of a window is its default, but the button that
// has the focus acts as one, in look and for Enter, as long as it keeps the focus.
class PushButton : public QPushButton {
    Q_OBJECT
  public:
    PushButton(const QString& caption, QWidget* parent);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
};

}  // namespace platform
