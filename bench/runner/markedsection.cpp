#include "markedsection.h"

#include <QFile>
#include <QSaveFile>

namespace MarkedSection {

QString replace(const QString &path, const QString &name, const QString &text)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("cannot read %1").arg(path);
    const QString content = QString::fromUtf8(file.readAll());
    file.close();

    const QString begin = QStringLiteral("<!-- bench-runner: %1 begin -->\n").arg(name);
    const QString end = QStringLiteral("<!-- bench-runner: %1 end -->").arg(name);
    const qsizetype from = content.indexOf(begin);
    const qsizetype to = content.indexOf(end);
    if (from < 0 || to < from || content.indexOf(begin, from + 1) >= 0)
        return QStringLiteral("%1 has no single pair of \"%2\" markers").arg(path, name);

    QString body = text;
    if (!body.endsWith(u'\n'))
        body += u'\n';
    const QString written = content.left(from + begin.size()) + body + content.mid(to);
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(written.toUtf8()) < 0 || !out.commit())
        return QStringLiteral("cannot write %1").arg(path);
    return {};
}

} // namespace MarkedSection
