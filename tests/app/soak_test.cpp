// A seeded random stream of input through the real main window, checking after every event
// what a match and the view promise. ORBALON_SOAK_EVENTS and ORBALON_SOAK_SEED override the
// length and the seed; a failure names both and the event, so that it can be replayed.
// The stream depends on nothing but the seed: the frame clock is stopped once the first
// match runs, so that frames come only from the stream, with the stream's own deltaTime, and
// never from the real time that passes between events on a busy machine.
#include <gtest/gtest.h>

#include <QApplication>
#include <QColorDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <cmath>
#include <cstdlib>
#include <random>
#include <set>

#include "dialogs/help_window.h"
#include "dialogs/new_game_dialog.h"
#include "platform/frame_clock.h"
#include "platform/panel.h"
#include "platform/scene_viewer.h"
#include "tests/app/game_driver.h"
#include "view/stones.h"

using testing_app::GameDriver;

namespace {

// QTest warns about every event outside the view; the soak sends thousands on purpose.
void dropOutsideWarnings(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    // Every other message goes on to Qt's default output.
    if (type == QtWarningMsg && text.contains("outside target window")) return;
    qt_message_output(type, context, text);
}

// Reads a decimal number from the environment; an unset variable gives the fallback, and text that
// strtol cannot read gives 0.
long environmentNumber(const char* name, long fallback) {
    const char* text = std::getenv(name);
    return text ? std::strtol(text, nullptr, 10) : fallback;
}

// Holds the driver, a seeded mt19937 and counters; step sends one random event and brokenPromise
// checks the invariants after it.
class Soak {
  public:
    explicit Soak(unsigned seed) : random_(seed) {}

    GameDriver driver;

    void start() {
        testing_app::setSettingsFile(nullptr);
        driver.startAndConfirm();
        // With the frame clock off, frames come only from frame(), so a seed always leads to the
        // same run.
        driver.main().GLCadencer1->setEnabled(false);
        // Colours are checked only once a match has been confirmed; start confirms one.
        reset_ = true;
    }

    // A digest of the state the stream has led to, equal for equal streams.
    std::size_t stateDigest() {
        app::MainState& s = driver.state();
        std::size_t digest = 0;
        // Each value is turned into a double and folded in by multiply and xor, so the order of
        // mixing matters.
        const auto mix = [&](double v) { digest = digest * 1000003 ^ std::hash<double>()(v); };
        for (const rules::Cell& cell : s.game.board) {
            mix(cell.owner);
            mix(cell.stone->Scale.x());
            mix(cell.stone->Position.z());
            mix(cell.stone->RollAngle());
        }
        const QVector3D camera = s.scene.GLCamera1.Position;
        for (float v : {camera.x(), camera.y(), camera.z()})
            mix(v);
        mix(s.controls.VisibleLayers);
        mix(s.split.SplitFactor);
        return digest;
    }

    // One random event; returns its name for the failure report.
    std::string step() {
        // Roll ranges give the weights: 25% pointer moves, 12% presses or releases, 12% plays, 4%
        // wheel, 8% keys, 20% frames, 3% Undo, 2% New Game, 0.5% Help, 0.5% close, 13% event
        // processing. A roll of 600 falls in 530 to 609 and sends a key.
        const int roll = pick(0, 999);
        if (roll < 250) return movePointer();
        if (roll < 370) return pressOrRelease();
        if (roll < 490) return play();
        if (roll < 530) return wheel();
        if (roll < 610) return key();
        if (roll < 810) return frame();
        if (roll < 840) return undo();
        if (roll < 860) return newGame();
        if (roll < 865) return help();
        if (roll < 870) return closeAnsweredNo();
        return pause();
    }

    // The promises; an empty result when all hold.
    std::string brokenPromise() {
        app::MainState& s = driver.state();
        const auto& board = s.game.board;
        const scene::SceneObject* hovered = s.game.HoveredStone;
        int glowing = 0;
        for (int x = 1; x <= 4; ++x)
            for (int y = 1; y <= 4; ++y)
                for (int z = 1; z <= 4; ++z) {
                    const rules::Cell& cell = board.at(x, y, z);
                    const scene::SceneObject& stone = *cell.stone;
                    // Any glowing stone other than the candidate fails at once; the count finds a
                    // second glow.
                    if (stone.material.Emission == view::HoverGlowColor) {
                        ++glowing;
                        if (&stone != hovered) return "a stone glows that is not the candidate";
                    }
                    if (reset_) {
                        // Owner codes are -1 for an empty cell and 1 or 2 for a player.
                        if (cell.owner != -1 && cell.owner != 1 && cell.owner != 2) {
                            return "owner code " + std::to_string(cell.owner);
                        }
                        const QVector4D expected =
                            cell.owner == -1 ? view::NeutralStoneColor : colourOf(cell.owner);
                        if (stone.material.Diffuse != expected) return stone.Name + " wrong colour";
                    }
                    // Layer y is shown exactly when y is at most VisibleLayers: at 2, layers 1 and
                    // 2 show and 3 and 4 are hidden.
                    if (stone.Visible != (y <= s.controls.VisibleLayers)) {
                        return stone.Name + " visibility";
                    }
                    for (float v : {stone.Scale.x(), stone.Scale.y(), stone.Scale.z()}) {
                        // Each scale component must be finite, above zero and no larger than
                        // StoneSpacing.
                        if (!std::isfinite(v) || v <= 0 || v > s.Tuning.StoneSpacing) {
                            return stone.Name + " scale " + std::to_string(v);
                        }
                    }
                }
        if (glowing > 1) return "more than one stone glows";
        if (hovered) {
            if (!s.game.match.GameActive) return "a candidate while no match runs";
            if (view::cellOfStone(s.game.board, *hovered).owner != -1) return "taken candidate";
            if (glowing != 1) return "the candidate does not glow";
        }
        // Undo is visible exactly while a match runs and the last counted change of the board was
        // a move, not an Undo or a new match.
        if (driver.main().PUndo->isVisible() != (s.game.match.GameActive && lastWasMove_)) {
            return "Undo shown wrongly";
        }
        if (s.controls.VisibleLayers < 1 || s.controls.VisibleLayers > 4) return "layers";
        const QVector3D camera = s.scene.GLCamera1.Position;
        const double distance =
            std::hypot(double(camera.x()), double(camera.y()), double(camera.z()));
        if (!std::isfinite(distance) || distance == 0) return "camera lost";
        // Stone k must stand at a + k·(b − a): with a = (1,1,1) and b = (2,2,1), stone 3 is at
        // (4,4,1). All four must belong to CurrentPlayer, which after a win stays the winner.
        if (!s.game.match.GameActive && s.game.winningLine[0].stone) {
            std::set<rules::OwnerCode> owners;
            const view::CellCoord a = view::decodeStoneName(s.game.winningLine[0].stone->Name);
            const view::CellCoord b = view::decodeStoneName(s.game.winningLine[1].stone->Name);
            for (int k = 0; k < 4; ++k) {
                const scene::SceneObject* stone = s.game.winningLine[k].stone;
                const view::CellCoord c = view::decodeStoneName(stone->Name);
                owners.insert(view::cellOfStone(s.game.board, *stone).owner);
                if (c.x != a.x + k * (b.x - a.x) || c.y != a.y + k * (b.y - a.y) ||
                    c.z != a.z + k * (b.z - a.z)) {
                    return "the winning line is not straight";
                }
            }
            if (owners.size() != 1 || *owners.begin() != s.game.match.CurrentPlayer) {
                return "the winning line is not the winner's";
            }
        }
        return {};
    }

  private:
    // Both bounds are inclusive.
    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
    QPoint anywhere() {
        const QSize size = driver.main().GLSceneViewer1->size();
        // Up to 20 pixels past each edge of the view, which is what raises the warnings filtered
        // above.
        return {pick(-20, size.width() + 20), pick(-20, size.height() + 20)};
    }
    QVector4D colourOf(int player) {
        const rules::Rgb& c = driver.state().game.players.PlayerColor[player - 1];
        // Player 1 and 2 map to entries 0 and 1, with alpha 0 as on the stones.
        return {float(c.r), float(c.g), float(c.b), 0.0f};
    }
    int takenCells() {
        int taken = 0;
        for (const rules::Cell& cell : driver.state().game.board)
            taken += cell.owner > 0;
        return taken;
    }

    std::string movePointer() {
        // Half the time onto a stone's face, so that moves really happen.
        QPoint p = anywhere();
        // On a front-layer stone, shifted sideways by up to 3 pixels.
        if (pick(0, 1)) p = driver.pixelOfStone(pick(1, 4), pick(1, 4), 1) + QPoint(pick(-3, 3), 0);
        driver.moveTo(p);
        return "move";
    }
    // Onto a stone and a left click on it.
    std::string play() {
        const QPoint p = driver.pixelOfStone(pick(1, 4), pick(1, 4), pick(1, 2));
        // Stepping onto the neighbouring pixel first makes the move onto p a real change even when
        // the pointer already stood at p.
        driver.moveTo(p + QPoint(1, 0));
        driver.moveTo(p);
        const int before = takenCells();
        driver.press(p, Qt::LeftButton);
        driver.release(p, Qt::LeftButton);
        countMove(before);
        return "play";
    }
    void countMove(int takenBefore) {
        // A move is recognised only by a rise in taken cells; events that take no cell leave
        // lastWasMove_ as it was.
        if (takenCells() <= takenBefore) return;
        lastWasMove_ = true;
        ++moves;
        // A move after which no match runs counts as a win.
        wins += !driver.state().game.match.GameActive;
    }
    std::string pressOrRelease() {
        static const Qt::MouseButton buttons[] = {Qt::LeftButton, Qt::RightButton,
                                                  Qt::MiddleButton};
        const Qt::MouseButton button = buttons[pick(0, 2)];
        const QPoint p = anywhere();
        const int before = takenCells();
        // Presses and releases are chosen independently, so unmatched ones occur.
        if (pick(0, 1)) {
            driver.press(p, button);
        } else {
            driver.release(p, button);
        }
        countMove(before);
        return "button";
    }
    std::string wheel() {
        // Besides multiples of 120, ±1 and 0 test partial and empty wheel steps.
        static const int deltas[] = {-240, -120, -1, 0, 1, 120, 240};
        driver.wheel(deltas[pick(0, 6)]);
        return "wheel";
    }
    std::string key() {
        static const Qt::Key keys[] = {Qt::Key_Space, Qt::Key_Up,     Qt::Key_Down,
                                       Qt::Key_A,     Qt::Key_Return, Qt::Key_Left};
        driver.key(keys[pick(0, 5)]);
        return "key";
    }
    std::string frame() {
        static const double deltas[] = {0.0, 1e-4, 1.0 / 60, 0.1, 0.7, 3.0};
        // Calls the frame callback directly, with deltas from 0 up to 3 seconds.
        driver.main().GLCadencer1Progress(deltas[pick(0, 5)], 0.0);
        return "frame";
    }
    std::string undo() {
        // Counts as a no-op when Undo is hidden.
        if (!driver.main().PUndo->isVisible()) return "no undo";
        driver.clickPanel(driver.main().PUndo);
        lastWasMove_ = false;
        ++undos;
        return "undo";
    }
    std::string newGame() {
        // Answers 0 to 3 are OK, Cancel, Escape and closing the dialog; 4 first opens and rejects
        // the colour chooser for player 2, then closes the dialog through the default branch.
        const int answer = pick(0, 4);
        dialogs::TFNewGame& dialog = driver.windows().FNewGame;
        driver.whenModal([&, answer](QWidget*) {
            if (answer == 4) {
                // The nested callback answers the colour chooser that the swatch click opens.
                testing_app::whenModal(dialog, [](QWidget* chooser) {
                    static_cast<QColorDialog*>(chooser)->reject();
                });
                QTest::mouseClick(dialog.PPlayerColor2, Qt::LeftButton);
            }
            switch (answer) {
                case 0:
                    QTest::mouseClick(dialog.BOK, Qt::LeftButton);
                    break;
                case 1:
                    QTest::mouseClick(dialog.BCancel, Qt::LeftButton);
                    break;
                case 2:
                    QTest::keyClick(&dialog, Qt::Key_Escape);
                    break;
                default:
                    dialog.close();
                    break;
            }
        });
        driver.clickPanel(driver.main().PNewGame);
        // Only a confirmed dialog starts a match; it hides Undo, so lastWasMove_ is cleared, and
        // it starts colour checks.
        if (dialog.Confirmed) {
            ++matches;
            reset_ = true;
            lastWasMove_ = false;
        }
        return "new game " + std::to_string(answer);
    }
    std::string help() {
        dialogs::TFHelp& window = driver.windows().FHelp;
        driver.whenModal([&](QWidget*) { QTest::keyClick(window.Memo1, Qt::Key_Escape); });
        driver.clickPanel(driver.main().PHelp);
        return "help";
    }
    std::string closeAnsweredNo() {
        // Only during a match does the question box appear; Escape answers no, and a true result
        // is reported and then caught by the visibility assertion.
        if (!driver.state().game.match.GameActive) return "no close";
        driver.whenModal([](QWidget* box) { QTest::keyClick(box, Qt::Key_Escape); });
        if (driver.main().close()) return "closed!";
        return "close, no";
    }
    std::string pause() {
        QApplication::processEvents();
        return "events";
    }

  public:
    // Counted for the summary line only.
    int moves = 0, wins = 0, undos = 0, matches = 0;

  private:
    std::mt19937 random_;
    // True once a match has been confirmed; until then stone colours are not checked.
    bool reset_ = false;
    // Whether the last counted change of the board was a move.
    bool lastWasMove_ = false;
};

TEST(Soak, SurvivesARandomStreamOfInputKeepingEveryPromise) {
    const long events = environmentNumber("ORBALON_SOAK_EVENTS", 50000);
    const unsigned seed = unsigned(environmentNumber("ORBALON_SOAK_SEED", 20261215));
    // Installed before the first event so that every warning from the stream passes through the
    // filter.
    qInstallMessageHandler(dropOutsideWarnings);
    Soak soak(seed);
    soak.start();
    for (long i = 0; i < events; ++i) {
        const std::string event = soak.step();
        const std::string broken = soak.brokenPromise();
        // The event index, its name and the seed are enough to replay a failure.
        ASSERT_TRUE(broken.empty())
            << broken << " after event " << i << " (" << event << "), seed " << seed;
        ASSERT_TRUE(soak.driver.main().isVisible()) << "closed at event " << i << ", seed " << seed;
    }
    // The digest lets two runs with the same seed and length be compared.
    std::printf(
        "survived %ld events, seed %u: %d moves, %d wins, %d undos, %d new matches, state "
        "%016zx\n",
        events, seed, soak.moves, soak.wins, soak.undos, soak.matches, soak.stateDigest());
}

}  // namespace
