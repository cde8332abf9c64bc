// The window's layout as the core works it out for both windows: every
// part's place at 96, 120 and 144 DPI, from the shared table, and in a
// client area that is not the design's.
#include "formlayout.h"
#include "layoutcases.h"

#include <QRect>
#include <QTest>

#include <algorithm>

namespace {

// Rebuilds the core's Rect as a QRect, field by field, so that QCOMPARE can compare it with a
// table's value and print both sides when they differ.
QRect toQRect(const Rect &rect)
{
    return {rect.x, rect.y, rect.width, rect.height};
}

} // namespace

// Data-driven tests come in pairs: the slot ending in _data fills a table, and Qt Test then runs
// its partner once for every row. The column names given to addColumn must match the QFETCH names
// and types in the partner.
class TestFormLayout : public QObject
{
    Q_OBJECT

private slots:
    void partsSitWhereDesigned_data();
    void partsSitWhereDesigned();
    void clientAreaScales_data();
    void clientAreaScales();
    void partsDockToTheClientAreaGiven_data();
    void partsDockToTheClientAreaGiven();
    void designSizesScaleAsMulDivRounds_data();
    void designSizesScaleAsMulDivRounds();
    void everyPartIsInTheTableAtEachDpi();
    void partsAreNamedAndTabbedAsDesigned();
    void windowIsCentredInTheArea_data();
    void windowIsCentredInTheArea();
    void everyFontIsInTheTable();
    void labelsTakeTheFaceTheySitOn();
    void onlyTheLinkAndTheButtonsAnswerThePointer();
};

void TestFormLayout::partsSitWhereDesigned_data()
{
    QTest::addColumn<int>("dpi");
    // The part travels through the table as an int and is cast back to Part before it indexes the
    // geometry.
    QTest::addColumn<int>("part");
    QTest::addColumn<QRect>("rect");
    for (const LayoutCase &row : LayoutCases)
        QTest::newRow(std::string(row.name).c_str())
            << row.dpi << int(row.part) << toQRect(row.rect);
}

void TestFormLayout::partsSitWhereDesigned()
{
    QFETCH(int, dpi);
    QFETCH(int, part);
    QFETCH(QRect, rect);
    QCOMPARE(toQRect(layOutForm(dpi)[Part(part)]), rect);
}

void TestFormLayout::clientAreaScales_data()
{
    QTest::addColumn<int>("dpi");
    QTest::addColumn<QSize>("client");
    for (const ClientCase &row : ClientCases)
        QTest::newRow(qPrintable(QStringLiteral("%1 DPI").arg(row.dpi)))
            << row.dpi << QSize(row.client.width, row.client.height);
}

void TestFormLayout::clientAreaScales()
{
    QFETCH(int, dpi);
    QFETCH(QSize, client);
    // With no client area passed, layOutForm works from the design's own size scaled to the DPI,
    // which is the size checked here.
    const Size size = layOutForm(dpi).client;
    QCOMPARE(QSize(size.width, size.height), client);
}

void TestFormLayout::partsDockToTheClientAreaGiven_data()
{
    QTest::addColumn<QSize>("client");
    QTest::addColumn<int>("part");
    QTest::addColumn<QRect>("rect");

    // A window whose client area came out a pixel larger each way than the
    // design's at 96 DPI: the strips reach its right edge, and what is
    // docked to the bottom sits on its bottom edge, not a pixel above it.
    const QSize larger(324, 356);
    // The right margin has to survive the extra pixel: 3 + 318 = 321, which leaves 3 of the 324
    // pixels, the same as on the left.
    QTest::newRow("title") << larger << int(Part::Label1) << QRect(3, 5, 318, 25);
    // Docked to the bottom: 337 + 16 = 353, 3 pixels above the client area's lower edge at 356.
    QTest::newRow("clock line") << larger << int(Part::LabelTime) << QRect(3, 337, 318, 16);
    QTest::newRow("message panel") << larger << int(Part::Memo1) << QRect(1, 127, 322, 206);
    QTest::newRow("button row") << larger << int(Part::Panel1) << QRect(2, 88, 320, 38);
    // This place is relative to the button row and not to the window: 241 + 75 = 316 leaves 4 of
    // the row's 320 pixels, and 4 + 30 = 34 leaves 4 of its 38.
    QTest::newRow("Clean Text") << larger << int(Part::btnClear) << QRect(241, 4, 75, 30);
    // A pixel smaller: nothing is clipped at the bottom.
    const QSize smaller(322, 354);
    // Two pixels less each way than in the larger window: the top moves from 337 to 335 and the
    // width from 318 to 316, so both margins stay at 3.
    QTest::newRow("clock line, smaller")
        << smaller << int(Part::LabelTime) << QRect(3, 335, 316, 16);
}

void TestFormLayout::partsDockToTheClientAreaGiven()
{
    QFETCH(QSize, client);
    QFETCH(int, part);
    QFETCH(QRect, rect);
    // The DPI stays at the design's, so a difference in the result can come from the client area
    // alone.
    const FormGeometry geometry = layOutForm(FormDesign::Dpi, {client.width(), client.height()});
    QCOMPARE(QSize(geometry.client.width, geometry.client.height), client);
    QCOMPARE(toQRect(geometry[Part(part)]), rect);
}

void TestFormLayout::designSizesScaleAsMulDivRounds_data()
{
    QTest::addColumn<int>("design");
    QTest::addColumn<int>("dpi");
    QTest::addColumn<int>("scaled");

    QTest::newRow("96 DPI keeps the size") << 73 << 96 << 73;
    // 11 * 144 / 96 = 16.5 gives 17. Rounding halves to the even number would give 16, so this
    // row, like font 15 (22.5 to 23), tells the two rules apart; fonts 13 and 21 come out the same
    // under both.
    QTest::newRow("font 11 at 144 DPI, half rounded up") << 11 << 144 << 17;
    QTest::newRow("font 13 at 144 DPI") << 13 << 144 << 20;
    QTest::newRow("font 15 at 144 DPI") << 15 << 144 << 23;
    QTest::newRow("font 21 at 144 DPI") << 21 << 144 << 32;
    QTest::newRow("bevel 1 at 144 DPI") << 1 << 144 << 2;
    QTest::newRow("1 at 120 DPI, a quarter rounded down") << 1 << 120 << 1;
    QTest::newRow("73 at 120 DPI") << 73 << 120 << 91;
    // -1.5 has to become -2. Adding a half and rounding down would give -1, so the sign needs its
    // own handling.
    QTest::newRow("negative halves away from zero") << -1 << 144 << -2;
    QTest::newRow("192 DPI doubles") << 355 << 192 << 710;
}

void TestFormLayout::designSizesScaleAsMulDivRounds()
{
    QFETCH(int, design);
    QFETCH(int, dpi);
    QFETCH(int, scaled);
    QCOMPARE(scaleToDpi(design, dpi), scaled);
}

// Guards the shared table itself. partsSitWhereDesigned walks the rows that exist, so a part
// without a row would go unchecked there without any failure.
void TestFormLayout::everyPartIsInTheTableAtEachDpi()
{
    for (const ClientCase &client : ClientCases) {
        for (const PartDesign &design : FormDesign::parts()) {
            int rows = 0;
            // Each comparison adds 0 or 1, so rows counts the matches. Zero means a gap in the
            // table, and two or more mean a repeated row.
            for (const LayoutCase &row : LayoutCases)
                rows += row.dpi == client.dpi && row.part == design.part;
            QVERIFY2(rows == 1, qPrintable(QStringLiteral("%1 at %2 DPI")
                                               .arg(QLatin1String(design.name))
                                               .arg(client.dpi)));
        }
    }
}

void TestFormLayout::partsAreNamedAndTabbedAsDesigned()
{
    const QStringList expectedNames = {
        u"Label1"_qs,  u"LabelTime"_qs, u"Panel1"_qs, u"btnFlash"_qs, u"Button3"_qs, u"btnClear"_qs,
        u"btnBank"_qs, u"Memo1"_qs,     u"Panel2"_qs, u"Label2"_qs,   u"edtIP"_qs,   u"Button1"_qs,
    };
    QStringList names;
    for (std::size_t i = 0; i < PartCount; ++i) {
        const PartDesign &design = FormDesign::parts()[i];
        // A part's value must equal its position in parts(). Reordering the enum or the table
        // alone fails here, before the names are compared.
        QCOMPARE(std::size_t(design.part), i);
        names.append(QString::fromLatin1(design.name));
    }
    QCOMPARE(names, expectedNames);

    // Of the twelve parts seven take a tab stop; the labels and the two panels are absent from the
    // order.
    QStringList tabbed;
    for (const Part part : FormDesign::TabOrder)
        tabbed.append(QString::fromLatin1(FormDesign::design(part).name));
    // The parentheses around the list are needed: the preprocessor would otherwise take its commas
    // as separators between macro arguments.
    QCOMPARE(tabbed, (QStringList{u"btnFlash"_qs, u"Button3"_qs, u"btnClear"_qs, u"btnBank"_qs,
                                  u"Memo1"_qs, u"edtIP"_qs, u"Button1"_qs}));
}

void TestFormLayout::windowIsCentredInTheArea_data()
{
    QTest::addColumn<QRect>("area");
    QTest::addColumn<QSize>("window");
    QTest::addColumn<QPoint>("place");
    QTest::newRow("even room") << QRect(0, 0, 1280, 1024) << QSize(340, 394) << QPoint(470, 315);
    // 1280 - 341 = 939 halves to 469.5 and is cut to 469, which leaves 470 on the right; below,
    // 629 halves to 314, which leaves 315.
    QTest::newRow("odd room: the odd pixel right and below")
        << QRect(0, 0, 1280, 1024) << QSize(341, 395) << QPoint(469, 314);
    QTest::newRow("work area above a taskbar at the bottom")
        << QRect(0, 0, 1280, 984) << QSize(340, 394) << QPoint(470, 295);
    // The area's own origin is added after halving: 62 + (1218 - 340) / 2 = 501.
    QTest::newRow("work area right of a taskbar on the left")
        << QRect(62, 0, 1218, 1024) << QSize(340, 394) << QPoint(501, 315);
    // The origin may be negative: -1920 + (1920 - 340) / 2 = -1130.
    QTest::newRow("a secondary screen left of the primary")
        << QRect(-1920, 0, 1920, 1040) << QSize(340, 394) << QPoint(-1130, 323);
    // Negative room is cut towards zero: (300 - 341) / 2 = -20.5 becomes -20, so 20 pixels hang
    // over on the left and 21 on the right. A rounding down would give -21.
    QTest::newRow("a window larger than its area overhangs both sides")
        << QRect(0, 0, 300, 300) << QSize(341, 400) << QPoint(-20, -50);
    QTest::newRow("no size: the middle")
        << QRect(0, 0, 1281, 1025) << QSize(0, 0) << QPoint(640, 512);
}

void TestFormLayout::windowIsCentredInTheArea()
{
    QFETCH(QRect, area);
    QFETCH(QSize, window);
    QFETCH(QPoint, place);
    const Rect centred = centredIn({area.x(), area.y(), area.width(), area.height()},
                                   {window.width(), window.height()});
    QCOMPARE(QPoint(centred.x, centred.y), place);
    // Centring moves the window and must leave its size alone, even where it exceeds the area.
    QCOMPARE(QSize(centred.width, centred.height), window);
}

void TestFormLayout::everyFontIsInTheTable()
{
    // Each part names one of the form's fonts; each font is one the parts or
    // the window use, from the window's own size up.
    for (const PartDesign &design : FormDesign::parts())
        QVERIFY(static_cast<std::size_t>(design.font) < FormFontCount);
    for (std::size_t i = 0; i < FormFontCount; ++i) {
        const auto font = static_cast<FormFont>(i);
        // The window's font counts as used even if no part names it. Any other entry of the table
        // needs at least one part, so a font left behind after a design change fails here.
        const bool used = font == FormDesign::WindowFont
                          || std::any_of(FormDesign::parts().begin(), FormDesign::parts().end(),
                                         [&](const PartDesign &d) { return d.font == font; });
        QVERIFY2(used, QByteArray::number(static_cast<int>(i)).constData());
        QVERIFY(FormDesign::Fonts[i].height >= FormDesign::font(FormDesign::WindowFont).height);
    }
}

void TestFormLayout::labelsTakeTheFaceTheySitOn()
{
    // A label is drawn over what it sits on: its face is the window's or
    // its panel's, or it would show as a patch of another colour.
    for (const PartDesign &design : FormDesign::parts()) {
        if (design.kind != PartKind::Label)
            continue;
        // A part without a parent lies directly on the window, so the window's colour is what
        // shows around it.
        const Rgb under =
            design.parent ? FormDesign::design(*design.parent).colours.face : OnyxBlue::Window;
        QVERIFY2(design.colours.face == under, design.name.data());
    }
}

void TestFormLayout::onlyTheLinkAndTheButtonsAnswerThePointer()
{
    for (const PartDesign &design : FormDesign::parts()) {
        const bool link = design.part == Part::Label1;
        // Compared as two booleans, this works both ways: Label1 must have a hover text colour,
        // and every other part must have none.
        QCOMPARE(design.colours.hoverText.has_value(), link);
        // Buttons must hold exactly the shared hover colour; for the other kinds the optional has
        // to be empty, not merely set to their normal face.
        QCOMPARE(design.colours.hoverFace, design.kind == PartKind::Button
                                               ? std::optional<Rgb>(OnyxBlue::ButtonHover)
                                               : std::nullopt);
    }
    // The loop checks only that the link has a hover colour; which one it is gets checked here.
    QVERIFY(FormDesign::design(Part::Label1).colours.hoverText == OnyxBlue::TitleHover);
}

QTEST_GUILESS_MAIN(TestFormLayout)
#include "tst_formlayout.moc"
