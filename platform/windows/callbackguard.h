#pragma once

#include <windows.h>

#include <new>

// Every function of the program that the system calls (window and subclass
// procedures, thread routines, COM methods) runs its body through one of
// these. An exception must not leave such a function: it would unwind into
// the frames of user32, comctl32, kernel32 or COM that called it, which the
// 32-bit build's unwinder cannot cross, and the program would be ended on
// the spot. Here it ends at the function's edge, in a defined way.

// What `body()` returns; when it throws, what `fallback()` returns instead:
// for a window procedure the default handling of the message, for a thread
// routine an exit code. The fallback must not throw.
template<typename Body, typename Fallback>
auto callbackGuard(Body &&body, Fallback &&fallback) noexcept -> decltype(body())
{
    try {
        return body();
    } catch (...) {
        return fallback();
    }
}

// A COM method's body: what it returns, or the failure that its caller can
// tell from any other, E_OUTOFMEMORY when memory ran out and E_FAIL for
// whatever else escaped it.
template<typename Body>
HRESULT comMethodGuard(Body &&body) noexcept
{
    try {
        return body();
    } catch (const std::bad_alloc &) {
        return E_OUTOFMEMORY;
    } catch (...) {
        return E_FAIL;
    }
}
