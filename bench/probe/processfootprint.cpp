#include "processfootprint.h"

#include <QByteArray>
#include <QFile>
#include <QSet>

namespace {

long fieldKb(const QByteArray &rollup, const QByteArray &name)
{
    const qsizetype at = rollup.indexOf('\n' + name + ':');
    if (at < 0)
        return 0;
    const qsizetype end = rollup.indexOf('\n', at + 1);
    const QByteArray line =
        rollup.mid(at + name.size() + 2, end < 0 ? -1 : end - at - name.size() - 2);
    return line.trimmed().split(' ').value(0).toLong();
}

} // namespace

ProcessFootprint ProcessFootprint::ofThisProcess()
{
    ProcessFootprint footprint;

    QFile rollup(QStringLiteral("/proc/self/smaps_rollup"));
    if (rollup.open(QIODevice::ReadOnly)) {
        // The first line is the address range; every field follows a line feed.
        const QByteArray text = '\n' + rollup.readAll();
        footprint.rssKb = fieldKb(text, "Rss");
        footprint.pssKb = fieldKb(text, "Pss");
        footprint.privateDirtyKb = fieldKb(text, "Private_Dirty");
    }

    QFile maps(QStringLiteral("/proc/self/maps"));
    if (maps.open(QIODevice::ReadOnly)) {
        QSet<QByteArray> libraries;
        for (const QByteArray &line : maps.readAll().split('\n')) {
            const qsizetype path = line.indexOf('/');
            if (path >= 0 && line.indexOf(".so", path) >= 0)
                libraries.insert(line.mid(path));
        }
        footprint.sharedLibraries = int(libraries.size());
    }
    return footprint;
}

QMap<QByteArray, MappingFootprint> MappingFootprint::ofThisProcess()
{
    QMap<QByteArray, MappingFootprint> mappings;
    QFile smaps(QStringLiteral("/proc/self/smaps"));
    if (!smaps.open(QIODevice::ReadOnly))
        return mappings;
    // A mapping's head line is "start-end perms offset dev inode [name]";
    // its fields follow as "Name: value kB".
    MappingFootprint *current = nullptr;
    for (const QByteArray &line : smaps.readAll().split('\n')) {
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() >= 5 && fields.at(0).contains('-') && !fields.at(0).endsWith(':')) {
            QByteArray name = fields.size() >= 6 ? fields.at(5) : QByteArray("[anon]");
            if (name.startsWith('/'))
                name = name.mid(name.lastIndexOf('/') + 1);
            current = &mappings[name];
        } else if (current && fields.size() >= 2) {
            if (fields.at(0) == "Pss:")
                current->pssKb += fields.at(1).toLong();
            else if (fields.at(0) == "Private_Dirty:")
                current->privateDirtyKb += fields.at(1).toLong();
        }
    }
    return mappings;
}
