// How fast the processor it runs on is just now: a fixed loop of integer
// steps, timed by a clock of nanoseconds; prints the microseconds it took.
// The application bench runs it bound to each processor it may use and binds
// its measured runs to the fastest: on a virtual machine some processors are
// at times given a fraction of a real one (seen here: the same loop took 66 ms
// on one and 166 ms on another), and a long run is moved off such a processor
// by the system while a run of a few milliseconds stays where it starts.
//
//   bench_cpu_probe
#include <cstdint>
#include <cstdio>
#include <ctime>

int main() {
    timespec start{};
    ::clock_gettime(CLOCK_MONOTONIC, &start);
    // About 15 ms on a processor of this machine that is not held back.
    volatile std::uint64_t sum = 0;
    for (std::uint64_t i = 0; i < 40'000'000; ++i) sum = sum + i;
    timespec end{};
    ::clock_gettime(CLOCK_MONOTONIC, &end);
    const long long micros = (end.tv_sec - start.tv_sec) * 1'000'000LL + (end.tv_nsec - start.tv_nsec) / 1'000;
    std::printf("%lld\n", micros);
    return 0;
}
