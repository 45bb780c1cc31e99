#pragma once

// The standard coroutine header where the library has it (libstdc++, newer libc++), else the
// experimental one of clang 14's libc++ (the web build), with its names brought into std.
#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
// Clang 14 warns at every coroutine that the experimental traits go away in clang 15; they are the
// only ones this library has, so the warning stays off for the rest of the file that includes us.
#pragma clang diagnostic ignored "-Wdeprecated-experimental-coroutine"
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
