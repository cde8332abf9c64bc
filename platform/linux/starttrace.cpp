/*
 * Keeps one process-wide listener; mark()'s acquire load pairs with listen()'s release store and
 * tests the same pointer it calls.
 */
#include "starttrace.h"

#include <atomic>

namespace {

std::atomic<StartTrace::Listener> listener{nullptr};

} // namespace

namespace StartTrace {

void listen(Listener newListener)
{
    listener.store(newListener, std::memory_order_release);
}

void mark(const char *moment)
{
    if (const Listener l = listener.load(std::memory_order_acquire))
        l(moment);
}

} // namespace StartTrace
