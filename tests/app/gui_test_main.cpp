// gtest's main for tests that need real windows: the application object is made as the game
// makes it.
#include <gtest/gtest.h>

#include <QApplication>

#include "app/application.h"

int main(int argc, char** argv) {
    app::prepareApplication();
    QApplication application(argc, argv);
    app::titleApplication();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
