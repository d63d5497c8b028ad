#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class QWidget;

// Follows the program's current hint across all of its windows. An
// application-wide event filter notes the widget under the pointer as the
// pointer enters and leaves widgets; the hint is that widget's status tip, or
// failing that the nearest enclosing widget's (empty where none has one).
// While a menu is open, the highlighted action's status tip is the hint.
// A hint holding "|" contributes only the part after it.
class HintTracker : public QObject
{
    Q_OBJECT
public:
    // Installs the filter on the application; it is removed again when the
    // tracker is destroyed.
    explicit HintTracker(QObject *parent = nullptr);
    ~HintTracker() override;

    QString currentHint() const { return m_hint; }

    // The hint a widget contributes: its own status tip or its nearest
    // ancestor's within its window.
    static QString hintFor(const QWidget *widget);

signals:
    void hintChanged(const QString &hint);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setUnderPointer(QWidget *widget);
    void setHint(const QString &text);

    QPointer<QWidget> m_underPointer;
    QString m_hint;
};

// Gives every control in root (root included) that has a hint of its own that
// hint as its accessible description, where it has none: a screen reader then
// reads what the status bar shows to the eye.
void describeControlsByHints(QWidget *root);
