// stamp-launch PROGRAM ARGS...: notes the time in STAMP_T0_NS and becomes PROGRAM, so the
// present-stamp interposer can tell how long the process took to its first frame.
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <unistd.h>

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: stamp-launch PROGRAM ARGS...\n");
        return 2;
    }
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    std::string ns = std::to_string(static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec);
    setenv("STAMP_T0_NS", ns.c_str(), 1);
    execvp(argv[1], argv + 1);
    std::perror(argv[1]);
    return 127;
}
