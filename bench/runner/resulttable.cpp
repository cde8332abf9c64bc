#include "resulttable.h"

ResultTable::ResultTable(QStringList header)
    : m_header(std::move(header))
{
}

void ResultTable::addRow(QStringList cells)
{
    while (cells.size() < m_header.size())
        cells.append(QString());
    m_rows.append(std::move(cells));
}

QString ResultTable::toMarkdown() const
{
    QList<qsizetype> widths;
    for (const QString &cell : m_header)
        widths.append(cell.size());
    for (const QStringList &row : m_rows) {
        for (qsizetype i = 0; i < widths.size(); ++i)
            widths[i] = std::max(widths[i], row.at(i).size());
    }

    const auto line = [&widths](const QStringList &cells) {
        QString text = QStringLiteral("|");
        for (qsizetype i = 0; i < widths.size(); ++i)
            text += u' ' + cells.at(i).leftJustified(widths[i]) + QStringLiteral(" |");
        return text + u'\n';
    };
    QString text = line(m_header);
    QStringList rule;
    for (qsizetype width : widths)
        rule.append(QString(width, u'-'));
    text += line(rule);
    for (const QStringList &row : m_rows)
        text += line(row);
    return text;
}
