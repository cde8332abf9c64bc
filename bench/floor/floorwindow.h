#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;

// The shop window's thirteen parts with their texts, fonts, cursors and the
// window's flags and size, placed at their design positions, and a 100 ms
// timer that puts a new text on the clock line every tenth tick, which is
// what a clock showing seconds cannot avoid: no layout code, no handlers,
// no style sheet, no picture, no lookup.
class FloorWindow final : public QWidget
{
    Q_OBJECT

public:
    explicit FloorWindow(QWidget *parent = nullptr);

    QLabel *clockLine() const { return m_clockLine; }
    QLineEdit *addressBox() const { return m_addressBox; }

private:
    QLabel *m_clockLine = nullptr;
    QLineEdit *m_addressBox = nullptr;
    int m_ticks = 0;
};
