// What a screen reader hears of the window's parts, asked as one asks:
// AccessibleObjectFromWindow for a part's client object, then its name,
// description, role and value. The names and descriptions are those the
// Linux window gives (speechcases.h).
#include "formtesting.h"

#include "comapartment.h"
#include "doctestprinting.h"
#include "speechcases.h"

#include <oleacc.h>

#include <doctest/doctest.h>

#include <optional>
#include <string>
#include <string_view>

namespace {

// A part's accessible object as a screen reader gets it; released with the
// guard.
class PartObject
{
public:
    explicit PartObject(HWND control)
    {
        status =
            AccessibleObjectFromWindow(control, static_cast<DWORD>(OBJID_CLIENT),
                                       __uuidof(IAccessible), reinterpret_cast<void **>(&object));
    }
    ~PartObject()
    {
        if (object)
            object->Release();
    }
    PartObject(const PartObject &) = delete;
    PartObject &operator=(const PartObject &) = delete;

    // A text of the object itself: its name, description or value, with
    // the status it came with; empty when it gives none.
    struct Text
    {
        HRESULT status = E_FAIL;
        std::u16string text;
    };
    template<class Get>
    Text text(Get get) const
    {
        if (!object)
            return {};
        BSTR text = nullptr;
        const HRESULT status = (object->*get)(self(), &text);
        Text result{status, {}};
        if (text) {
            result.text.assign(reinterpret_cast<const char16_t *>(text), SysStringLen(text));
            SysFreeString(text);
        }
        return result;
    }
    std::u16string name() const { return text(&IAccessible::get_accName).text; }
    std::u16string description() const { return text(&IAccessible::get_accDescription).text; }
    std::u16string value() const { return text(&IAccessible::get_accValue).text; }

    // The role, or -1 when the object gives none.
    long role() const
    {
        if (!object)
            return -1;
        VARIANT role;
        VariantInit(&role);
        if (FAILED(object->get_accRole(self(), &role)) || role.vt != VT_I4) {
            VariantClear(&role);
            return -1;
        }
        return role.lVal;
    }

    static VARIANT self()
    {
        VARIANT child;
        VariantInit(&child);
        child.vt = VT_I4;
        child.lVal = CHILDID_SELF;
        return child;
    }

    HRESULT status = E_FAIL;
    IAccessible *object = nullptr;
};

bool containsIgnoringCase(std::u16string text, std::u16string part)
{
    for (std::u16string *s : {&text, &part}) {
        for (char16_t &c : *s)
            c = (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c - u'A' + u'a') : c;
    }
    return text.find(part) != std::u16string::npos;
}

// The window as the program has it, on a thread that is a COM apartment,
// against a service that answers with ServedAddress. Not shown and no
// message handled: the clock line still reads its first text.
class SpokenForm
{
public:
    SpokenForm() { REQUIRE(com.entered()); }

    const ComApartment com;
    const AddressService service;
    BuiltForm built{service.url()};
    TForm1 &form = *built.form;
};

} // namespace

TEST_CASE_FIXTURE(SpokenForm, "every part is spoken by the name it has on Linux")
{
    for (const SpokenNameCase &row : SpokenNameCases) {
        const std::string_view rowName = row.name;
        CAPTURE(rowName);
        const PartObject part(form.part(row.part));
        REQUIRE(part.status == S_OK);
        CHECK(part.name() == row.spoken);
    }

    // Also holds for a part added later: a screen reader says nothing
    // useful of one with no name.
    int named = 0;
    for (const PartDesign &design : FormDesign::parts()) {
        if (design.kind == PartKind::Panel)
            continue;
        CAPTURE(design.name);
        const PartObject part(form.part(design.part));
        REQUIRE(part.status == S_OK);
        CHECK(!part.name().empty());
        ++named;
    }
    CHECK(named == 10);
}

TEST_CASE_FIXTURE(SpokenForm, "the clock line is spoken as it reads")
{
    form.behaviour().Timer1Timer();
    const std::u16string shown = textOf(form.LabelTime);
    REQUIRE(shown != ClockFace::InitialText);
    CHECK(PartObject(form.LabelTime).name() == shown);
}

TEST_CASE_FIXTURE(SpokenForm, "clicks the text does not tell of are described as on Linux")
{
    for (const ClickDescriptionCase &row : ClickDescriptionCases) {
        const std::string_view rowName = row.name;
        CAPTURE(rowName);
        const std::u16string description = PartObject(form.part(row.part)).description();
        CAPTURE(description);
        CHECK(containsIgnoringCase(description, std::u16string(row.mentions)));
    }
    // Every description the form gives reaches the screen reader whole.
    for (const PartDesign &design : FormDesign::parts()) {
        const std::u16string_view given = FormDesign::speech(design.part).description;
        if (given.empty())
            continue;
        CAPTURE(design.name);
        CHECK(PartObject(form.part(design.part)).description() == given);
    }
}

TEST_CASE_FIXTURE(SpokenForm,
                  "owner-drawn buttons are push buttons and the boxes edits of their text")
{
    SetWindowTextW(form.Memo1, L"a line");
    struct Row
    {
        Part part;
        long role;
    };
    const Row rows[] = {
        {Part::btnFlash, ROLE_SYSTEM_PUSHBUTTON}, {Part::Button3, ROLE_SYSTEM_PUSHBUTTON},
        {Part::btnClear, ROLE_SYSTEM_PUSHBUTTON}, {Part::btnBank, ROLE_SYSTEM_PUSHBUTTON},
        {Part::Button1, ROLE_SYSTEM_PUSHBUTTON},  {Part::Memo1, ROLE_SYSTEM_TEXT},
        {Part::edtIP, ROLE_SYSTEM_TEXT},
    };
    for (const Row &row : rows) {
        const PartDesign &design = FormDesign::design(row.part);
        CAPTURE(design.name);
        HWND control = form.part(row.part);
        const PartObject part(control);
        REQUIRE(part.status == S_OK);
        CHECK(part.role() == row.role);
        // The object is the control's, for a reader that goes from one to
        // the other.
        HWND window = nullptr;
        CHECK(WindowFromAccessibleObject(part.object, &window) == S_OK);
        CHECK(window == control);
        // A box's text is its value, as the system's own object reads it.
        if (design.kind != PartKind::Button)
            CHECK(part.value() == textOf(control));
    }
}

TEST_CASE("an object a screen reader keeps outlives the window without speaking for it")
{
    const ComApartment com;
    REQUIRE(com.entered());
    const AddressService service;
    std::optional<BuiltForm> built(std::in_place, service.url());
    const PartObject panel(built->form->Memo1);
    const PartObject button(built->form->Button1);
    REQUIRE(panel.status == S_OK);
    REQUIRE(button.status == S_OK);
    CHECK(panel.name() == std::u16string_view(u"Messages"));

    built.reset();
    for (const PartObject *part : {&panel, &button}) {
        const PartObject::Text name = part->text(&IAccessible::get_accName);
        CHECK((FAILED(name.status) || name.status == S_FALSE));
        CHECK(name.text.empty());
        CHECK(part->description().empty());
    }
}
