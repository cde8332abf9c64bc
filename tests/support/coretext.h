#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

#include <string>
#include <string_view>
#include <vector>

// The core's UTF-16 texts as Qt's, for comparing and printing in tests.
inline QString toQString(std::u16string_view text)
{
    return QStringView(text).toString();
}

inline QStringList toQStringList(const std::vector<std::u16string> &lines)
{
    QStringList list;
    for (const std::u16string &line : lines)
        list.append(toQString(line));
    return list;
}
