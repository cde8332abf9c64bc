#include "partaccessible.h"

#include "callbackguard.h"
#include "comapartment.h"
#include "delegatingaccessible.h"
#include "systemlibrary.h"
#include "widetext.h"

#include <commctrl.h>
#include <new>
#include <oleacc.h>

#include <string_view>

// The interfaces' ids are the headers' (__uuidof), as in
// delegatingaccessible.cpp.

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
// description and role that the form gives the part in its place.
class PartAccessible final : public DelegatingAccessible
{
public:
    // Takes over the caller's reference to `standard`.
    PartAccessible(HWND control, Part part, IAccessible *standard)
        : DelegatingAccessible(control, standard)
        , m_part(part)
    {
    }

    HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR *name) override
    {
        return comMethodGuard([&]() -> HRESULT {
            if (!isSelf(child) || !IsWindow(control()))
                return wrapped().get_accName(child, name);
            const PartSpeech &speech = FormDesign::speech(m_part);
            if (!speech.name.empty())
                return giveText(speech.name, name);
            // Buttons and labels are spoken by their text as it reads now (the
            // clock line by the time it shows), whoever draws it.
            const PartKind kind = FormDesign::design(m_part).kind;
            if (kind == PartKind::Button || kind == PartKind::Label)
                return giveText(windowText(control()), name);
            return wrapped().get_accName(child, name);
        });
    }
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR *description) override
    {
        return comMethodGuard([&]() -> HRESULT {
            const std::u16string_view text = FormDesign::speech(m_part).description;
            if (!isSelf(child) || !IsWindow(control()) || text.empty())
                return wrapped().get_accDescription(child, description);
            return giveText(text, description);
        });
    }
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT *role) override
    {
        return comMethodGuard([&]() -> HRESULT {
            // An owner-drawn button is still a push button to whoever uses it.
            if (!isSelf(child) || !IsWindow(control())
                || FormDesign::design(m_part).kind != PartKind::Button)
                return wrapped().get_accRole(child, role);
            if (!role)
                return E_INVALIDARG;
            *role = VARIANT{};
            role->vt = VT_I4;
            role->lVal = ROLE_SYSTEM_PUSHBUTTON;
            return S_OK;
        });
    }

private:
    ~PartAccessible() override = default;

    // The parts' speech is the core's for the program's life.
    const Part m_part;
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
