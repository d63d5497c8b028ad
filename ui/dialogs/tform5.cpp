#include "tform5.h"

TForm5::TForm5(QWidget *parent) : QWidget(parent) {}
