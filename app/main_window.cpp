/*
 * Builds the main window, a black bar of New Game, Undo and Help over the GL view, and routes
 * input and frame ticks into MainState. Button clicks and the window's own key, wheel, move and
 * close events go through runGuarded, while the viewer's callbacks call their handlers directly.
 * Match steps go to Turns, which calls back through the MatchShell overrides for the New Game
 * dialog and the Undo button. Each tick runs start-up once, then the split, the winning-line spin
 * and the hovered stone's spin.
 */
#include "app/main_window.h"

#include <QCloseEvent>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "app/first_frame.h"
#include "dialogs/app_icon.h"
#include "dialogs/help_window.h"
#include "dialogs/new_game_dialog.h"
#include "platform/centring.h"
#include "platform/error_box.h"
#include "platform/fonts.h"
#include "platform/frame_clock.h"
#include "platform/panel.h"
#include "platform/question_box.h"
#include "platform/scene_viewer.h"
#include "platform/system_colors.h"
#include "platform/virtual_keys.h"
#include "platform/wheel.h"

namespace app {
namespace {

// How long, in ms, the first tick waits for the view's first swapped frame. With no picture,
// start-up and the New Game dialog still come after 2 s.
constexpr int FirstPictureWaitMs = 2000;

// Buttons other than left, right and middle, such as side buttons, all become Other.
rules::PointerButton pointerButtonOf(Qt::MouseButton button) {
    switch (button) {
        case Qt::LeftButton:
            return rules::PointerButton::Left;
        case Qt::RightButton:
            return rules::PointerButton::Right;
        case Qt::MiddleButton:
            return rules::PointerButton::Middle;
        default:
            return rules::PointerButton::Other;
    }
}

}  // namespace

// state is declared before turns_, so the game and HUD text exist when Turns takes them. The
// window itself is the MatchShell that Turns calls back.
TFMain::TFMain() : turns_(state.game, state.scene.GLHUDText1, *this) {
    setObjectName("FMain");
    setWindowTitle("Orbalon");
    setWindowIcon(QPixmap::fromImage(dialogs::orbalonIcon()));
    setFont(platform::uiFont(11));
    QPalette face = palette();
    face.setColor(QPalette::Window, platform::resolveColor(platform::clBtnFace));
    setPalette(face);
    resize(628, 480);

    Panel2 = new platform::Panel(this);
    Panel2->setObjectName("Panel2");
    Panel2->setColor(Qt::black);
    Panel2->setFixedHeight(41);
    PNewGame = platform::makeBarButton(Panel2, "PNewGame", "New Game", {8, 8, 81, 25});
    PUndo = platform::makeBarButton(Panel2, "PUndo", "Undo", {96, 8, 81, 25});
    Panel4 = new platform::Panel(Panel2);
    Panel4->setObjectName("Panel4");
    Panel4->setColor(Qt::black);
    Panel4->resize(108, 41);
    Panel4->alignRight();
    PHelp = platform::makeBarButton(Panel4, "PHelp", "Help", {48, 8, 49, 25});

    Panel1 = new QWidget(this);
    Panel1->setObjectName("Panel1");
    GLSceneViewer1 = new platform::SceneViewer(state.scene.GLScene1, state.scene.GLCamera1, Panel1);
    // Layout and focus go through this container widget, not the viewer object. StrongFocus lets
    // it take keys after a click or Tab.
    viewerContainer_ = &GLSceneViewer1->widget();
    viewerContainer_->setObjectName("GLSceneViewer1");
    viewerContainer_->setAccessibleName("Board");
    viewerContainer_->setFocusPolicy(Qt::StrongFocus);
    auto* viewerLayout = new QVBoxLayout(Panel1);
    viewerLayout->setContentsMargins(0, 0, 0, 0);
    viewerLayout->addWidget(viewerContainer_);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Panel2);
    // Stretch 1 gives the view all height beyond the bar's fixed 41 px, so at the design height of
    // 480 that is 439.
    layout->addWidget(Panel1, 1);

    GLCadencer1 = new platform::FrameClock(this);
    GLCadencer1->onProgress = [this](double deltaTime, double newTime) {
        GLCadencer1Progress(deltaTime, newTime);
    };
    GLCadencer1->onFrameDone = [this] { GLSceneViewer1->presentIfChanged(); };
    // The first frame opens the New Game dialog; the board is on screen behind it first. A view
    // that never shows (no GL, a window started minimised) holds the dialog back only so long.
    GLCadencer1->holdFirstTick(FirstPictureWaitMs);
    // Single-shot: only the first swapped frame releases the hold, and later swaps no longer reach
    // the clock.
    connect(GLSceneViewer1, &platform::SceneViewer::frameSwapped, GLCadencer1,
            &platform::FrameClock::releaseFirstTick, Qt::SingleShotConnection);

    connect(PNewGame, &platform::Panel::clicked, this,
            [this] { platform::runGuarded([this] { PNewGameClick(); }); });
    connect(PUndo, &platform::Panel::clicked, this,
            [this] { platform::runGuarded([this] { PUndoClick(); }); });
    connect(PHelp, &platform::Panel::clicked, this,
            [this] { platform::runGuarded([this] { PHelpClick(); }); });
    GLSceneViewer1->onMouseMove = [this](Qt::MouseButtons buttons, int x, int y) {
        GLSceneViewer1MouseMove(buttons, x, y);
    };
    GLSceneViewer1->onMouseDown = [this](Qt::MouseButton button, int x, int y) {
        GLSceneViewer1MouseDown(button, x, y);
    };
    GLSceneViewer1->onMouseWheel = [this](int wheelDelta) { FormMouseWheel(wheelDelta); };
    GLSceneViewer1->onKeyDown = [this](int key) { FormKeyDown(key); };

    platform::centreOnDesktopEachShowing(*this);
    // Runs last, once the viewer and the Undo button exist.
    platform::runGuarded([this] { FormCreate(); });
}

TFMain::~TFMain() = default;

// Kept as pointers. FNewGame_ must be set before the first tick dereferences it, and FHelp_ before
// Help is clicked.
void TFMain::setDialogs(dialogs::TFNewGame& newGameDialog, dialogs::TFHelp& helpWindow) {
    FNewGame_ = &newGameDialog;
    FHelp_ = &helpWindow;
}

void TFMain::FormCreate() {
    view::createStones(state.scene, state.game.board, state.Tuning.StoneSpacing);
    // Marks start-up for the first tick; with GameActive false no match runs until one is started.
    state.StartupPending = true;
    state.game.match.GameActive = false;
    PUndo->hide();
}

bool TFMain::FormClose() {
    if (!state.game.match.GameActive) return true;
    // Only an explicit No keeps the window open, and any other answer closes it. With no match
    // running it closes without asking.
    return platform::askQuestion(this, "Wirklich beenden?") != platform::Answer::No;
}

void TFMain::FormKeyDown(int key) {
    // Space only sets the split going, and every key, space included, is also offered to
    // resizeStep.
    if (key == platform::VkSpace) view::spaceKey(state.split);
    view::resizeStep(state.game.board, state.Tuning, key);
}

void TFMain::FormMouseWheel(int wheelDelta) {
    view::wheelStep(state.controls, state.game.board, wheelDelta);
}

void TFMain::GLSceneViewer1MouseMove(Qt::MouseButtons buttons, int x, int y) {
    // The pick goes in as a lambda, so the ray pick runs only if Turns calls it.
    turns_.hover([&] { return GLSceneViewer1->pick(x, y); });
    view::dragSteps(state.controls, state.scene.GLCamera1, buttons & Qt::RightButton,
                    buttons & Qt::MiddleButton, x, y);
}

void TFMain::GLSceneViewer1MouseDown(Qt::MouseButton button, int x, int y) {
    turns_.press(pointerButtonOf(button));
    // Stored after the press, so the next drag step measures its movement from where the button
    // went down.
    state.controls.LastPointerX = x;
    state.controls.LastPointerY = y;
}

void TFMain::PNewGameClick() {
    newGame();
}

void TFMain::PUndoClick() {
    turns_.undo();
}

void TFMain::PHelpClick() {
    FHelp_->exec();
}

void TFMain::GLCadencer1Progress(double deltaTime, double) {
    // firstFrameStartup clears StartupPending itself, so this branch runs on one tick only.
    if (state.StartupPending) firstFrameStartup(state, *FNewGame_, [this] { newGame(); });
    if (state.split.SplitDirection != 0) {
        view::splitStep(state.split, state.Tuning, state.game.board, state.scene.GLCamera1,
                        deltaTime);
    }
    // Between matches the winning line spins. The hovered stone spins only during a match, with
    // the flag on and a stone hovered.
    if (!state.game.match.GameActive) view::spinWinningLine(state.game, state.Tuning, deltaTime);
    if (state.Tuning.RotateHoveredStone && state.game.match.GameActive && state.game.HoveredStone) {
        view::spinHoveredStone(state.game, state.Tuning, deltaTime);
    }
}

bool TFMain::showNewGameDialog() {
    FNewGame_->exec();
    // exec blocks until the dialog closes, and Confirmed goes back to the MatchShell caller.
    return FNewGame_->Confirmed;
}

void TFMain::setUndoVisible(bool visible) {
    PUndo->setVisible(visible);
}

void TFMain::closeEvent(QCloseEvent* event) {
    // Starts false, so if FormClose does not return, the close is ignored and the window stays.
    bool mayClose = false;
    platform::runGuarded([&] { mayClose = FormClose(); });
    if (mayClose) {
        event->accept();
    } else {
        event->ignore();
    }
}

void TFMain::keyPressEvent(QKeyEvent* event) {
    platform::runGuarded([&] { FormKeyDown(platform::virtualKeyOf(*event)); });
    QWidget::keyPressEvent(event);
}

// A drag whose button went down on the bar keeps its moves with the bar; once the pointer is
// over the view they are the view's, as a drag that began there.
void TFMain::mouseMoveEvent(QMouseEvent* event) {
    // Positions arrive in window coordinates and are mapped into the container's, so the handler
    // gets the same x, y the viewer's own callback would.
    const QPoint inView = viewerContainer_->mapFrom(this, event->position().toPoint());
    // Only right or middle drags are passed on, and only while over the view. Left-button moves
    // and moves outside the view go only to QWidget.
    if (event->buttons() & (Qt::RightButton | Qt::MiddleButton) &&
        viewerContainer_->rect().contains(inView)) {
        platform::runGuarded(
            [&] { GLSceneViewer1MouseMove(event->buttons(), inView.x(), inView.y()); });
    }
    QWidget::mouseMoveEvent(event);
}

void TFMain::wheelEvent(QWheelEvent* event) {
    if (const std::optional<int> wheelDelta = platform::wheelDeltaOf(*event)) {
        platform::runGuarded([&] { FormMouseWheel(*wheelDelta); });
    }
    QWidget::wheelEvent(event);
}

}  // namespace app
