/* The cursor the X server shows, read through XFIXES: every 50 ms for the seconds given, a line
 * "<milliseconds since the start> <hash of the cursor's image>". */
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

#include <stdio.h>
#include <stdlib.h>
#include <time.h>

static long elapsed(const struct timespec* start) {
  struct timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return (now.tv_sec - start->tv_sec) * 1000 + (now.tv_nsec - start->tv_nsec) / 1000000;
}

int main(int argc, char** argv) {
  const long seconds = argc > 1 ? atol(argv[1]) : 0;
  Display* display = XOpenDisplay(NULL);
  int eventbase = 0, errorbase = 0;
  if (display == NULL || !XFixesQueryExtension(display, &eventbase, &errorbase)) return 1;
  struct timespec start;
  clock_gettime(CLOCK_MONOTONIC, &start);
  const struct timespec pause = {0, 50 * 1000000L};
  do {
    XFixesCursorImage* image = XFixesGetCursorImage(display);
    if (image == NULL) return 1;
    unsigned long long hash = 1469598103934665603ULL;
    for (int i = 0; i < image->width * image->height; ++i) hash = (hash ^ image->pixels[i]) * 1099511628211ULL;
    printf("%ld %llx\n", elapsed(&start), hash);
    fflush(stdout);
    XFree(image);
    nanosleep(&pause, NULL);
  } while (elapsed(&start) < seconds * 1000);
  XCloseDisplay(display);
  return 0;
}
