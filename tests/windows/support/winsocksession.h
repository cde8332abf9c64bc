#pragma once

// Winsock started for as long as the object lives. WSAStartup and
// WSACleanup count, so each user may hold its own.
class WinsockSession
{
public:
    WinsockSession();
    ~WinsockSession();
    WinsockSession(const WinsockSession &) = delete;
    WinsockSession &operator=(const WinsockSession &) = delete;

    bool isStarted() const { return m_started; }

private:
    bool m_started;
};
