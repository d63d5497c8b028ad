#include "tusefullinksdlg1.h"

TUsefulLinksDlg1::TUsefulLinksDlg1(QWidget *parent) : QDialog(parent) {}
