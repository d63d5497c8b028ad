/*
 * Form1 is the hub: four other windows are constructed with it, and Form3 and OKRightDlg are
 * handed the address of its folders object.
 */
#include "programwindows.h"

#include "ui/dialogs/tform4.h"
#include "ui/dialogs/tform5.h"
#include "ui/dialogs/tokrightdlg.h"
#include "ui/dialogs/tusefullinksdlg1.h"
#include "ui/editor/tform3.h"
#include "ui/main/recentfolders.h"
#include "ui/main/tform1.h"
#include "ui/main/tform2.h"

using namespace korvel;

// Initialisation follows the header's declaration order, not this list's, so Form1 must stay
// declared first.
ProgramWindows::ProgramWindows(const QString &startFolder)
    : Form1(new TForm1)
    // Without a folder of its own, the directory dialog opens in the last
    // project folder.
    , Form2(new TForm2(Form1, startFolder.isEmpty() ? RecentFoldersMenu::lastFolder() : startFolder))
    , OKRightDlg(new TOKRightDlg(Form1))
    , Form4(new TForm4)
    , Form3(new TForm3(Form1))
    , Form5(new TForm5)
    , UsefulLinksDlg1(new TUsefulLinksDlg1(Form1))
{
    if (!startFolder.isEmpty())
        Form1->folders().setCurrentFolder(startFolder);
    Form1->setWindows(Form2, OKRightDlg, Form3, UsefulLinksDlg1);
    Form3->setPreviewHost(Form1);
    Form3->setFolders(&Form1->folders());
    OKRightDlg->setMessageHolder(Form5);
    OKRightDlg->setFolders(&Form1->folders());
}

ProgramWindows::~ProgramWindows()
{
    // Takes its four owned windows with it; Form5, the message holder given to OKRightDlg, is
    // deleted only afterwards.
    delete Form1;
    delete Form4;
    delete Form5;
}

// main ticks Form2's subfolder option before calling this.
void ProgramWindows::openDirectory(const QString &dir)
{
    Form2->openAndAccept(dir);
}
