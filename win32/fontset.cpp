#include "fontset.h"

#include <cwchar>

namespace {

HFONT makeFont(const FontDesign &design, int dpi)
{
    LOGFONTW font{};
    // A negative height asks for the character height (the em without the
    // internal leading), which is what the design's sizes are.
    font.lfHeight = -scaleToDpi(design.height, dpi);
    font.lfWeight = design.bold ? FW_BOLD : FW_NORMAL;
    font.lfCharSet = DEFAULT_CHARSET;
    font.lfOutPrecision = OUT_DEFAULT_PRECIS;
    font.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    font.lfQuality = DEFAULT_QUALITY;
    font.lfPitchAndFamily = DEFAULT_PITCH | FF_SWISS;
    const std::u16string_view face = FontFace;
    for (std::size_t i = 0; i < face.size() && i + 1 < LF_FACESIZE; ++i)
        font.lfFaceName[i] = static_cast<wchar_t>(face[i]);
    return CreateFontIndirectW(&font);
}

} // namespace

FontSet::FontSet(int dpi)
    : m_dpi(dpi)
{
    for (std::size_t i = 0; i < FormFontCount; ++i)
        m_fonts[i] = makeFont(FormDesign::Fonts[i], dpi);
}

FontSet::~FontSet()
{
    for (HFONT font : m_fonts) {
        if (font)
            DeleteObject(font);
    }
}
