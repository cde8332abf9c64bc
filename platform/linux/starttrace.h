#pragma once

// Named moments on the way from main() to the first frame, which the
// start-up benchmark timestamps. The program itself sets no listener, so a
// mark costs it one load of a pointer.
namespace StartTrace {

using Listener = void (*)(const char *moment);

// Set once, before main() starts any thread; marks may come from any thread.
void listen(Listener listener);

void mark(const char *moment);

} // namespace StartTrace
