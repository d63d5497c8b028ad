#pragma once

// What the editor window needs of the main window when it closes: whether an
// entry is selected, and reading the file named by the preview's file label
// back into the preview pane (emptying the not-saved notice and clearing the
// modified flag). The reload throws KorvelError when the file cannot be read.
class PreviewHost
{
public:
    virtual ~PreviewHost() = default;
    virtual bool hasSelectedEntry() const = 0;
    virtual void reloadPreviewFromFileLabel() = 0;
};
