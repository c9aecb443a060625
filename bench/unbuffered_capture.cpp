// Preloaded into a program whose sound goes to SDL's disk driver (LD_PRELOAD): the capture file
// named by SDL_DISKAUDIOFILE is opened unbuffered, so that each device buffer the driver plays is
// written at once, in one write, at the moment it plays, instead of in 4 KB bursts of its stdio
// buffer. A reader of the capture (a FIFO) then sees each buffer arrive when the device plays it.
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

using Open = FILE* (*)(const char*, const char*);

FILE* unbufferedIfCapture(FILE* file, const char* path) {
    const char* capture = std::getenv("SDL_DISKAUDIOFILE");
    if (file != nullptr && path != nullptr && capture != nullptr && std::strcmp(path, capture) == 0)
        std::setvbuf(file, nullptr, _IONBF, 0);
    return file;
}

Open next(const char* name) {
    return reinterpret_cast<Open>(dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" FILE* fopen(const char* path, const char* mode) {
    static const Open real = next("fopen");
    return unbufferedIfCapture(real(path, mode), path);
}

extern "C" FILE* fopen64(const char* path, const char* mode) {
    static const Open real = next("fopen64");
    return unbufferedIfCapture(real(path, mode), path);
}
