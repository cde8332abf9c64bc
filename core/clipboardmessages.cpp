#include "clipboardmessages.h"

std::u16string ClipboardMessages::cannotOpen(std::u16string_view systemText)
{
    std::u16string message(u"Cannot open clipboard: ");
    message += systemText;
    return message;
}

std::u16string withFullStop(std::u16string_view message)
{
    std::u16string text(message);
    if (!text.ends_with(u'.'))
        text += u'.';
    return text;
}
