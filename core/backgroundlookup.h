#pragma once

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <thread>

class HttpClient;
class RegionalSettings;
class TextCodec;

// One address lookup (GetPublicIP) on a thread of its own, so that the UI
// thread goes on while the service is asked: the same request, limits and
// reduction to a text as the lookup at start.
//
// The thread that makes the object asks it for the text and destroys it.
// Destruction ends a lookup still under way promptly: the client is
// abandoned (HttpClient::abandon) and the thread joined, so nothing of the
// lookup outlives the object but what the client says it leaves.
class BackgroundLookup
{
public:
    // Starts asking `serviceUrl` through `http`. Throws std::system_error
    // when no thread can be started.
    BackgroundLookup(std::unique_ptr<HttpClient> http, const TextCodec &codec,
                     const RegionalSettings &regional, std::string serviceUrl);
    ~BackgroundLookup();
    BackgroundLookup(const BackgroundLookup &) = delete;
    BackgroundLookup &operator=(const BackgroundLookup &) = delete;

    // The lookup's text once it has ended, and from then on; nothing while
    // it runs.
    std::optional<std::u16string> text();

private:
    void run() noexcept;

    const std::unique_ptr<HttpClient> m_http;
    const TextCodec &m_codec;
    const RegionalSettings &m_regional;
    const std::string m_serviceUrl;
    std::u16string m_text; // written by the thread before m_ended
    std::atomic<bool> m_ended{false};
    std::thread m_thread; // last: started once the rest is made
};
