#pragma once

#include <QByteArray>
#include <QString>

// What one HTTP exchange brought back. When no answer arrived (no connection,
// a broken or overlong one, a passed time limit) the other fields are empty.
struct HttpAnswer
{
    bool arrived = false;
    long status = 0;
    QByteArray contentType;
    QByteArray body;
};

// One plain-HTTP GET, run to its end on the calling thread. The request looks
// like the one the address service has always received from this program;
// the exchange is bounded in time and in body size so that a slow or hostile
// peer cannot hold the window back or fill memory.
HttpAnswer exchangeHttpGet(const QString &url);
