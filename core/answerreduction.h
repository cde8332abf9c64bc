#pragma once

#include <QByteArrayView>
#include <QString>

// Reduces an address service's answer to the one text the window shows:
// the value of the answer's "ip" member; the empty text for a status outside
// 200..299; the whole decoded body when it holds no readable "ip" member, so
// that whatever the service said is at least visible.
//
// Pure and total: any status, header value and bytes give a text, without
// throwing and with memory and stack bounded by the input's size.
QString reduceAnswer(long status, QByteArrayView contentType, QByteArrayView body);
