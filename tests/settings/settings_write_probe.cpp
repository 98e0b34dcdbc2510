// Stores the four player keys in the settings file named on the command line, as the New Game
// dialog does. Exit status 0: stored; 3: the write reported a failure. Run under fault injection.
#include <cstdio>

#include "settings/settings_file.h"

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    settings::SettingsFile file(argv[1]);
    try {
        file.writeSettingText("Player", "PLAYER1_NAME", "Probe One");
        file.writeSettingText("Player", "PLAYER2_NAME", "Probe Two");
        file.writeSettingText("Player", "PLAYER1_COLOR", "clBlue");
        file.writeSettingText("Player", "PLAYER2_COLOR", "clYellow");
        file.flushSettings();
    } catch (const settings::SettingsWriteError& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 3;
    }
    return 0;
}
