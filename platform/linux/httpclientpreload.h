#pragma once

#include <string>

// Starts, on a thread of its own, loading what makeSystemHttpClient()'s
// client needs (libcurl and its global set-up) and then the GET of
// `firstUrl`, and returns at once. Called first thing at start, the load and
// the exchange run on another core while the window is being set up; the
// first get() of `firstUrl` by a system client then takes that exchange's
// answer, waiting for it if need be, with every limit of the exchange kept.
void preloadSystemHttpClient(const std::string &firstUrl);
