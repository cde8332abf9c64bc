#include "qttextcodec.h"

#include "asciibestfit.h"
#include "text.h"

#include <QByteArrayView>
#include <QStringDecoder>

std::u16string QtTextCodec::decode(std::string_view charset, std::string_view bytes) const
{
    // A name with a NUL in it would reach the decoder cut short, as
    // another, valid name.
    if (!charset.empty() && charset.find('\0') == std::string_view::npos) {
        const std::string name(charset);
        QStringDecoder decoder(name.c_str());
        if (decoder.isValid()) {
            const QString text =
                decoder.decode(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
            return text.toStdU16String();
        }
    }
    return fromLatin1(bytes);
}

std::string QtTextCodec::toAscii(std::u16string_view text) const
{
    return toAsciiBestFit(text);
}
