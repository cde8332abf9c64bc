#pragma once

#include "coretext.h"

#include <QString>
#include <QStringList>

#include <string>
#include <vector>

// The message panel's whole text after these lines were posted into an
// empty panel, as the window reads it back (and "Bank" copies it): each
// line followed by CR LF.
inline QString panelText(const QStringList &lines)
{
    QString text;
    for (const QString &line : lines)
        text += line + QStringLiteral("\r\n");
    return text;
}

inline QString panelText(const std::vector<std::u16string> &lines)
{
    return panelText(toQStringList(lines));
}
