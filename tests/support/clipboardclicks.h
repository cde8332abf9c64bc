#pragma once

#include "coretext.h"
#include "formbutton.h"
#include "messagepanel.h"
#include "notices.h"
#include "paneltext.h"
#include "shopprofile.h"
#include "tform1.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QStringList>
#include <QTest>

// What each click of the window leaves on the clipboard: one table, which
// tst_clipboardactions reads back through Qt and tst_x11window through
// another program on a real X server.
//
// Before the clicks the panel and the address box hold the row's texts and
// the clipboard holds ClipboardBefore, so that a click that must not write
// is seen to leave it, and one that writes the empty text is seen to write.
namespace ClipboardClicks {

inline const QString ClipboardBefore = QStringLiteral("left by another program");

inline void addColumnsAndRows()
{
    QTest::addColumn<QString>("panel");
    QTest::addColumn<QString>("addressBox");
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<QString>("clipboard");

    const QString payment = panelText(PaymentDetails());
    const QString address = QStringLiteral("203.0.113.7");
    const QString host = toQString(ShopProfile::ClipboardHost);

    QTest::newRow("Flash writes nothing")
        << QString() << QString() << QStringList{"btnFlash"} << ClipboardBefore;
    QTest::newRow("Flash twice writes nothing")
        << QString() << QString() << QStringList{"btnFlash", "btnFlash"} << ClipboardBefore;
    QTest::newRow("Bank") << QString() << QString() << QStringList{"btnBank"} << payment;
    QTest::newRow("Bank twice gives the same text")
        << QString() << QString() << QStringList{"btnBank", "btnBank"} << payment;
    QTest::newRow("Flash after Bank keeps the payment details")
        << QString() << QString() << QStringList{"btnBank", "btnFlash"} << payment;
    QTest::newRow("Bank after typing copies the payment lines alone")
        << "typed at the PC" << QString() << QStringList{"btnBank"} << payment;
    QTest::newRow("Copy ip, looked-up text")
        << QString() << address << QStringList{"Button1"} << address;
    QTest::newRow("Copy ip, edited text")
        << QString() << " edited by hand " << QStringList{"Button1"} << " edited by hand ";
    QTest::newRow("Copy ip with Vietnamese typed over it")
        << QString() << u"Địa chỉ"_qs << QStringList{"Button1"} << u"Địa chỉ"_qs;
    QTest::newRow("Copy ip with an empty box copies the empty text")
        << QString() << QString() << QStringList{"Button1"} << QString();
    QTest::newRow("Copy ip with an empty box after Bank")
        << QString() << QString() << QStringList{"btnBank", "Button1"} << QString();
    QTest::newRow("clock line copies the host name")
        << QString() << address << QStringList{"LabelTime"} << host;
}

// Fills the panel and the address box, puts ClipboardBefore on the
// clipboard and clicks the parts in order. False when a part is missing.
[[nodiscard]] inline bool run(TForm1 &form, const QString &panel, const QString &addressBox,
                              const QStringList &clicks)
{
    form.Memo1->setPlainText(panel);
    form.edtIP->setText(addressBox);
    QGuiApplication::clipboard()->setText(ClipboardBefore);
    for (const QString &name : clicks) {
        auto *part = form.findChild<QWidget *>(name);
        if (!part)
            return false;
        QTest::mouseClick(part, Qt::LeftButton);
    }
    return true;
}

} // namespace ClipboardClicks
