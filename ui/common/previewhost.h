#pragma once

// What the editor window needs of the main window: when the editor closes
// (or is asked to and stays open), the preview pane shows the selected
// entry's file as it is on disk now, unless it holds typed text of its own.
class PreviewHost
{
public:
    virtual ~PreviewHost() = default;
    virtual void editorClosing() = 0;
};
