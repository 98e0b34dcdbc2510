#pragma once

namespace view {

// The tuning values of the board view: built-in until the first frame reads the settings file.
struct Tuning {
    double StoneSpacing = 2.5;
    double StoneResizeAccuracy = 1.05;
    double SplitOffsetX = 2.0;
    double SplitOffsetY = 0.0;
    double SplitOffsetZ = -10.0;
    double SplitSpeed = 2.0;
    double SplitZoomOut = 0.75;
    bool RotateHoveredStone = true;
    double RotateSpeed = 50.0;
};

}  // namespace view
