/*
 * Marks a window with a named property and registers the bring-forward message by name, so that
 * separate processes agree on both.
 */
#include "sessionform.h"

namespace {

// A window property, which another process can read as well.
constexpr const wchar_t *SessionFormProperty = L"shop-helper.form";

} // namespace

void SessionForm::mark(HWND form)
{
    // Any non-null value will do: isMarked reads null as no mark.
    SetPropW(form, SessionFormProperty, reinterpret_cast<HANDLE>(1));
}

void SessionForm::unmark(HWND form)
{
    RemovePropW(form, SessionFormProperty);
}

bool SessionForm::isMarked(HWND window)
{
    return GetPropW(window, SessionFormProperty) != nullptr;
}

UINT SessionForm::bringToFrontMessage()
{
    static const UINT message = RegisterWindowMessageW(L"shop-helper.bring-to-front");
    return message;
}
