#pragma once

#include "clipboardwriter.h"
#include "desktoplinkopener.h"
#include "qtclipboardwriter.h"
#include "systemservices.h"
#include "tform1.h"

#include <QString>

#include <memory>

// The window as the program makes it: this platform's services, Qt's
// clipboard and the desktop's links, its lookup asking `serviceUrl`; or,
// for the one failure a test machine cannot make happen for real, a
// clipboard of the test's.
class SystemForm
{
public:
    explicit SystemForm(const QString &serviceUrl,
                        std::unique_ptr<ClipboardWriter> clipboard = nullptr)
        : m_clipboard(clipboard ? std::move(clipboard) : std::make_unique<QtClipboardWriter>())
        , m_form(m_system.forForm(serviceUrl.toStdString()), *m_clipboard, m_links)
    {
    }

    TForm1 &operator*() { return m_form; }
    TForm1 *operator->() { return &m_form; }
    TForm1 *get() { return &m_form; }

private:
    const SystemServices m_system;
    std::unique_ptr<ClipboardWriter> m_clipboard;
    DesktopLinkOpener m_links;
    TForm1 m_form;
};
