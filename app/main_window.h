#pragma once

#include <QWidget>

#include "app/main_state.h"
#include "rules/turns.h"

namespace platform {
class FrameClock;
class Panel;
class SceneViewer;
}  // namespace platform

namespace dialogs {
class TFNewGame;
class TFHelp;
}  // namespace dialogs

namespace app {

// The main window: the black bar with New Game, Undo and Help above the 3D view. Its handlers
// run the steps of the match, the animation and the view controls in their fixed order.
class TFMain : public QWidget, private rules::MatchShell {
    Q_OBJECT
  public:
    TFMain();
    ~TFMain() override;

    // The dialogs are made after the main window; the first frame needs them.
    void setDialogs(dialogs::TFNewGame& newGameDialog, dialogs::TFHelp& helpWindow);

    MainState state;

    platform::Panel* Panel2;
    platform::Panel* PNewGame;
    platform::Panel* PUndo;
    platform::Panel* Panel4;
    platform::Panel* PHelp;
    QWidget* Panel1;
    platform::SceneViewer* GLSceneViewer1;
    platform::FrameClock* GLCadencer1;

    void FormCreate();
    // Whether the window may close.
    bool FormClose();
    void FormKeyDown(int key);
    void FormMouseWheel(int wheelDelta);
    void GLSceneViewer1MouseMove(Qt::MouseButtons buttons, int x, int y);
    void GLSceneViewer1MouseDown(Qt::MouseButton button, int x, int y);
    void PNewGameClick();
    void PUndoClick();
    void PHelpClick();
    void GLCadencer1Progress(double deltaTime, double newTime);

    void newGame() { turns_.newGame(); }

  protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

  private:
    bool showNewGameDialog() override;
    void setUndoVisible(bool visible) override;

    rules::Turns turns_;
    // The widget that shows GLSceneViewer1 inside this window.
    QWidget* viewerContainer_;
    dialogs::TFNewGame* FNewGame_ = nullptr;
    dialogs::TFHelp* FHelp_ = nullptr;
};

}  // namespace app
