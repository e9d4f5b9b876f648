// The coroutine library names in namespace std, whichever header the standard library has:
// libc++ of the browser toolchain ships only <experimental/coroutine>, where the same types live
// in std::experimental.
#pragma once

#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
