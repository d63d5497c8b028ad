#pragma once

#include "ui_tform4.h"

#include <QStringList>
#include <QWidget>

// Holds the seven page templates, one per text control named after the
// template; never shown.
class TForm4 : public QWidget
{
    Q_OBJECT
public:
    explicit TForm4(QWidget *parent = nullptr);

    // The lines of the template control called name; empty for an unknown name.
    QStringList templateLines(const QString &name) const;

private:
    void fillControls() const;

    Ui::TForm4 ui;
    mutable bool m_filled = false;
};
