#pragma once

#include "loopbackserver.h"
#include "recordedrequest.h"
#include "scriptedreply.h"

#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringView>

#include <utility>
#include <vector>

// The tests' LoopbackServer as Qt code takes it: its URL as a QString, its
// requests in a QList, and its ScriptedReply as a column of a Qt Test table.
class LoopbackHttpServer
{
public:
    using Family = LoopbackServer::Family;

    explicit LoopbackHttpServer(ScriptedReply reply, Family family = Family::IPv4, quint16 port = 0)
        : m_server(std::move(reply), family, port)
    {
    }
    // Each connection the next reply, the last over and over
    // (LoopbackServer).
    explicit LoopbackHttpServer(const QList<ScriptedReply> &replies, quint16 port = 0)
        : m_server(std::vector<ScriptedReply>(replies.begin(), replies.end()), Family::IPv4, port)
    {
    }

    bool isListening() const { return m_server.port() != 0; }
    quint16 port() const { return m_server.port(); }

    // "http://127.0.0.1:<port>" (or "http://[::1]:<port>") followed by path.
    QString url(QStringView path = u"/json") const
    {
        return QString::fromStdString(m_server.url(path.toString().toStdString()));
    }

    // The request heads received so far, in order of arrival.
    QList<RecordedRequest> requests() const
    {
        const std::vector<RecordedRequest> received = m_server.requests();
        return {received.begin(), received.end()};
    }

private:
    LoopbackServer m_server;
};

Q_DECLARE_METATYPE(ScriptedReply)
