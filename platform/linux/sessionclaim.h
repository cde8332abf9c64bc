#pragma once

#include <memory>
#include <string>

// One window per user and display. The program's first start claims the
// session and holds the claim while it runs; a later start in the same
// session finds the claim, asks the first to bring its window forward, and
// ends without a window or a lookup of its own.
//
// The claim is a Unix socket in the user's runtime folder, named after the
// display, and a lock on a file beside it, which decides between two starts
// at the same moment and goes with the process that held it, however it
// ends. Another user has a runtime folder of their own, so a claim of their
// own.
class SessionClaim final
{
public:
    enum class Outcome {
        Claimed,       // this is the first start: the claim is held
        AskedTheFirst, // another start holds it and has been asked forward
        Unclaimed,     // no claim could be made or found: run as if alone
    };

    // Claims the session named `session` in `folder`, or asks its holder to
    // come forward. A holder still starting (its lock taken, its socket not
    // yet listening) is waited for a moment.
    static std::unique_ptr<SessionClaim> claim(const std::string &folder,
                                               const std::string &session, Outcome *outcome);

    ~SessionClaim();
    SessionClaim(const SessionClaim &) = delete;
    SessionClaim &operator=(const SessionClaim &) = delete;

    // The listening socket, readable when a later start has asked.
    int socket() const { return m_socket; }

    // Takes every waiting ask; true when there was one.
    bool takeAsks();

    // The session's name as a file name: the display's name with anything
    // but letters, digits, '.', '-' and '_' made '_'; "default" when empty.
    static std::string sessionName(const std::string &display);

private:
    SessionClaim(int lock, int socket, std::string socketPath);

    int m_lock;
    int m_socket;
    std::string m_socketPath;
};
