#pragma once

#include <QString>
#include <QTest>

// Compares two texts in a Qt Test function, showing long ones by their
// length and start rather than whole. Like QCOMPARE, it returns from this
// function only: a caller that goes on checks QTest::currentTestFailed().
inline void compareText(const QString &actual, const QString &expected)
{
    if (actual.size() <= 200 && expected.size() <= 200) {
        QCOMPARE(actual, expected);
        return;
    }
    QCOMPARE(actual.size(), expected.size());
    QCOMPARE(actual.left(40), expected.left(40));
    QVERIFY(actual == expected);
}
