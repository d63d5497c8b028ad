#pragma once

#include <QColor>
#include <QDialog>
#include <QFont>

class QComboBox;
class QFontDialog;

// The editor's font dialog: face, style and size as the desktop's font dialog
// offers them, and the colour of the text below them, in one window.
//
// Child object names: fontChooser (the embedded font dialog), colourComboBox.
class FontColourDialog : public QDialog
{
    Q_OBJECT

public:
    FontColourDialog(const QFont &font, const QColor &colour, QWidget *parent = nullptr);

    QFont selectedFont() const;
    QColor selectedColour() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QFontDialog *m_fonts = nullptr;
    QComboBox *m_colours = nullptr;
};
