#include "comapartment.h"

#include <objbase.h>

ComApartment::ComApartment()
{
    const HRESULT result = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    // S_FALSE: the thread was in this kind of apartment already; it is
    // counted all the same, and balanced. RPC_E_CHANGED_MODE: the thread is
    // in the multithreaded apartment, which serves too, and is not ours to
    // leave.
    m_balance = SUCCEEDED(result);
    m_entered = m_balance || result == RPC_E_CHANGED_MODE;
}

ComApartment::~ComApartment()
{
    if (m_balance)
        CoUninitialize();
}
