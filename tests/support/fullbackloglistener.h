#pragma once

#include <QString>
#include <QStringView>

#include <vector>

// A listener on 127.0.0.1 that never accepts and whose backlog is full:
// Linux drops a connection request that finds the accept queue full
// (SYN cookies do not help, they are for a full SYN queue), and the
// client's SYN retransmissions are dropped too, so connecting hangs until
// the client's own limit passes. It is the one way to make connecting
// itself slow on loopback.
class FullBacklogListener
{
public:
    FullBacklogListener();
    ~FullBacklogListener();

    FullBacklogListener(const FullBacklogListener &) = delete;
    FullBacklogListener &operator=(const FullBacklogListener &) = delete;

    // 0 when no listener could be set up or its backlog not filled.
    quint16 port() const { return m_full ? m_port : 0; }

    // "http://127.0.0.1:<port>" followed by path.
    QString url(QStringView path = u"/json") const;

private:
    bool fill();

    int m_listener = -1;
    quint16 m_port = 0;
    std::vector<int> m_fillers;
    bool m_full = false;
};
