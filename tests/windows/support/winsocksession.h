#pragma once

#include "loopbacksocket.h"

// Winsock started for as long as the object lives. WSAStartup and
// WSACleanup count, so each user may hold its own.
using WinsockSession = LoopbackSocket::Library;
