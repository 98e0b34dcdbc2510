#pragma once

#include <QObject>
#include <QPoint>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>

#include "app/application.h"

class QWindow;

namespace testing_app {

// Writes, or with nullptr removes, the settings file beside the test executable.
void setSettingsFile(const char* contents);
std::string settingsFileContents();

// Runs `act` on the next modal window to open within a few seconds, unless `owner` goes first.
void whenModal(QObject& owner, std::function<void(QWidget* modal)> act);

// Drives the real windows of the game with real input events.
class GameDriver {
  public:
    GameDriver();
    ~GameDriver();

    app::Windows& windows() { return *windows_; }
    app::TFMain& main() { return windows_->FMain; }
    app::MainState& state() { return windows_->FMain.state; }
    // What receives the view's input: a window of its own, or a widget.
    QObject* viewer();

    // Runs `act` on the next modal window to open (within a few seconds).
    void whenModal(std::function<void(QWidget* modal)> act);
    // Starts the game and answers the New Game dialog of the first frame.
    void startAndConfirm();
    void startAndCancel();
    // Waits until the frame clock has ticked `frames` more times.
    bool runFrames(int frames);
    bool waitFor(const std::function<bool()>& condition, int timeoutMs = 5000);

    // The view pixel at the centre of a stone's face towards the camera.
    QPoint pixelOfStone(int x, int y, int z);
    void moveTo(QPoint pixel);
    void press(QPoint pixel, Qt::MouseButton button);
    void release(QPoint pixel, Qt::MouseButton button);
    // Moves the pointer onto the stone; returns the pixel.
    QPoint hoverStone(int x, int y, int z);
    void clickStone(int x, int y, int z);
    void wheel(int delta);
    void key(Qt::Key key);
    void clickPanel(QWidget* panel, Qt::MouseButton button = Qt::LeftButton);

  private:
    std::unique_ptr<app::Windows> windows_;
    // Waits for modal windows end with the driver.
    QObject pollOwner_;
};

}  // namespace testing_app
