#pragma once

#include <QString>
#include <QStringList>

// The program's looks, each a style sheet carried inside the program and
// known by a display name.
namespace VisualStyle {

// The display names of the looks the program carries.
QStringList available();

// Applies the look named `name` (letter case does not matter) to the whole
// application. When no look has that name it shows the error box
// "Style 'NAME' not found", waits for it to be closed and returns false;
// the application keeps the system look.
bool trySetStyle(const QString &name);

} // namespace VisualStyle
