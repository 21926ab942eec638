// Watches the X screen for bench/frame_cost.py: every INTERVAL ms for SECONDS it grabs the root
// window and keeps a small picture of it (the mean colour of each 16 x 16 block) with the
// CLOCK_MONOTONIC time the grab started. The grabs of the last SETTLED seconds are the settled
// screen: each block's colour range over them covers what moves on it (hops, snow). At the end
// it writes to OUT, as text, one line per grab: its nanoseconds, its distance to the settled
// screen (the fraction of blocks with a colour channel more than 24 outside that block's
// range) and whether it is one of the settled grabs.
// Usage: screen_watch INTERVAL_MS SECONDS SETTLED OUT
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <time.h>

enum { kBlock = 16 };

static uint64_t nowNs(void) {
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return (uint64_t)ts.tv_sec * 1000000000u + (uint64_t)ts.tv_nsec;
}

static int shift(unsigned long mask) {
    int s = 0;
    while (mask && !(mask & 1)) {
        mask >>= 1;
        ++s;
    }
    return s;
}

int main(int argc, char** argv) {
    if (argc != 5) {
        fprintf(stderr, "usage: screen_watch INTERVAL_MS SECONDS SETTLED OUT\n");
        return 2;
    }
    const double interval = atof(argv[1]) / 1000.0;
    const double seconds = atof(argv[2]);
    const double settledSeconds = atof(argv[3]);
    const char* outPath = argv[4];
    Display* dpy = XOpenDisplay(NULL);
    if (!dpy) {
        fprintf(stderr, "screen_watch: no display\n");
        return 1;
    }
    const int screen = DefaultScreen(dpy);
    Window root = RootWindow(dpy, screen);
    const int w = DisplayWidth(dpy, screen), h = DisplayHeight(dpy, screen);
    XShmSegmentInfo shm;
    XImage* img = XShmCreateImage(dpy, DefaultVisual(dpy, screen), (unsigned)DefaultDepth(dpy, screen), ZPixmap,
                                  NULL, &shm, (unsigned)w, (unsigned)h);
    if (!img) {
        fprintf(stderr, "screen_watch: no shared image\n");
        return 1;
    }
    shm.shmid = shmget(IPC_PRIVATE, (size_t)img->bytes_per_line * (size_t)img->height, IPC_CREAT | 0600);
    shm.shmaddr = img->data = shmat(shm.shmid, NULL, 0);
    shm.readOnly = False;
    XShmAttach(dpy, &shm);
    shmctl(shm.shmid, IPC_RMID, NULL);  // freed once both sides detach

    const int cols = (w + kBlock - 1) / kBlock, rows = (h + kBlock - 1) / kBlock;
    const size_t sigBytes = (size_t)cols * (size_t)rows * 3;
    const size_t maxShots = (size_t)(seconds / (interval > 0 ? interval : 0.001)) + 2;
    uint8_t* sigs = malloc(maxShots * sigBytes);
    uint64_t* times = malloc(maxShots * sizeof(uint64_t));
    uint32_t* sum = malloc((size_t)cols * (size_t)rows * 3 * sizeof(uint32_t));
    uint32_t* cnt = malloc((size_t)cols * (size_t)rows * sizeof(uint32_t));
    const int rs = shift(img->red_mask), gs = shift(img->green_mask), bs = shift(img->blue_mask);
    const uint64_t start = nowNs();
    const uint64_t end = start + (uint64_t)(seconds * 1e9);
    size_t shots = 0;
    for (uint64_t next = start; shots < maxShots; next += (uint64_t)(interval * 1e9)) {
        uint64_t t = nowNs();
        if (t >= end) break;
        if (t < next) {
            struct timespec d = {(time_t)((next - t) / 1000000000u), (long)((next - t) % 1000000000u)};
            nanosleep(&d, NULL);
            t = nowNs();
        }
        if (!XShmGetImage(dpy, root, img, 0, 0, AllPlanes)) continue;
        memset(sum, 0, (size_t)cols * (size_t)rows * 3 * sizeof(uint32_t));
        memset(cnt, 0, (size_t)cols * (size_t)rows * sizeof(uint32_t));
        for (int y = 0; y < h; ++y) {
            const uint32_t* row = (const uint32_t*)(img->data + (size_t)y * (size_t)img->bytes_per_line);
            const size_t base = (size_t)(y / kBlock) * (size_t)cols;
            for (int x = 0; x < w; ++x) {
                const uint32_t p = row[x];
                const size_t c = base + (size_t)(x / kBlock);
                sum[c * 3] += (p & img->red_mask) >> rs;
                sum[c * 3 + 1] += (p & img->green_mask) >> gs;
                sum[c * 3 + 2] += (p & img->blue_mask) >> bs;
                ++cnt[c];
            }
        }
        uint8_t* sig = sigs + shots * sigBytes;
        for (size_t c = 0; c < (size_t)cols * (size_t)rows; ++c)
            for (int k = 0; k < 3; ++k) sig[c * 3 + (size_t)k] = (uint8_t)(sum[c * 3 + (size_t)k] / cnt[c]);
        times[shots++] = t;
    }
    FILE* out = fopen(outPath, "w");
    if (!out) {
        fprintf(stderr, "screen_watch: cannot write %s\n", outPath);
        return 1;
    }
    const size_t cells = (size_t)cols * (size_t)rows;
    size_t firstSettled = shots;
    while (firstSettled > 0 && times[firstSettled - 1] + (uint64_t)(settledSeconds * 1e9) >= times[shots - 1])
        --firstSettled;
    uint8_t* lo = malloc(sigBytes);
    uint8_t* hi = malloc(sigBytes);
    memset(lo, 255, sigBytes);
    memset(hi, 0, sigBytes);
    for (size_t j = firstSettled; j < shots; ++j) {
        const uint8_t* b = sigs + j * sigBytes;
        for (size_t k = 0; k < sigBytes; ++k) {
            if (b[k] < lo[k]) lo[k] = b[k];
            if (b[k] > hi[k]) hi[k] = b[k];
        }
    }
    for (size_t i = 0; i < shots; ++i) {
        const uint8_t* a = sigs + i * sigBytes;
        size_t bad = 0;
        for (size_t c = 0; c < cells; ++c) {
            for (size_t k = c * 3; k < c * 3 + 3; ++k) {
                if (a[k] + 24 < lo[k] || a[k] > hi[k] + 24) {
                    ++bad;
                    break;
                }
            }
        }
        fprintf(out, "%llu %.5f %d\n", (unsigned long long)times[i], (double)bad / (double)cells, i >= firstSettled);
    }
    fclose(out);
    XShmDetach(dpy, &shm);
    shmdt(shm.shmaddr);
    XCloseDisplay(dpy);
    return 0;
}
