#pragma once

#include <QFrame>

class QToolButton;

// An up arrow above a down arrow. Pressing an arrow emits its signal once;
// holding it emits again after 400 ms and then every 100 ms while the pointer
// stays on the pressed arrow. The arrows never take the keyboard focus, so the
// control that had it keeps it.
class SpinButton : public QFrame
{
    Q_OBJECT
public:
    explicit SpinButton(QWidget *parent = nullptr);

    QToolButton *upButton() const { return m_up; }
    QToolButton *downButton() const { return m_down; }

    static constexpr int RepeatDelayMs = 400;
    static constexpr int RepeatIntervalMs = 100;

signals:
    void upClicked();
    void downClicked();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QToolButton *m_up;
    QToolButton *m_down;
};
