// The pointer-move path without GL: the pick over the cube and over the background, and the
// whole hover step of a match.
#include <benchmark/benchmark.h>

#include "platform/scene/picking.h"
#include "rules/turns.h"
#include "view/board_scene.h"

namespace {

constexpr scene::ViewSize DesignView{628, 439, 96};

struct Board {
    Board() { view::createStones(scene, game.board, 2.5); }
    scene::SceneObject* pickAt(int x, int y) {
        return scene::pickObject(scene.GLScene1, scene.GLCamera1, DesignView, x, y);
    }
    view::BoardScene scene;
    rules::Game game;
};

struct AlwaysConfirm : rules::MatchShell {
    bool showNewGameDialog() override { return true; }
    void setUndoVisible(bool) override {}
};

void PickOverTheCube(benchmark::State& state) {
    Board board;
    // Over stone S111's face, with the whole depth of the cube behind it.
    for (auto _ : state) {
        benchmark::DoNotOptimize(board.pickAt(446, 351));
    }
}
BENCHMARK(PickOverTheCube);

void PickOverTheBackground(benchmark::State& state) {
    Board board;
    for (auto _ : state) {
        benchmark::DoNotOptimize(board.pickAt(20, 20));
    }
}
BENCHMARK(PickOverTheBackground);

void HoverStepBetweenTwoStones(benchmark::State& state) {
    Board board;
    AlwaysConfirm shell;
    rules::Turns turns(board.game, board.scene.GLHUDText1, shell);
    turns.newGame();
    const int columns[2] = {446, 358};
    int i = 0;
    for (auto _ : state) {
        const int x = columns[i++ & 1];
        turns.hover([&] { return board.pickAt(x, 351); });
    }
    benchmark::DoNotOptimize(board.game.HoveredStone);
}
BENCHMARK(HoverStepBetweenTwoStones);

}  // namespace

BENCHMARK_MAIN();
