/*
 * Checks describeFrame, which fills a FramePicture from the scene root, the camera, the view size
 * and the device pixel ratio. The picture holds one box per visible object, the non-empty HUD
 * lines and the light's colour. The same scene must give the same picture, and a reused picture
 * must be fully overwritten. Each visible change to stones, camera, light or HUD, and each change
 * of size or ratio, must change the picture.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/scene/frame_picture.h"
#include "view/board_scene.h"

namespace {

struct FramePicture : ::testing::Test {
    FramePicture() {
        view::createStones(scene, board, 2.5);
        scene.GLHUDText1.Text = "Ann";
    }
    // The default is a 628 by 439 view at 96 dpi with ratio 1. Each call fills a fresh picture
    // through the out parameter.
    scene::FramePicture describe(scene::ViewSize size = {628, 439, 96}, float ratio = 1.0f) {
        scene::FramePicture picture;
        scene::describeFrame(scene.GLScene1, scene.GLCamera1, size, ratio, picture);
        return picture;
    }
    // Every change below acts on the stone of cell (2, 3, 1).
    scene::SceneObject& stone() { return *board.at(2, 3, 1).stone; }

    view::BoardScene scene;
    rules::Board board;
};

TEST_F(FramePicture, HoldsTheVisibleBoxesTheLightAndTheHudLine) {
    const scene::FramePicture picture = describe();
    // All 64 stones are visible at first, so there are 64 boxes.
    EXPECT_EQ(picture.boxes.size(), 64u);
    ASSERT_EQ(picture.hudLines.size(), 1u);
    EXPECT_EQ(picture.hudLines[0].text, "Ann");
    EXPECT_EQ(picture.lightDiffuse, QVector3D(1, 1, 1));
    stone().Visible = false;
    scene.GLHUDText1.Text.clear();
    EXPECT_EQ(describe().boxes.size(), 63u);
    EXPECT_TRUE(describe().hudLines.empty()) << "an empty line draws nothing";
}

TEST_F(FramePicture, TheSameSceneGivesTheSamePictureAndAReusedOneIsOverwritten) {
    EXPECT_EQ(describe(), describe());
    scene::FramePicture reused = describe();
    scene.GLHUDText1.Text = "Congratulations Ann, you win!";
    // reused still holds the "Ann" line. After describing into it, it must equal a fresh picture,
    // so nothing from the earlier call may survive.
    scene::describeFrame(scene.GLScene1, scene.GLCamera1, {628, 439, 96}, 1.0f, reused);
    EXPECT_EQ(reused, describe());
}

TEST_F(FramePicture, EveryChangeOfWhatIsShownChangesThePicture) {
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"a stone moved", [&] { stone().Position.setX(stone().Position.x() + 0.01f); }},
        {"a stone resized", [&] { stone().Scale *= 1.05f; }},
        {"a stone turned", [&] { stone().setTurnAngle(1.0f); }},
        {"a stone's colour",
         [&] {
             stone().material.Diffuse = {1, 0, 0, 1};
         }},
        {"a stone's glow",
         [&] {
             stone().material.Emission = {1, 1, 1, 1};
         }},
        {"a stone hidden", [&] { stone().Visible = false; }},
        {"the camera orbited", [&] { scene.GLCamera1.orbit(0.0f, 1.0f); }},
        {"the camera zoomed", [&] { scene.GLCamera1.adjustDistanceToTarget(1.1f); }},
        {"the light",
         [&] {
             scene.GLLightSource1.Diffuse = {0.5f, 0.5f, 0.5f, 1};
         }},
        {"the HUD text", [&] { scene.GLHUDText1.Text = "Bob"; }},
        {"the HUD colour",
         [&] {
             scene.GLHUDText1.ModulateColor = {0, 1, 0, 1};
         }},
    };
    // The changes pile up, and each is compared with the picture taken just before it. A change
    // must therefore show even after all the earlier ones.
    for (const auto& [name, change] : changes) {
        const scene::FramePicture before = describe();
        change();
        EXPECT_NE(describe(), before) << name;
    }
    const scene::FramePicture now = describe();
    // The view's size and pixel ratio feed the picture as well, not only the scene's state.
    EXPECT_NE(describe({700, 439, 96}), now) << "the view's width";
    EXPECT_NE(describe({628, 500, 96}), now) << "the view's height";
    EXPECT_NE(describe({628, 439, 96}, 2.0f), now) << "the device pixel ratio";
}

}  // namespace
