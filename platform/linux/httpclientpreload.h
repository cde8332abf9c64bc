#pragma once

// Starts loading what makeSystemHttpClient()'s client needs (libcurl and
// its global set-up) on a thread of its own, and returns at once: called
// first thing at start, the load runs on another core while the window is
// being set up, and the lookup then finds it ready.
void preloadSystemHttpClient();
