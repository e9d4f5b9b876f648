// Whether this build can start threads. A browser page without shared memory cannot: the work
// that a desktop hands to a thread of its own runs at once, on the caller's thread, there.
#pragma once

namespace lw {

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool kThreadsAvailable = false;
#else
inline constexpr bool kThreadsAvailable = true;
#endif

}  // namespace lw
