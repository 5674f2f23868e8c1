// A reference for bench/run.sh: the least a program can do that wakes every 100 ms, a
// timerfd read in a loop and nothing else, so that the cost of the tick alone on this machine
// stands beside the program's.

#include <sys/timerfd.h>
#include <unistd.h>

#include <cstdint>

int main() {
  const int timer = timerfd_create(CLOCK_MONOTONIC, 0);
  if (timer < 0) {
    return 1;
  }
  itimerspec every_100_ms{};
  every_100_ms.it_interval.tv_nsec = 100'000'000;
  every_100_ms.it_value.tv_nsec = 100'000'000;
  timerfd_settime(timer, 0, &every_100_ms, nullptr);
  for (;;) {
    std::uint64_t expirations = 0;
    if (read(timer, &expirations, sizeof expirations) < 0) {
      return 1;
    }
  }
}
