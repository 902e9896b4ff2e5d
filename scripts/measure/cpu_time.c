/* Prints the CPU time a process has used so far, in nanoseconds: every
   thread it has, including threads that have already ended (the per-task
   figures in /proc lose those, and /proc/PID/stat counts in 10 ms ticks).
     cpu_time PID */
#include <stdio.h>
#include <stdlib.h>
#include <time.h>

int main(int argc, char** argv) {
  if (argc != 2) {
    fprintf(stderr, "usage: cpu_time PID\n");
    return 2;
  }
  clockid_t clock;
  struct timespec ts;
  if (clock_getcpuclockid((pid_t)atoi(argv[1]), &clock) != 0 || clock_gettime(clock, &ts) != 0) {
    perror("cpu_time");
    return 1;
  }
  printf("%lld\n", (long long)ts.tv_sec * 1000000000LL + ts.tv_nsec);
  return 0;
}
