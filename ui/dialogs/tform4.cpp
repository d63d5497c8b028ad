#include "tform4.h"

TForm4::TForm4(QWidget *parent) : QWidget(parent) {}
