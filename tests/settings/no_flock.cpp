// Preloaded into the write probe: every flock fails as on an NFS mount without its lock daemon.
#include <cerrno>

extern "C" int flock(int, int) {
    errno = ENOLCK;
    return -1;
}
