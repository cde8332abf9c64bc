#include "delegatingaccessible.h"

// The interfaces' ids are the headers' (__uuidof), not IID_IAccessible and
// the like: MinGW's oleacc import library has IID_IAccessible as a jump into
// the DLL's export of that name, which the linker may take for the GUID.

DelegatingAccessible::~DelegatingAccessible()
{
    m_wrapped->Release();
}

HRESULT STDMETHODCALLTYPE DelegatingAccessible::QueryInterface(REFIID iid, void **object)
{
    return comMethodGuard([&]() -> HRESULT {
        if (!object)
            return E_POINTER;
        if (iid == __uuidof(IUnknown) || iid == __uuidof(IDispatch) || iid == __uuidof(IAccessible))
            *object = static_cast<IAccessible *>(this);
        else if (iid == __uuidof(IOleWindow))
            *object = static_cast<IOleWindow *>(this);
        else {
            *object = nullptr;
            return E_NOINTERFACE;
        }
        AddRef();
        return S_OK;
    });
}

ULONG STDMETHODCALLTYPE DelegatingAccessible::AddRef() noexcept
{
    return static_cast<ULONG>(InterlockedIncrement(&m_references));
}

ULONG STDMETHODCALLTYPE DelegatingAccessible::Release() noexcept
{
    const LONG left = InterlockedDecrement(&m_references);
    if (left == 0)
        delete this;
    return static_cast<ULONG>(left);
}

HRESULT STDMETHODCALLTYPE DelegatingAccessible::GetTypeInfoCount(UINT *count)
{
    return comMethodGuard([&]() -> HRESULT { return m_wrapped->GetTypeInfoCount(count); });
}

HRESULT STDMETHODCALLTYPE DelegatingAccessible::GetTypeInfo(UINT index, LCID locale,
                                                            ITypeInfo **info)
{
    return comMethodGuard([&]() -> HRESULT { return m_wrapped->GetTypeInfo(index, locale, info); });
}

HRESULT STDMETHODCALLTYPE DelegatingAccessible::GetIDsOfNames(REFIID iid, LPOLESTR *names,
                                                              UINT count, LCID locale, DISPID *ids)
{
    return comMethodGuard(
        [&]() -> HRESULT { return m_wrapped->GetIDsOfNames(iid, names, count, locale, ids); });
}

HRESULT STDMETHODCALLTYPE DelegatingAccessible::Invoke(DISPID id, REFIID, LCID locale, WORD flags,
                                                       DISPPARAMS *parameters, VARIANT *result,
                                                       EXCEPINFO *exception, UINT *badArgument)
{
    return comMethodGuard([&]() -> HRESULT {
        ITypeInfo *info = nullptr;
        HRESULT status = m_wrapped->GetTypeInfo(0, locale, &info);
        if (FAILED(status) || !info)
            return FAILED(status) ? status : E_NOTIMPL;
        status = info->Invoke(static_cast<IAccessible *>(this), id, flags, parameters, result,
                              exception, badArgument);
        info->Release();
        return status;
    });
}

HRESULT STDMETHODCALLTYPE DelegatingAccessible::get_accParent(IDispatch **parent)
{
    return comMethodGuard([&]() -> HRESULT { return m_wrapped->get_accParent(parent); });
}

HRESULT STDMETHODCALLTYPE DelegatingAccessible::get_accChildCount(LONG *count)
{
    return comMethodGuard([&]() -> HRESULT { return m_wrapped->get_accChildCount(count); });
}

HRESULT STDMETHODCALLTYPE DelegatingAccessible::get_accChild(VARIANT child, IDispatch **object)
{
    return comMethodGuard([&]() -> HRESULT { return m_wrapped->get_accChild(child, object); });
}

HRESULT STDMETHODCALLTYPE DelegatingAccessible::get_accName(VARIANT child, BSTR *name)
{
    return comMethodGuard([&]() -> HRESULT { return m_wrapped->get_accName(child, name); });
}

HRESULT STDMETHODCALLTYPE DelegatingAccessible::get_accValue(VARIANT child, BSTR *value)
{
    return comMethodGuard([&]() -> HRESULT { return m_wrapped->get_accValue(child, value); });
}

HRESULT STDMETHODCALLTYPE DelegatingAccessible::get_accDescription(VARIANT child, BSTR *description)
{
    return comMethodGuard(
        [&]() -> HRESULT { return m_wrapped->get_accDescription(child, description); });
}

HRESULT STDMETHODCALLTYPE DelegatingAccessible::get_accRole(VARIANT child, VARIANT *role)
{
    return comMethodGuard([&]() -> HRESULT { return m_wrapped->get_accRole(child, role); });
}

HRESULT STDMETHODCALLTYPE DelegatingAccessible::get_accState(VARIANT child, VARIANT *state)
{
    return comMethodGuard([&]() -> HRESULT { return m_wrapped->get_accState(child, state); });
}

HRESULT STDMETHODCALLTYPE DelegatingAccessible::get_accHelp(VARIANT child, BSTR *help)
{
    return comMethodGuard([&]() -> HRESULT { return m_wrapped->get_accHelp(child, help); });
}

HRESULT STDMETHODCALLTYPE DelegatingAccessible::get_accHelpTopic(BSTR *file, VARIANT child,
                                                                 LONG *topic)
{
    return comMethodGuard(
        [&]() -> HRESULT { return m_wrapped->get_accHelpTopic(file, child, topic); });
}

HRESULT STDMETHODCALLTYPE DelegatingAccessible::get_accKeyboardShortcut(VARIANT child,
                                                                        BSTR *shortcut)
{
    return comMethodGuard(
        [&]() -> HRESULT { return m_wrapped->get_accKeyboardShortcut(child, shortcut); });
}

HRESULT STDMETHODCALLTYPE DelegatingAccessible::get_accFocus(VARIANT *focus)
{
    return comMethodGuard([&]() -> HRESULT { return m_wrapped->get_accFocus(focus); });
}

HRESULT STDMETHODCALLTYPE DelegatingAccessible::get_accSelection(VARIANT *selection)
{
    return comMethodGuard([&]() -> HRESULT { return m_wrapped->get_accSelection(selection); });
}

HRESULT STDMETHODCALLTYPE DelegatingAccessible::get_accDefaultAction(VARIANT child, BSTR *action)
{
    return comMethodGuard(
        [&]() -> HRESULT { return m_wrapped->get_accDefaultAction(child, action); });
}

HRESULT STDMETHODCALLTYPE DelegatingAccessible::accSelect(LONG how, VARIANT child)
{
    return comMethodGuard([&]() -> HRESULT { return m_wrapped->accSelect(how, child); });
}

HRESULT STDMETHODCALLTYPE DelegatingAccessible::accLocation(LONG *left, LONG *top, LONG *width,
                                                            LONG *height, VARIANT child)
{
    return comMethodGuard(
        [&]() -> HRESULT { return m_wrapped->accLocation(left, top, width, height, child); });
}

HRESULT STDMETHODCALLTYPE DelegatingAccessible::accNavigate(LONG direction, VARIANT start,
                                                            VARIANT *end)
{
    return comMethodGuard(
        [&]() -> HRESULT { return m_wrapped->accNavigate(direction, start, end); });
}

HRESULT STDMETHODCALLTYPE DelegatingAccessible::accHitTest(LONG x, LONG y, VARIANT *child)
{
    return comMethodGuard([&]() -> HRESULT { return m_wrapped->accHitTest(x, y, child); });
}

HRESULT STDMETHODCALLTYPE DelegatingAccessible::accDoDefaultAction(VARIANT child)
{
    return comMethodGuard([&]() -> HRESULT { return m_wrapped->accDoDefaultAction(child); });
}

HRESULT STDMETHODCALLTYPE DelegatingAccessible::put_accName(VARIANT child, BSTR name)
{
    return comMethodGuard([&]() -> HRESULT { return m_wrapped->put_accName(child, name); });
}

HRESULT STDMETHODCALLTYPE DelegatingAccessible::put_accValue(VARIANT child, BSTR value)
{
    return comMethodGuard([&]() -> HRESULT { return m_wrapped->put_accValue(child, value); });
}

HRESULT STDMETHODCALLTYPE DelegatingAccessible::GetWindow(HWND *window)
{
    return comMethodGuard([&]() -> HRESULT {
        if (!window)
            return E_INVALIDARG;
        *window = m_control;
        return S_OK;
    });
}
