#include "measures.h"

#include "statistics.h"

#include <cmath>
#include <cstdio>

const QByteArray ServiceAnswer =
    R"({"ip":"203.0.113.7","hostname":"host-203-0-113-7.example.net","city":"Hà Nội",)"
    R"("region":"Hà Nội","country":"VN","loc":"21.0245,105.8412","org":"AS64500 Example",)"
    R"("timezone":"Asia/Ho_Chi_Minh"})";
const QString ServiceAnswerAddress = QStringLiteral("203.0.113.7");

QString ms(double value)
{
    return QString::number(value, 'f', std::abs(value) < 10 ? 2 : 1) + QStringLiteral(" ms");
}

QString mib(double kb)
{
    return QString::number(kb / 1024, 'f', 1) + QStringLiteral(" MiB");
}

QString signedMemory(double kb)
{
    const QString sign = kb > 0 ? QStringLiteral("+") : QString();
    if (std::abs(kb) < 1024)
        return sign + QString::number(kb, 'f', 0) + QStringLiteral(" KiB");
    return sign + QString::number(kb / 1024, 'f', 2) + QStringLiteral(" MiB");
}

QString signedMs(double value)
{
    return (value > 0 ? QStringLiteral("+") : QString()) + ms(value);
}

QString ratio(double ours, double anchor)
{
    return anchor > 0 ? QString::number(ours / anchor, 'f', 2) : QStringLiteral("-");
}

QString verdict(bool holds)
{
    return holds ? QStringLiteral("holds") : QStringLiteral("**does not hold**");
}

void progress(const QString &text)
{
    std::fprintf(stderr, "%s\n", qPrintable(text));
    std::fflush(stderr);
}

double medianOf(const QList<ProbeOutcome> &outcomes, const Quantity &quantity)
{
    QList<double> values;
    for (const ProbeOutcome &outcome : outcomes)
        values.append(quantity(outcome));
    return median(values);
}

Quantity sinceSpawn(const char *stamp)
{
    return [stamp](const ProbeOutcome &o) { return o.sinceSpawnMs(stamp); };
}

Quantity between(const char *from, const char *to)
{
    return [from, to](const ProbeOutcome &o) { return o.betweenMs(from, to); };
}

Quantity value(const char *name)
{
    return [name](const ProbeOutcome &o) { return o.value(name); };
}
