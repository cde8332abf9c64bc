#include "partaccessible.h"

#include "callbackguard.h"
#include "comapartment.h"
#include "systemlibrary.h"
#include "widetext.h"

#include <commctrl.h>
#include <new>
#include <oleacc.h>

#include <string_view>

// The interfaces' ids are the headers' (__uuidof), not IID_IAccessible and
// the like: MinGW's oleacc import library has IID_IAccessible as a jump into
// the DLL's export of that name, which the linker may take for the GUID.

namespace {

// What the parts need of oleacc and oleaut32, loaded with a screen reader's
// first question rather than with the program: a window nobody reads aloud
// never loads them, nor COM.
struct AccessibilityLibrary
{
    using CreateStdAccessibleObjectFunction = HRESULT(WINAPI *)(HWND, LONG, REFIID, void **);
    using LresultFromObjectFunction = LRESULT(WINAPI *)(REFIID, WPARAM, IUnknown *);
    using SysAllocStringLenFunction = BSTR(WINAPI *)(const OLECHAR *, UINT);

    CreateStdAccessibleObjectFunction createStdAccessibleObject =
        systemFunction<CreateStdAccessibleObjectFunction>(L"oleacc.dll",
                                                          "CreateStdAccessibleObject");
    LresultFromObjectFunction lresultFromObject =
        systemFunction<LresultFromObjectFunction>(L"oleacc.dll", "LresultFromObject");
    SysAllocStringLenFunction sysAllocStringLen =
        systemFunction<SysAllocStringLenFunction>(L"oleaut32.dll", "SysAllocStringLen");

    bool complete() const
    {
        return createStdAccessibleObject && lresultFromObject && sysAllocStringLen;
    }

    static const AccessibilityLibrary &get()
    {
        static const AccessibilityLibrary library;
        return library;
    }
};

bool isSelf(const VARIANT &child)
{
    return child.vt == VT_I4 && child.lVal == CHILDID_SELF;
}

// A text as a screen reader is handed one: nothing at all for an empty one.
HRESULT giveText(std::u16string_view text, BSTR *out)
{
    if (!out)
        return E_INVALIDARG;
    *out = nullptr;
    if (text.empty())
        return S_FALSE;
    *out = AccessibilityLibrary::get().sysAllocStringLen(
        reinterpret_cast<const OLECHAR *>(text.data()), static_cast<UINT>(text.size()));
    return *out ? S_OK : E_OUTOFMEMORY;
}

// The system's accessible object for one of the form's parts, with the name,
// description and role that the form gives the part in its place. COM calls
// its methods, so each runs its body through comMethodGuard: no exception
// goes back through COM's frames (callbackguard.h).
class PartAccessible final : public IAccessible, public IOleWindow
{
public:
    // Takes over the caller's reference to `standard`.
    PartAccessible(HWND control, Part part, IAccessible *standard)
        : m_control(control)
        , m_part(part)
        , m_standard(standard)
    {
    }
    PartAccessible(const PartAccessible &) = delete;
    PartAccessible &operator=(const PartAccessible &) = delete;

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void **object) override
    {
        return comMethodGuard([&]() -> HRESULT {
            if (!object)
                return E_POINTER;
            if (iid == __uuidof(IUnknown) || iid == __uuidof(IDispatch)
                || iid == __uuidof(IAccessible))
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
    ULONG STDMETHODCALLTYPE AddRef() noexcept override
    {
        return static_cast<ULONG>(InterlockedIncrement(&m_references));
    }
    ULONG STDMETHODCALLTYPE Release() noexcept override
    {
        const LONG left = InterlockedDecrement(&m_references);
        if (left == 0)
            delete this;
        return static_cast<ULONG>(left);
    }

    // IDispatch: a late-bound call reaches this object's own members
    // through the system object's description of the interface.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT *count) override
    {
        return comMethodGuard([&]() -> HRESULT { return m_standard->GetTypeInfoCount(count); });
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID locale, ITypeInfo **info) override
    {
        return comMethodGuard(
            [&]() -> HRESULT { return m_standard->GetTypeInfo(index, locale, info); });
    }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID iid, LPOLESTR *names, UINT count, LCID locale,
                                            DISPID *ids) override
    {
        return comMethodGuard(
            [&]() -> HRESULT { return m_standard->GetIDsOfNames(iid, names, count, locale, ids); });
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID locale, WORD flags,
                                     DISPPARAMS *parameters, VARIANT *result, EXCEPINFO *exception,
                                     UINT *badArgument) override
    {
        return comMethodGuard([&]() -> HRESULT {
            ITypeInfo *info = nullptr;
            HRESULT status = m_standard->GetTypeInfo(0, locale, &info);
            if (FAILED(status) || !info)
                return FAILED(status) ? status : E_NOTIMPL;
            status = info->Invoke(static_cast<IAccessible *>(this), id, flags, parameters, result,
                                  exception, badArgument);
            info->Release();
            return status;
        });
    }

    // IAccessible: what the form says of the part.
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR *name) override
    {
        return comMethodGuard([&]() -> HRESULT {
            if (!isSelf(child) || !IsWindow(m_control))
                return m_standard->get_accName(child, name);
            const PartSpeech &speech = FormDesign::speech(m_part);
            if (!speech.name.empty())
                return giveText(speech.name, name);
            // Buttons and labels are spoken by their text as it reads now (the
            // clock line by the time it shows), whoever draws it.
            const PartKind kind = FormDesign::design(m_part).kind;
            if (kind == PartKind::Button || kind == PartKind::Label)
                return giveText(windowText(m_control), name);
            return m_standard->get_accName(child, name);
        });
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR *description) override
    {
        return comMethodGuard([&]() -> HRESULT {
            const std::u16string_view text = FormDesign::speech(m_part).description;
            if (!isSelf(child) || !IsWindow(m_control) || text.empty())
                return m_standard->get_accDescription(child, description);
            return giveText(text, description);
        });
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT *role) override
    {
        return comMethodGuard([&]() -> HRESULT {
            // An owner-drawn button is still a push button to whoever uses it.
            if (!isSelf(child) || !IsWindow(m_control)
                || FormDesign::design(m_part).kind != PartKind::Button)
                return m_standard->get_accRole(child, role);
            if (!role)
                return E_INVALIDARG;
            *role = VARIANT{};
            role->vt = VT_I4;
            role->lVal = ROLE_SYSTEM_PUSHBUTTON;
            return S_OK;
        });
    }

    // IAccessible: the rest as the system's object has it.
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch **parent) override
    {
        return comMethodGuard([&]() -> HRESULT { return m_standard->get_accParent(parent); });
    }
    HRESULT STDMETHODCALLTYPE get_accChildCount(LONG *count) override
    {
        return comMethodGuard([&]() -> HRESULT { return m_standard->get_accChildCount(count); });
    }
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch **object) override
    {
        return comMethodGuard([&]() -> HRESULT { return m_standard->get_accChild(child, object); });
    }
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR *value) override
    {
        return comMethodGuard([&]() -> HRESULT { return m_standard->get_accValue(child, value); });
    }
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT *state) override
    {
        return comMethodGuard([&]() -> HRESULT { return m_standard->get_accState(child, state); });
    }
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR *help) override
    {
        return comMethodGuard([&]() -> HRESULT { return m_standard->get_accHelp(child, help); });
    }
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR *file, VARIANT child, LONG *topic) override
    {
        return comMethodGuard(
            [&]() -> HRESULT { return m_standard->get_accHelpTopic(file, child, topic); });
    }
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR *shortcut) override
    {
        return comMethodGuard(
            [&]() -> HRESULT { return m_standard->get_accKeyboardShortcut(child, shortcut); });
    }
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT *focus) override
    {
        return comMethodGuard([&]() -> HRESULT { return m_standard->get_accFocus(focus); });
    }
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT *selection) override
    {
        return comMethodGuard([&]() -> HRESULT { return m_standard->get_accSelection(selection); });
    }
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR *action) override
    {
        return comMethodGuard(
            [&]() -> HRESULT { return m_standard->get_accDefaultAction(child, action); });
    }
    HRESULT STDMETHODCALLTYPE accSelect(LONG how, VARIANT child) override
    {
        return comMethodGuard([&]() -> HRESULT { return m_standard->accSelect(how, child); });
    }
    HRESULT STDMETHODCALLTYPE accLocation(LONG *left, LONG *top, LONG *width, LONG *height,
                                          VARIANT child) override
    {
        return comMethodGuard(
            [&]() -> HRESULT { return m_standard->accLocation(left, top, width, height, child); });
    }
    HRESULT STDMETHODCALLTYPE accNavigate(LONG direction, VARIANT start, VARIANT *end) override
    {
        return comMethodGuard(
            [&]() -> HRESULT { return m_standard->accNavigate(direction, start, end); });
    }
    HRESULT STDMETHODCALLTYPE accHitTest(LONG x, LONG y, VARIANT *child) override
    {
        return comMethodGuard([&]() -> HRESULT { return m_standard->accHitTest(x, y, child); });
    }
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override
    {
        return comMethodGuard([&]() -> HRESULT { return m_standard->accDoDefaultAction(child); });
    }
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override
    {
        return comMethodGuard([&]() -> HRESULT { return m_standard->put_accName(child, name); });
    }
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override
    {
        return comMethodGuard([&]() -> HRESULT { return m_standard->put_accValue(child, value); });
    }

    // IOleWindow: the control, for WindowFromAccessibleObject.
    HRESULT STDMETHODCALLTYPE GetWindow(HWND *window) override
    {
        return comMethodGuard([&]() -> HRESULT {
            if (!window)
                return E_INVALIDARG;
            *window = m_control;
            return S_OK;
        });
    }
    HRESULT STDMETHODCALLTYPE ContextSensitiveHelp(BOOL) noexcept override { return E_NOTIMPL; }

private:
    ~PartAccessible() { m_standard->Release(); }

    // A screen reader may keep the object after the window is gone: it
    // holds no more than the handle, and the parts' speech is the core's
    // for the program's life.
    const HWND m_control;
    const Part m_part;
    IAccessible *const m_standard;
    LONG m_references = 1;
};

// The answer to WM_GETOBJECT for the part's client object; 0, for the
// control to answer as it would, when the object cannot be made.
LRESULT answerFor(HWND control, Part part, WPARAM flags)
{
    const AccessibilityLibrary &library = AccessibilityLibrary::get();
    // The objects are COM objects, which live in an apartment.
    if (!library.complete() || !keepWindowThreadInComApartment())
        return 0;
    IAccessible *standard = nullptr;
    if (FAILED(library.createStdAccessibleObject(control, OBJID_CLIENT, __uuidof(IAccessible),
                                                 reinterpret_cast<void **>(&standard)))
        || !standard)
        return 0;
    auto *object = new (std::nothrow) PartAccessible(control, part, standard);
    if (!object) {
        standard->Release();
        return 0;
    }
    // LresultFromObject keeps its own reference until the asker takes the
    // object (or the system gives up on it).
    const LRESULT answer =
        library.lresultFromObject(__uuidof(IAccessible), flags, static_cast<IAccessible *>(object));
    object->Release();
    return answer > 0 ? answer : 0;
}

LRESULT CALLBACK answerScreenReaders(HWND control, UINT message, WPARAM wParam, LPARAM lParam,
                                     UINT_PTR id, DWORD_PTR part)
{
    return callbackGuard(
        [&]() -> LRESULT {
            switch (message) {
            case WM_GETOBJECT:
                // The object's id is 32 bits, which a 64-bit lParam may carry
                // sign-extended or not.
                if (static_cast<DWORD>(lParam) == static_cast<DWORD>(OBJID_CLIENT)) {
                    if (const LRESULT answer = answerFor(control, static_cast<Part>(part), wParam))
                        return answer;
                }
                break;
            case WM_NCDESTROY: RemoveWindowSubclass(control, &answerScreenReaders, id); break;
            default: break;
            }
            return DefSubclassProc(control, message, wParam, lParam);
        },
        [&] { return DefSubclassProc(control, message, wParam, lParam); });
}

} // namespace

void describeToScreenReaders(HWND control, Part part)
{
    SetWindowSubclass(control, &answerScreenReaders, 0, static_cast<DWORD_PTR>(part));
}
