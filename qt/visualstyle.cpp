#include "visualstyle.h"

#include "formlayout.h"
#include "palette.h"
#include "programicon.h"

#include <QApplication>
#include <QColor>
#include <QFile>
#include <QIcon>
#include <QMessageBox>
#include <QStyleFactory>

#include <array>
#include <span>

namespace {

// A colour of the palette as a sheet names it: "@Name@" in the sheet's
// text stands for it.
struct NamedColour
{
    const char *name;
    Rgb rgb;
};

constexpr std::array onyxBlueColours = {
    NamedColour{"Window", OnyxBlue::Window},
    NamedColour{"Text", OnyxBlue::Text},
    NamedColour{"Panel", OnyxBlue::Panel},
    NamedColour{"PanelBorder", OnyxBlue::PanelBorder},
    NamedColour{"PanelLight", OnyxBlue::PanelLight},
    NamedColour{"PanelShadow", OnyxBlue::PanelShadow},
    NamedColour{"Title", OnyxBlue::Title},
    NamedColour{"TitleHover", OnyxBlue::TitleHover},
    NamedColour{"Box", OnyxBlue::Box},
    NamedColour{"BoxText", OnyxBlue::BoxText},
    NamedColour{"BoxBorder", OnyxBlue::BoxBorder},
    NamedColour{"Selection", OnyxBlue::Selection},
    NamedColour{"SelectionText", OnyxBlue::SelectionText},
    NamedColour{"Button", OnyxBlue::Button},
    NamedColour{"ButtonText", OnyxBlue::ButtonText},
    NamedColour{"ButtonBorder", OnyxBlue::ButtonBorder},
    NamedColour{"ButtonHover", OnyxBlue::ButtonHover},
    NamedColour{"ButtonPressed", OnyxBlue::ButtonPressed},
    NamedColour{"ButtonPressedBorder", OnyxBlue::ButtonPressedBorder},
    NamedColour{"ButtonPressedText", OnyxBlue::ButtonPressedText},
    NamedColour{"Focus", OnyxBlue::Focus},
};

struct Look
{
    const char *name;
    const char *sheet;
    std::span<const NamedColour> colours;
};

constexpr std::array looks = {
    Look{"Onyx Blue", ":/styles/onyx-blue.qss", onyxBlueColours},
};

QString colourName(Rgb rgb)
{
    return QColor(rgb.r, rgb.g, rgb.b).name();
}

// The rules of the parts whose colours are their own: each label's text
// (and its text under the pointer), each panel's face, each button's face
// under the pointer. A label's face is what it sits on, so it stays
// transparent; the rest of the buttons' and the boxes' rules are the
// sheet's, by kind, with their states. A button's rule names it, which
// outweighs the sheet's rule for a pressed button: it is kept off a
// pressed one.
QString partColourRules()
{
    QString rules;
    const auto rule = [&rules](const PartDesign &design, const char *state, const char *property,
                               Rgb colour) {
        const char *type = design.kind == PartKind::Label    ? "QLabel"
                           : design.kind == PartKind::Button ? "QPushButton"
                                                             : "QFrame";
        rules +=
            QStringLiteral("%1#%2%3 {\n    %4: %5;\n}\n\n")
                .arg(QLatin1String(type),
                     QLatin1String(design.name.data(), static_cast<qsizetype>(design.name.size())),
                     QLatin1String(state), QLatin1String(property), colourName(colour));
    };
    for (const PartDesign &design : FormDesign::parts()) {
        if (design.kind == PartKind::Label) {
            rule(design, "", "color", design.colours.text);
            if (design.colours.hoverText)
                rule(design, ":hover", "color", *design.colours.hoverText);
        } else if (design.kind == PartKind::Panel) {
            rule(design, "", "background-color", design.colours.face);
        } else if (design.kind == PartKind::Button && design.colours.hoverFace) {
            rule(design, ":hover:!pressed", "background-color", *design.colours.hoverFace);
        }
    }
    return rules.trimmed();
}

QString filledIn(QString sheet, const Look &look)
{
    sheet.replace(QStringLiteral("@PartColours@"), partColourRules());
    for (const NamedColour &colour : look.colours) {
        sheet.replace(QStringLiteral("@%1@").arg(QLatin1String(colour.name)),
                      colourName(colour.rgb));
    }
    return sheet;
}

const Look *findLook(const QString &name)
{
    for (const Look &look : looks) {
        if (name.compare(QLatin1String(look.name), Qt::CaseInsensitive) == 0)
            return &look;
    }
    return nullptr;
}

void showNotFound(const QString &name)
{
    QMessageBox box(QMessageBox::Critical, QGuiApplication::applicationDisplayName(),
                    QStringLiteral("Style '%1' not found").arg(name), QMessageBox::Close);
    // The look comes before the program's picture is set for the whole
    // application (runProgram), so the box takes the picture itself.
    box.setWindowIcon(programIcon());
    box.exec();
}

} // namespace

namespace VisualStyle {

QStringList available()
{
    QStringList names;
    for (const Look &look : looks)
        names.append(QLatin1String(look.name));
    return names;
}

bool trySetStyle(const QString &name)
{
    const Look *look = findLook(name);
    QFile sheet(look ? QString::fromLatin1(look->sheet) : QString());
    if (!look || !sheet.open(QIODevice::ReadOnly | QIODevice::Text)) {
        showNotFound(name);
        return false;
    }
    // Fusion draws the same on every platform, so the sheet's colours land
    // on the same shapes everywhere.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    qApp->setStyleSheet(filledIn(QString::fromUtf8(sheet.readAll()), *look));
    return true;
}

} // namespace VisualStyle
