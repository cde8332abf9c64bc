#pragma once

#include "clipboardwriter.h"
#include "refusedserviceurl.h"
#include "systemform.h"
#include "tform1.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTest>

#include <memory>

// The window as the person meets it, one per test function: built (its
// lookup asking `serviceUrl`, a port that refuses at once unless given),
// shown and exposed, with the clipboard emptied first. close(), called from
// cleanup(), which runs after a failed test function too, destroys the
// window and empties the clipboard again, so that nothing one test leaves
// there reaches the next.
class ShownWindow
{
public:
    ShownWindow() = default;
    ~ShownWindow() { close(); }

    ShownWindow(const ShownWindow &) = delete;
    ShownWindow &operator=(const ShownWindow &) = delete;

    // False when the window did not become exposed. Clipboard writes go to
    // `clipboard` when one is given, to Qt's otherwise.
    [[nodiscard]] bool open(const QString &serviceUrl = refusedServiceUrl(),
                            std::unique_ptr<ClipboardWriter> clipboard = nullptr)
    {
        create(serviceUrl, std::move(clipboard));
        return show();
    }

    // The two halves of open(), for a test that times the first: building
    // the window runs its lookup, and ends when the lookup has; showing it
    // then lays out and paints whatever text the lookup gave.
    void create(const QString &serviceUrl, std::unique_ptr<ClipboardWriter> clipboard = nullptr)
    {
        close();
        m_form = std::make_unique<SystemForm>(serviceUrl, std::move(clipboard));
    }

    [[nodiscard]] bool show()
    {
        get()->show();
        return QTest::qWaitForWindowExposed(get());
    }

    void close()
    {
        m_form.reset();
        QGuiApplication::clipboard()->clear();
    }

    TForm1 *get() const { return m_form->get(); }
    TForm1 *operator->() const { return get(); }
    TForm1 &operator*() const { return *get(); }

private:
    std::unique_ptr<SystemForm> m_form;
};
