#pragma once
// The one place that includes the coroutine support library. Standard libraries that predate
// C++20 coroutines (libc++ 14 on the browser toolchain) ship them as <experimental/coroutine>;
// everything else includes this header and names the types through platform::coro.

#if __has_include(<coroutine>) && defined(__cpp_impl_coroutine)
#include <coroutine>
namespace platform::coro {
using std::coroutine_handle;
using std::suspend_always;
using std::suspend_never;
}  // namespace platform::coro
#elif __has_include(<experimental/coroutine>)
#include <experimental/coroutine>
namespace platform::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace platform::coro
#else
#error "no coroutine support library found"
#endif
