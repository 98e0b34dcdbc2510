#pragma once

#include "platform/color_names.h"
#include "platform/panel.h"

namespace dialogs {

// A panel that shows a screen colour, system colours included, and keeps that value.
class ColorSwatch : public platform::Panel {
  public:
    explicit ColorSwatch(QWidget* parent = nullptr);
    platform::ScreenColor screenColor() const { return screenColor_; }
    void setScreenColor(platform::ScreenColor color);

  private:
    platform::ScreenColor screenColor_ = platform::clBtnFace;
};

}  // namespace dialogs
