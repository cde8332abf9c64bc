#include "comapartment.h"

#include "systemlibrary.h"

#include <objbase.h>

namespace {

using CoInitializeExFunction = HRESULT(WINAPI *)(void *, DWORD);
using CoUninitializeFunction = void(WINAPI *)();

} // namespace

ComApartment::ComApartment()
{
    static const auto initialize =
        systemFunction<CoInitializeExFunction>(L"ole32.dll", "CoInitializeEx");
    if (!initialize)
        return;
    const HRESULT result = initialize(nullptr, COINIT_APARTMENTTHREADED);
    // S_FALSE: the thread was in this kind of apartment already; it is
    // counted all the same, and balanced. RPC_E_CHANGED_MODE: the thread is
    // in the multithreaded apartment, which serves too, and is not ours to
    // leave.
    m_balance = SUCCEEDED(result);
    m_entered = m_balance || result == RPC_E_CHANGED_MODE;
}

ComApartment::~ComApartment()
{
    static const auto uninitialize =
        systemFunction<CoUninitializeFunction>(L"ole32.dll", "CoUninitialize");
    if (m_balance && uninitialize)
        uninitialize();
}

bool keepWindowThreadInComApartment()
{
    static const ComApartment apartment;
    return apartment.entered();
}
