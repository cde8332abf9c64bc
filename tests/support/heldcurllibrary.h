#pragma once

#include "curllibrary.h"

#include <memory>

// Keeps libcurl loaded while it lives. The program loads the library for
// its one lookup and unloads it afterwards; a test that measures the memory
// of many lookups in a row holds it for the whole run, so that each row's
// rise is what its answer costs and not the library's own pages, mapped
// and relocated again for every lookup.
class HeldCurlLibrary
{
public:
    bool isHeld() const { return m_library != nullptr; }

private:
    std::shared_ptr<CurlLibrary> m_library = CurlLibrary::acquire();
};
