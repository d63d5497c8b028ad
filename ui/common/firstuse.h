#pragma once

#include <functional>

// The controls of a window that the program makes at start but seldom shows,
// made the first time they are needed instead of with the window, so that
// start-up makes no widgets nobody sees.
//
// The window keeps its controls in one member of this type and reaches them
// only through it (ui->Edit1, ui.get()), which makes them on the first use:
// every entry point, public or not, finds them made, and none has to remember
// to make them. Controls is the window's form (Ui::TForm4), or a struct that
// adds to it what is made with the controls. The window's make function sets
// them up; it runs once, with the controls already counted as made, so that
// what it calls may use them too.
//
// The window's setVisible() goes through setVisible() here, so that it is
// never shown without its controls. Making them from a form sets the window's
// caption and size too: an entry point that sets either before it reaches the
// controls calls get() first.
template <class Controls>
class FirstUse
{
public:
    template <class Window>
    FirstUse(Window *window, void (Window::*make)(Controls &))
        : m_make([window, make](Controls &controls) { (window->*make)(controls); })
    { }
    FirstUse(const FirstUse &) = delete;
    FirstUse &operator=(const FirstUse &) = delete;

    Controls &get() const
    {
        if (!m_made) {
            m_made = true;
            m_make(m_controls);
        }
        return m_controls;
    }
    Controls *operator->() const { return &get(); }

    // Only for what must not make them: a setter that keeps its value until
    // they exist, what making them would do anyway, the window's destructor.
    bool isMade() const { return m_made; }

    // The window's setVisible(), which makes them before the window first
    // shows:
    //     void setVisible(bool visible) override { ui.setVisible<QDialog>(this, visible); }
    template <class Base>
    void setVisible(Base *window, bool visible) const
    {
        if (visible)
            get();
        window->Base::setVisible(visible);
    }

private:
    mutable Controls m_controls{};
    std::function<void(Controls &)> m_make;
    mutable bool m_made = false;
};

// What the make function makes beside the controls and keeps in a member of
// its own (a window's document, say): reaching it makes the controls first,
// as reaching them does. The make function sets it by assignment.
template <class T, class Controls>
class MadeWith
{
public:
    explicit MadeWith(const FirstUse<Controls> &controls) : m_controls(controls) { }
    MadeWith(const MadeWith &) = delete;
    MadeWith &operator=(const MadeWith &) = delete;

    MadeWith &operator=(T *made)
    {
        m_made = made;
        return *this;
    }
    T *get() const
    {
        m_controls.get();
        return m_made;
    }
    T *operator->() const { return get(); }
    operator T *() const { return get(); }

private:
    const FirstUse<Controls> &m_controls;
    T *m_made = nullptr;
};
