#pragma once

#include <string>

// What one HTTP exchange brought back. When no answer arrived (no connection,
// a broken or overlong one, a passed time limit) the other fields are empty.
struct HttpAnswer
{
    bool arrived = false;
    long status = 0;
    std::string contentType; // the Content-Type header's value, as sent
    std::string body;        // the body's bytes, undecoded
};

// One plain-HTTP GET, run to its end on the calling thread. Every
// implementation keeps the same promises, which the tests check on each
// platform against servers on 127.0.0.1:
// - "GET <path> HTTP/1.1" with Host, and the Accept and User-Agent values of
//   LookupRequest; no credentials, cookies, proxy (the system's proxy
//   settings and the environment are not read) or compression asked for;
// - IPv4 only: a host name is resolved to its A records;
// - redirects are not followed: a 3xx is handed back as it came;
// - connecting takes at most LookupLimits::Connect and the whole exchange at
//   most LookupLimits::Exchange, whatever the peer does or fails to do;
// - a body over LookupLimits::Body, or disagreeing Content-Length headers,
//   make the exchange fail (arrived is false).
class HttpClient
{
public:
    virtual ~HttpClient() = default;

    // `url` is "http://host[:port]/path".
    virtual HttpAnswer get(const std::string &url) = 0;

    // From any thread: a get() under way on another ends as soon as it
    // can, and every later one at once, with an answer that did not
    // arrive. Nothing is left running on the client's behalf beyond
    // what the platform cannot stop (its implementation says what). A
    // window that closes during a lookup thus never waits out its limit.
    virtual void abandon() = 0;
};
