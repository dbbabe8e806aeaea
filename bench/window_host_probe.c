/* Loaded into the game by bench/window_host.py (LD_PRELOAD): writes one line per present,
   whichever way the window presents, with the time on the monotonic clock in milliseconds, to
   the file named by VERDALIS_PROBE_LOG. It sees the executable's calls into SDL, so it counts
   the presents of any build alike. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

static int logFd = -1;

static double nowMs(void) {
  struct timespec t;
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec * 1000.0 + t.tv_nsec / 1e6;
}

__attribute__((constructor)) static void probeStart(void) {
  const char* path = getenv("VERDALIS_PROBE_LOG");
  if (path && *path) logFd = open(path, O_WRONLY | O_CREAT | O_TRUNC | O_APPEND, 0644);
}

static void note(const char* what) {
  if (logFd < 0) return;
  char line[96];
  int n = snprintf(line, sizeof line, "%s %.3f\n", what, nowMs());
  if (n > 0) (void)!write(logFd, line, (size_t)n);
}

#define FORWARD(ret, name, params, args)                  \
  ret name params {                                       \
    static ret(*real) params;                             \
    if (!real) *(void**)(&real) = dlsym(RTLD_NEXT, #name); \
    note("present");                                      \
    return real args;                                     \
  }

typedef struct SDL_Renderer SDL_Renderer;
typedef struct SDL_Window SDL_Window;
typedef struct SDL_Rect SDL_Rect;

FORWARD(void, SDL_RenderPresent, (SDL_Renderer * r), (r))
FORWARD(int, SDL_UpdateWindowSurface, (SDL_Window * w), (w))
FORWARD(int, SDL_UpdateWindowSurfaceRects, (SDL_Window * w, const SDL_Rect* rects, int n),
        (w, rects, n))
