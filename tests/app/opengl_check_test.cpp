/*
 * Checks app::openGLIsEnough both ways: when the environment overrides the reported OpenGL version
 * it must return false after showing a message box, which the callback reads and accepts;
 * otherwise it must return true.
 */
#include <gtest/gtest.h>

#include <QMessageBox>

#include "app/application.h"
#include "tests/app/game_driver.h"

namespace {

// Run by its own test entry with Mesa told to offer less than the view needs.
TEST(OpenGLCheck, AMachineWithoutOpenGL33IsToldSoInsteadOfShowingABlackWindow) {
    if (!qEnvironmentVariableIsSet("MESA_GL_VERSION_OVERRIDE"))
        GTEST_SKIP() << "needs a driver that offers less than OpenGL 3.3";
    QObject waits;
    QString told;
    testing_app::whenModal(waits, [&](QWidget* box) {
        told = static_cast<QMessageBox*>(box)->text();
        static_cast<QMessageBox*>(box)->accept();
    });
    EXPECT_FALSE(app::openGLIsEnough());
    EXPECT_EQ(told,
              "Orbalon needs OpenGL 3.3 to draw the cube, and this computer's graphics "
              "driver offers only OpenGL 3.2. A newer graphics driver may help.");
}

TEST(OpenGLCheck, ThisMachineDrawsTheView) {
    if (qEnvironmentVariableIsSet("MESA_GL_VERSION_OVERRIDE")) GTEST_SKIP();
    EXPECT_TRUE(app::openGLIsEnough());
}

}  // namespace
