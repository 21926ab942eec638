// Preloaded into a game (LD_PRELOAD) by bench/frame_cost.py: counts the frames it presents.
// Every glXSwapBuffers, eglSwapBuffers or SDL_GL_SwapWindow that reaches the driver is one
// presented frame; its CLOCK_MONOTONIC time goes into a shared file ($BENCH_SWAP_FILE) that the
// benchmark reads while the game runs, so a game killed at the end still leaves its figures.
// File layout: uint64 count, then uint64 nanoseconds of the first kSlots swaps.
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <stdint.h>
#include <stdlib.h>
#include <sys/mman.h>
#include <time.h>
#include <unistd.h>

enum { kSlots = 1 << 17 };

static volatile uint64_t* shared;
// SDL's swap calls the driver's through a pointer of its own, but a build that links it
// directly would be counted twice without this.
static __thread int inside;

__attribute__((constructor)) static void openShared(void) {
    const char* path = getenv("BENCH_SWAP_FILE");
    if (!path || !*path) return;
    int fd = open(path, O_RDWR | O_CREAT, 0644);
    if (fd < 0) return;
    const size_t size = (size_t)(kSlots + 1) * sizeof(uint64_t);
    if (ftruncate(fd, (off_t)size) != 0) {
        close(fd);
        return;
    }
    void* p = mmap(NULL, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    close(fd);
    if (p != MAP_FAILED) shared = (volatile uint64_t*)p;
    // Programs the game starts (a shell, a browser helper) are not the game.
    unsetenv("LD_PRELOAD");
}

static void count(void) {
    if (!shared) return;
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    const uint64_t n = shared[0];
    if (n < kSlots) shared[1 + n] = (uint64_t)ts.tv_sec * 1000000000u + (uint64_t)ts.tv_nsec;
    __atomic_store_n(&shared[0], n + 1, __ATOMIC_RELEASE);
}

#define FORWARD(ret, name, params, args)                          \
    ret name params {                                             \
        static ret(*real) params;                                 \
        if (!real) *(void**)&real = dlsym(RTLD_NEXT, #name);      \
        const int outer = !inside;                                \
        inside = 1;                                               \
        ret r = real ? real args : (ret)0;                        \
        if (outer) {                                              \
            count();                                              \
            inside = 0;                                           \
        }                                                         \
        return r;                                                 \
    }

#define FORWARD_VOID(name, params, args)                          \
    void name params {                                            \
        static void(*real) params;                                \
        if (!real) *(void**)&real = dlsym(RTLD_NEXT, #name);      \
        const int outer = !inside;                                \
        inside = 1;                                               \
        if (real) real args;                                      \
        if (outer) {                                              \
            count();                                              \
            inside = 0;                                           \
        }                                                         \
    }

FORWARD_VOID(glXSwapBuffers, (void* display, unsigned long drawable), (display, drawable))
FORWARD(unsigned int, eglSwapBuffers, (void* display, void* surface), (display, surface))
FORWARD_VOID(SDL_GL_SwapWindow, (void* window), (window))
