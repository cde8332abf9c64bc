#pragma once

#include "coretext.h"
#include "messagecases.h"

#include <QString>
#include <QTest>

#include <string>

// The shared table of how the message panel takes a line, as the rows of a
// Qt Test table with the columns panel, line and expected.
inline void addMessageCaseRows()
{
    QTest::addColumn<QString>("panel");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("expected");
    for (const MessageCase &row : MessageCases)
        QTest::newRow(std::string(row.name).c_str())
            << toQString(row.panel) << toQString(row.line) << toQString(row.expected);
}
