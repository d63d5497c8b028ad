#pragma once

#include <QString>

class TForm1;
class TForm2;
class TForm3;
class TForm4;
class TForm5;
class TOKRightDlg;
class TUsefulLinksDlg1;

// The program's seven windows, created once, in this order, and wired
// together; none is shown yet. They live until this object is destroyed.
// The program's start and the end-to-end test both start the program this way.
class ProgramWindows
{
public:
    // startFolder: the folder the program starts in (by default the
    // process's current directory): the directory dialog's first folder and
    // the first current folder.
    explicit ProgramWindows(const QString &startFolder = QString());
    ~ProgramWindows();
    ProgramWindows(const ProgramWindows &) = delete;
    ProgramWindows &operator=(const ProgramWindows &) = delete;

    TForm1 *Form1;
    TForm2 *Form2;           // owned by Form1
    TOKRightDlg *OKRightDlg; // owned by Form1
    TForm4 *Form4;
    TForm3 *Form3; // owned by Form1
    TForm5 *Form5;
    TUsefulLinksDlg1 *UsefulLinksDlg1; // owned by Form1
};
