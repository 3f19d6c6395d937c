// Preloaded into the game (LD_PRELOAD) by scripts/xvfb-pacing: times every buffer swap from the
// outside, so a build without frame statistics of its own can be measured the same way as one with
// them. At exit it writes one line to $SWAP_TIMER_OUT: swaps, frames/s, interval p50/p95/p99/max in
// ms, frames over 1/60 s, and the whole process's CPU (every thread) as % of one core.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <time.h>

static double times[1 << 20];
static long count;
static double started;

static double now(void)
{
    struct timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return t.tv_sec + t.tv_nsec * 1e-9;
}

__attribute__((constructor)) static void begin(void)
{
    started = now();
}

void SDL_GL_SwapWindow(void* window)
{
    static void (*real)(void*);
    if (!real)
        real = (void (*)(void*))dlsym(RTLD_NEXT, "SDL_GL_SwapWindow");
    real(window);
    if (count < (long)(sizeof times / sizeof times[0]))
        times[count++] = now();
}

static int ascending(const void* a, const void* b)
{
    const double x = *(const double*)a, y = *(const double*)b;
    return x < y ? -1 : x > y;
}

__attribute__((destructor)) static void end(void)
{
    const char* path = getenv("SWAP_TIMER_OUT");
    if (!path || count < 3)
        return;
    // Intervals from the tenth swap on: start-up (loading, the first frames) is not pacing.
    long first = count > 20 ? 10 : 0;
    long n = count - first - 1;
    double* gaps = malloc(sizeof(double) * n);
    long over = 0;
    for (long i = 0; i < n; ++i) {
        gaps[i] = times[first + i + 1] - times[first + i];
        over += gaps[i] > 1.0 / 60.0 + 0.0005;
    }
    qsort(gaps, n, sizeof(double), ascending);
    const double span = times[count - 1] - times[first];
    struct rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    const double cpu =
        usage.ru_utime.tv_sec + usage.ru_utime.tv_usec * 1e-6 + usage.ru_stime.tv_sec + usage.ru_stime.tv_usec * 1e-6;
    FILE* out = fopen(path, "a");
    if (!out)
        return;
    fprintf(out, "swaps %ld fps %.1f p50 %.2f p95 %.2f p99 %.2f max %.2f over %ld cpu %.0f\n", count, n / span,
            gaps[n / 2] * 1e3, gaps[n * 95 / 100] * 1e3, gaps[n * 99 / 100] * 1e3, gaps[n - 1] * 1e3, over,
            100.0 * cpu / (now() - started));
    fclose(out);
}
