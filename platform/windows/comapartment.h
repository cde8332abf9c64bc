#pragma once

// The calling thread as a single-threaded COM apartment for the guard's
// life, as a thread with windows is to be: the window's parts answer screen
// readers with COM objects, and the shell that opens the links may hand
// them to COM as well. A thread already in an apartment stays as it is.
// COM is loaded with the first guard, not with the program.
class ComApartment final
{
public:
    ComApartment();
    ~ComApartment();
    ComApartment(const ComApartment &) = delete;
    ComApartment &operator=(const ComApartment &) = delete;

    // Whether the thread is in an apartment (this guard's or one it was
    // already in).
    bool entered() const { return m_entered; }

private:
    bool m_entered = false;
    // Whether this guard has a CoInitializeEx to balance.
    bool m_balance = false;
};

// The window's thread in an apartment from the first call to the program's
// end: called where COM is first needed (a screen reader's first question,
// the first link opened), so that a window nobody asks that of never loads
// COM at all. Only ever called on the window's thread. Whether the thread is
// in an apartment.
bool keepWindowThreadInComApartment();
