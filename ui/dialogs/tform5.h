#pragma once

#include "ui/common/firstuse.h"
#include "ui_tform5.h"

#include <QStringList>
#include <QWidget>

// Holds the feedback message template in RichEdit2; never shown. The About
// dialog writes its lines to "feedback.eml". Its control is made when first
// read (or shown): start-up makes no widgets that nobody sees.
class TForm5 : public QWidget
{
    Q_OBJECT
public:
    explicit TForm5(QWidget *parent = nullptr);

    // The template's lines, as the text control holds them.
    QStringList messageLines() const;

    void setVisible(bool visible) override { ui.setVisible<QWidget>(this, visible); }

private:
    void makeControls(Ui::TForm5 &form) { form.setupUi(this); }

    FirstUse<Ui::TForm5> ui{this, &TForm5::makeControls};
};
