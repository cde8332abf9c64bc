#pragma once

#include <QHostAddress>
#include <QString>
#include <QTcpServer>

// A loopback URL on which nothing listens: a port the system just handed
// out and took back, so a lookup against it is refused at once.
inline QString refusedServiceUrl()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const quint16 port = probe.serverPort();
    probe.close();
    return QStringLiteral("http://127.0.0.1:%1/json").arg(port);
}
