#pragma once

#include <QWidget>

class QLabel;

// The shop window's thirteen parts with their texts, fonts, cursors and the
// window's flags and size, placed at their design positions, with a 100 ms
// timer that does nothing: no layout, no handlers, no style sheet, no
// lookup. With `repaintClockLine` the timer puts a new text on the clock
// line every tenth tick, which is what a clock showing seconds cannot
// avoid, and nothing more.
class FloorWindow final : public QWidget
{
    Q_OBJECT

public:
    explicit FloorWindow(bool repaintClockLine = false, QWidget *parent = nullptr);

    QLabel *clockLine() const { return m_clockLine; }

private:
    QLabel *m_clockLine = nullptr;
    int m_ticks = 0;
};
