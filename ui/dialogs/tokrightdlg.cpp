#include "tokrightdlg.h"

TOKRightDlg::TOKRightDlg(QWidget *parent) : QDialog(parent) {}
