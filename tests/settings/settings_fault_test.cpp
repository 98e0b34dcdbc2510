// Real write faults, injected with fiu-run (libfiu's POSIX preload): every step of storing the
// settings can fail, and each failure must be reported and leave the old file byte-for-byte.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace fs = std::filesystem;

namespace {

// Mixed content with a comment and CRLF line ends, so any rewrite would show up in a byte-for-byte
// comparison.
const std::string OldFile =
    "; kept\r\n[Settings]\r\nSTONE_SPACING=3\r\n[Player]\r\nPLAYER1_NAME=Ann\r\n";

std::string readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Builds a shell command in which fiu-run -x starts WRITE_PROBE on the file, with one failpoint
// enabled whose failinfo is the errno to report. An empty failpoint runs with no faults. Returns
// the probe's exit code, or -1 if it did not exit normally.
int runProbe(const std::string& failpoint, int error, const fs::path& file) {
    std::string command = "fiu-run -x";
    if (!failpoint.empty()) {
        command += " -c 'enable name=" + failpoint + ",failinfo=" + std::to_string(error) + "'";
    }
    const std::string runtime = SANITIZER_RUNTIME;
    if (!runtime.empty()) {
        // When a sanitizer runtime is configured, sh puts it ahead of the existing LD_PRELOAD and
        // then execs "$0" "$1", the probe and the file path.
        command += " sh -c 'LD_PRELOAD=\"" + runtime + " $LD_PRELOAD\" exec \"$0\" \"$1\"'";
    }
    command += std::string(" ") + WRITE_PROBE + " '" + file.string() + "' 2>/dev/null";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

struct Fault {
    const char* failpoint;
    int error;
};

void PrintTo(const Fault& c, std::ostream* os) {
    *os << c.failpoint << " errno " << c.error;
}

class SettingsWriteFault : public ::testing::TestWithParam<Fault> {
  protected:
    void SetUp() override {
        if (std::system("command -v fiu-run >/dev/null") != 0) {
            FAIL() << "fiu-run is missing: run scripts/install-deps.sh";
        }
        // The folder is named by process id alone; each SetUp removes and recreates it, and
        // TearDown deletes it.
        folder_ = fs::temp_directory_path() / ("orbalon-fault-" + std::to_string(::getpid()));
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        // Every test starts from the same old file, written in binary so the CRLF bytes stay
        // exact.
        std::ofstream(file(), std::ios::binary) << OldFile;
    }
    void TearDown() override { fs::remove_all(folder_); }
    fs::path file() const { return folder_ / "Orbalon.ini"; }

    fs::path folder_;
};

TEST_P(SettingsWriteFault, IsReportedAndLeavesTheOldFile) {
    // The probe is expected to report the failure with exit code 3.
    EXPECT_EQ(runProbe(GetParam().failpoint, GetParam().error, file()), 3);
    EXPECT_EQ(readAll(file()), OldFile);
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder_))
        ++entries;
    // Only Orbalon.ini may remain; any other entry is a leftover temporary file.
    EXPECT_EQ(entries, 1u) << "a temporary file was left behind";
}

INSTANTIATE_TEST_SUITE_P(
    EachStep, SettingsWriteFault,
    ::testing::Values(Fault{"posix/io/oc/open", 28}, Fault{"posix/io/oc/open", 5},
                      Fault{"posix/io/rw/write", 28}, Fault{"posix/io/rw/write", 5},
                      Fault{"posix/io/sync/fsync", 28}, Fault{"posix/io/sync/fsync", 5},
                      Fault{"posix/io/dir/rename", 28}, Fault{"posix/io/dir/rename", 5}),
    [](const auto& info) {
        // Example: "posix/io/rw/write" with error 5 becomes "rw_write_EIO".
        std::string name =
            std::string(info.param.failpoint).substr(std::string("posix/io/").size());
        for (char& c : name) {
            if (c == '/') c = '_';
        }
        return name + (info.param.error == 28 ? "_ENOSPC" : "_EIO");
    });

// An NFS home without its lock daemon: the lock only marks a live temporary file, so the write
// goes on without it, and a leftover that cannot be proved dead is left alone.
TEST_F(SettingsWriteFault, WithoutFileLocksTheProbeStillStores) {
    // A temporary file with no lock on it, which a working lock check would treat as dead.
    const fs::path leftover = folder_ / "Orbalon.ini.tmp-dead00";
    std::ofstream(leftover, std::ios::binary) << "half";
    // No fiu-run here: LD_PRELOAD holds the sanitizer runtime and NO_FLOCK, so every flock in the
    // probe fails.
    const std::string command = std::string("LD_PRELOAD='") + SANITIZER_RUNTIME + " " + NO_FLOCK +
                                "' " + WRITE_PROBE + " '" + file().string() + "'";
    const int status = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_NE(readAll(file()).find("PLAYER1_NAME=Probe One\r\n"), std::string::npos);
    EXPECT_TRUE(fs::exists(leftover));
}

TEST_F(SettingsWriteFault, WithoutFaultsTheProbeStores) {
    EXPECT_EQ(runProbe("", 0, file()), 0);
    EXPECT_NE(readAll(file()).find("PLAYER1_NAME=Probe One\r\n"), std::string::npos);
    // rfind at position 0 returning 0 means the file still begins with its untouched old lines.
    EXPECT_EQ(readAll(file()).rfind("; kept\r\n[Settings]\r\nSTONE_SPACING=3\r\n", 0), 0u);
}

}  // namespace
