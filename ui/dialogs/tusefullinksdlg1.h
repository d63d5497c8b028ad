#pragma once

#include <QDialog>

class TUsefulLinksDlg1 : public QDialog
{
    Q_OBJECT
public:
    explicit TUsefulLinksDlg1(QWidget *parent = nullptr);
};
