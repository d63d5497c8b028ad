#pragma once

#include "ui/common/firstuse.h"
#include "ui_tform4.h"

#include <QStringList>
#include <QWidget>

// Holds the seven page templates, one per text control named after the
// template; never shown. Its controls are made, with their texts, when first
// read (or shown): start-up makes no widgets that nobody sees.
class TForm4 : public QWidget
{
    Q_OBJECT
public:
    explicit TForm4(QWidget *parent = nullptr);

    // The lines of the template control called name; empty for an unknown name.
    QStringList templateLines(const QString &name) const;

    void setVisible(bool visible) override { ui.setVisible<QWidget>(this, visible); }

private:
    void makeControls(Ui::TForm4 &form);

    FirstUse<Ui::TForm4> ui{this, &TForm4::makeControls};
};
