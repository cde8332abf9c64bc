#pragma once

#include <QList>
#include <QString>

// A Markdown table, printed with its columns padded to line up in a
// terminal as well.
class ResultTable
{
public:
    explicit ResultTable(QStringList header);

    void addRow(QStringList cells);
    QString toMarkdown() const;

private:
    QStringList m_header;
    QList<QStringList> m_rows;
};
