// A stand-in emulator that notes when it started: the monotonic clock, in
// nanoseconds, goes into the file named by its first argument, and it ends.
// Linked statically, so that starting it costs as little as a program can.
#include <cstdio>
#include <ctime>

int main(int argc, char *argv[])
{
    timespec t{};
    ::clock_gettime(CLOCK_MONOTONIC, &t);
    if (argc < 2)
        return 2;
    std::FILE *f = std::fopen(argv[1], "w");
    if (!f)
        return 1;
    std::fprintf(f, "%lld\n", static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec);
    return std::fclose(f) == 0 ? 0 : 1;
}
