// Holdout: defend the house.
#include "app/shell.h"

#if defined(__SANITIZE_ADDRESS__)
#define HOLDOUT_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define HOLDOUT_ASAN 1
#endif
#endif

#ifdef HOLDOUT_ASAN
// Sanitizer builds only: libraries stay mapped once loaded. When SDL_Quit lets go of OpenGL,
// the GL driver (Mesa's swrast_dri.so, loaded by libGL) is unloaded with everything it still
// points to from its globals; the leak check at exit then no longer sees those pointers and
// reports the blocks as leaked from "<unknown module>", which no suppression can name. Kept
// mapped, they are reachable again and the check stays quiet about memory that is not ours.
extern "C" int dlclose(void*) {
  return 0;
}
#endif

int main(int argc, char** argv) {
  return app::run(argc, argv);
}
