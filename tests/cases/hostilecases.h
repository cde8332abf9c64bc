#pragma once

#include "scriptedreply.h"

#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// The address lookup against services that misbehave, on purpose or not,
// as one table that the tests of both programs run against a real server
// on 127.0.0.1: the Linux tests (libcurl) through Qt Test, the Windows
// tests (WinHTTP) through doctest under Wine. Plain HTTP lets anyone on the
// path answer in the service's place. Whatever comes back, the lookup ends
// when it should (at its time limit when the service stalls, at once when a
// bound is passed, never before a slow but valid answer is in), keeps no
// more than its body limit, and gives a text. (Answers that arrive whole
// but are built to break the reading are in answercases.h.)
//
// A row whose outcome differs between the two programs gives each its own,
// and says why.

// How a lookup ends, counted from its start. Each platform's test holds it
// to its own bounds around the limits (lookupbounds.h on Linux).
enum class HostileEnd {
    // The exchange's time limit ends it: a failure, however much has
    // arrived by then.
    AtExchangeLimit,
    // Refused, reset, cut off by a bound before much has arrived, or simply
    // answered: in milliseconds on loopback, long before any limit.
    Early,
    // A large answer that comes whole at once, or a flood that a size bound
    // cuts off: read before the exchange limit could have ended it, but
    // reading hundreds of KiB takes its time in the sanitizer build on a
    // loaded machine, and more under emulation, where Wine's WinHTTP takes
    // longer than the limit to read a head of 300 KiB: there the row is
    // held only to ending within the limit.
    BeforeExchangeLimit,
    // A slow service that finishes within the limit: the answer takes at
    // least what the service made it wait, and is read before the limit.
    AfterWait,
};

struct HostileOutcome
{
    std::u16string expected;
    HostileEnd end = HostileEnd::Early;
    std::chrono::milliseconds waited{0}; // for AfterWait
};

struct HostileCase
{
    std::string name;
    ScriptedReply reply;
    HostileOutcome onLinux;
    HostileOutcome onWindows;
};

namespace HostileReplies {

inline constexpr std::string_view AddressJson = R"({"ip":"203.0.113.7"})";

// A status line and headers that leave the body's end to the closing of the
// connection.
inline std::string headUntilClose(std::string_view contentType = "text/plain")
{
    return "HTTP/1.1 200 OK\r\nContent-Type: " + std::string(contentType)
           + "\r\nConnection: close\r\n\r\n";
}

inline std::string headWithLength(unsigned long long length,
                                  std::string_view contentType = "application/json")
{
    return "HTTP/1.1 200 OK\r\nContent-Type: " + std::string(contentType)
           + "\r\nContent-Length: " + std::to_string(length) + "\r\nConnection: close\r\n\r\n";
}

inline const std::string ChunkedHead = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n"
                                       "Transfer-Encoding: chunked\r\n\r\n";

inline ScriptedReply rawThen(const std::string &bytes, ScriptedReply::Step step)
{
    ScriptedReply reply = ScriptedReply::raw(bytes);
    reply.then(std::move(step));
    return reply;
}

// Header lines of about `size` bytes in all, each an ordinary length.
inline std::string manyHeaderLines(std::size_t size)
{
    std::string lines;
    for (int i = 0; lines.size() < size; ++i)
        lines += "X-Filler-" + std::to_string(i) + ": " + std::string(80, 'f') + "\r\n";
    return lines;
}

// The address object padded with blanks to exactly `size` bytes: a body the
// lookup reads whole and still finds the address in.
inline std::string addressPaddedTo(std::size_t size)
{
    std::string body(AddressJson);
    body.resize(size, ' ');
    return body;
}

// Bytes shown as they came, each as the character of its value.
inline std::u16string latin1(std::string_view bytes)
{
    std::u16string text;
    for (const char c : bytes)
        text += char16_t(static_cast<unsigned char>(c));
    return text;
}

// The two endless bodies at full speed, which also bound the memory a
// lookup may take.
inline ScriptedReply endlessBody()
{
    return rawThen(headUntilClose(), ScriptedReply::Flood{"203.0.113.7 "});
}

inline ScriptedReply endlessChunkedBody()
{
    return rawThen(ChunkedHead, ScriptedReply::Flood{"c\r\n203.0.113.7 \r\n"});
}

} // namespace HostileReplies

inline std::vector<HostileCase> hostileCases()
{
    using namespace std::chrono_literals;
    using namespace HostileReplies;
    using Outcome = HostileOutcome;
    constexpr std::u16string_view Address = u"203.0.113.7";
    constexpr std::size_t BodyLimit = 1024 * 1024;

    const Outcome failsAtLimit{u"", HostileEnd::AtExchangeLimit};
    const Outcome failsEarly{u"", HostileEnd::Early};
    const Outcome givesAddress{std::u16string(Address), HostileEnd::Early};
    // After hundreds of KiB have been read.
    const Outcome largeAddress{std::u16string(Address), HostileEnd::BeforeExchangeLimit};
    const Outcome largeFails{u"", HostileEnd::BeforeExchangeLimit};
    const auto givesAddressAfter = [&](std::chrono::milliseconds waited) {
        return Outcome{std::u16string(Address), HostileEnd::AfterWait, waited};
    };
    const std::string json(AddressJson);

    std::vector<HostileCase> rows;
    const auto row = [&rows](std::string name, ScriptedReply reply, const Outcome &onLinux,
                             const Outcome &onWindows) {
        rows.push_back({std::move(name), std::move(reply), onLinux, onWindows});
    };
    const auto same = [&row](std::string name, ScriptedReply reply, const Outcome &outcome) {
        row(std::move(name), std::move(reply), outcome, outcome);
    };

    // Slowness: each ends at the time limit of the whole exchange, which is
    // a failure, however much has arrived by then.
    same("accepts and never sends a byte", ScriptedReply::silence(), failsAtLimit);
    same("headers, then one body byte every 100 ms without end",
         rawThen(headUntilClose(), ScriptedReply::Trickle{"203.0.113.7 ", 100ms}), failsAtLimit);
    same("status line, then one header byte every 100 ms without end",
         rawThen("HTTP/1.1 200 OK\r\n", ScriptedReply::Trickle{"X-Slow: yes\r\n", 100ms}),
         failsAtLimit);
    same("Content-Length larger than the body, connection held open",
         rawThen(headWithLength(100) + json, ScriptedReply::Hold{}), failsAtLimit);
    // Slow but within the limit: the answer is read, not cut short.
    same("headers and body after 2.5 s",
         ScriptedReply()
             .then(ScriptedReply::Pause{2500ms})
             .then(ScriptedReply::Send{headWithLength(json.size()) + json}),
         givesAddressAfter(2500ms));
    same("headers at once, body trickled over 4 s",
         ScriptedReply::raw(headWithLength(json.size())).thenDripped(json, 200ms),
         givesAddressAfter(4000ms));
    // Each byte arrives long before a receive timeout would end the wait
    // for it; the answer is whole after 2 s, and what the service trickles
    // after it is not read.
    same("an answer whose body takes 2 s",
         rawThen(headWithLength(json.size()), ScriptedReply::Trickle{json, 100ms}),
         givesAddressAfter(2000ms));

    // Size: a limit ends each early, as a failure; a declared length past
    // the body limit is refused before the body is read.
    same("endless body at full speed with no length", endlessBody(), largeFails);
    same("endless chunked body at full speed", endlessChunkedBody(), largeFails);
    // libcurl refuses headers past 300 KiB. Wine's WinHTTP reads header
    // lines for as long as they come (see WinHttpClient::get), and the
    // exchange's own deadline ends it.
    row("endless header lines at full speed",
        rawThen("HTTP/1.1 200 OK\r\n",
                ScriptedReply::Flood{"X-Filler: " + std::string(80, 'f') + "\r\n"}),
        largeFails, failsAtLimit);
    // (Wine's WinHTTP refuses the first of them; see the interim row below.)
    same("endless interim 100 Continue answers",
         rawThen({}, ScriptedReply::Flood{"HTTP/1.1 100 Continue\r\n\r\n"}), failsEarly);
    same("Content-Length of 10 GiB",
         rawThen(headWithLength(10ULL * 1024 * 1024 * 1024), ScriptedReply::Flood{" "}),
         failsEarly);
    const std::string mebibyte = addressPaddedTo(BodyLimit);
    const std::string overMebibyte = addressPaddedTo(BodyLimit + 1);
    same("body one byte over 1 MiB with its length",
         ScriptedReply::raw(headWithLength(overMebibyte.size()) + overMebibyte), largeFails);
    same("body one byte over 1 MiB until the connection closes",
         ScriptedReply::raw(headUntilClose("application/json") + overMebibyte), largeFails);
    same("body of exactly 1 MiB with its length",
         ScriptedReply::raw(headWithLength(mebibyte.size()) + mebibyte), largeAddress);
    same("body of exactly 1 MiB until the connection closes",
         ScriptedReply::raw(headUntilClose("application/json") + mebibyte), largeAddress);
    // Many header lines are no fault; the answer after them is read. Past
    // the clients' bounds the answer is refused, which keeps endless headers
    // from filling memory too: libcurl's are one header line of 100 KiB and
    // 300 KiB of headers in all, the WinHTTP client's a head of 256 KiB.
    same("100 KiB of header lines before the answer",
         ScriptedReply::response(200, "application/json", json, manyHeaderLines(100 * 1024)),
         largeAddress);
    // WinHTTP bounds only the whole head.
    row("one header line over 100 KiB",
        ScriptedReply::response(200, "application/json", json,
                                "X-Long: " + std::string(100 * 1024, 'f') + "\r\n"),
        largeFails, largeAddress);
    same("over 300 KiB of header lines",
         ScriptedReply::response(200, "application/json", json, manyHeaderLines(300 * 1024)),
         largeFails);

    // Lengths that lie, and connections that end too soon.
    same("Content-Length larger than the body, then closed",
         ScriptedReply::raw(headWithLength(100) + json), failsEarly);
    // The message ends where its length says; what follows is not the answer.
    same("Content-Length smaller than the body",
         ScriptedReply::raw(headWithLength(20) + json + R"({"ip":"198.51.100.1"})"), givesAddress);
    same("Content-Length that is not a number",
         ScriptedReply::raw("HTTP/1.1 200 OK\r\nContent-Length: twenty\r\n\r\n" + json),
         failsEarly);
    same("negative Content-Length",
         ScriptedReply::raw("HTTP/1.1 200 OK\r\nContent-Length: -20\r\n\r\n" + json), failsEarly);
    // Left to themselves, libcurl took the last of the two and showed a cut
    // body, WinHTTP the first: an answer without a trustworthy end must be
    // dropped.
    same("two Content-Length headers that disagree",
         ScriptedReply::raw("HTTP/1.1 200 OK\r\nContent-Length: 20\r\nContent-Length: 10\r\n\r\n"
                            + json),
         failsEarly);
    same("two Content-Length headers that agree",
         ScriptedReply::raw("HTTP/1.1 200 OK\r\nContent-Length: 20\r\ncontent-length:20 \r\n\r\n"
                            + json),
         givesAddress);
    // Wine's WinHTTP skips the status line of a 100 Continue but not the
    // blank line that ends its head, and takes that for a broken answer:
    // under Wine any interim answer fails the exchange (Windows' own
    // WinHTTP reads on to the final one).
    row("Content-Length of an interim answer differing from the final one",
        ScriptedReply::raw("HTTP/1.1 100 Continue\r\nContent-Length: 5\r\n\r\n"
                           "HTTP/1.1 200 OK\r\nContent-Length: 20\r\n\r\n"
                           + json),
        givesAddress, failsEarly);
    // HTTP forbids a NUL in a header; WinHTTP hands the head over cut
    // there, the lengths that follow out of sight.
    same("a NUL in a header before two Content-Length headers that disagree",
         ScriptedReply::raw(std::string("HTTP/1.1 200 OK\r\nX-Nul: a\0b\r\nContent-Length: 20\r\n"
                                        "Content-Length: 10\r\n\r\n",
                                        71)
                            + json),
         failsEarly);
    // The chunks frame the body and the length is ignored, as HTTP/1.1 says.
    same("chunked with a Content-Length as well",
         ScriptedReply::raw(
             "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\nContent-Length: 5\r\n\r\n14\r\n"
             + json + "\r\n0\r\n\r\n"),
         givesAddress);
    same("Content-Length cutting the object short", ScriptedReply::raw(headWithLength(10) + json),
         Outcome{u"{\"ip\":\"203"});
    same("reset in the middle of the body",
         rawThen(headWithLength(40) + R"({"ip":"203.0.)", ScriptedReply::Reset{}), failsEarly);
    // Wine's WinHTTP ends a body without a length at a reset as at an
    // orderly close, and tells the client nothing else: the blanks that came
    // are the whole answer there.
    row("reset in the middle of an endless body",
        rawThen(headUntilClose() + std::string(64 * 1024, ' '), ScriptedReply::Reset{}), failsEarly,
        Outcome{std::u16string(64 * 1024, u' ')});
    // An answer without a body is a success whose whole body is empty.
    same("headers, then closed without a body",
         ScriptedReply::raw(headUntilClose("application/json")), failsEarly);
    same("closed in the middle of the headers",
         ScriptedReply::raw("HTTP/1.1 200 OK\r\nContent-Type: applic"), failsEarly);

    // Framing that is not HTTP/1.1.
    same("chunk size that is not hexadecimal",
         ScriptedReply::raw(ChunkedHead + "zz\r\n" + json + "\r\n0\r\n\r\n"), failsEarly);
    same("chunk size past 64 bits",
         ScriptedReply::raw(ChunkedHead + "1" + std::string(20, '0') + "\r\n" + json
                            + "\r\n0\r\n\r\n"),
         failsEarly);
    // WinHTTP reads the chunks itself and hands the client only the body:
    // under Wine, bytes where the next chunk's size belongs end the body
    // as the last chunk would, and so does a connection closed before it.
    row("chunk longer than its size",
        ScriptedReply::raw(ChunkedHead + "4\r\n" + json + "\r\n0\r\n\r\n"), failsEarly,
        Outcome{u"{\"ip"});
    row("chunked body closed before its last chunk",
        ScriptedReply::raw(ChunkedHead + "14\r\n" + json + "\r\n"), failsEarly, givesAddress);
    // An HTTP/0.9-style answer, a body without a status line, has no
    // status to succeed with: the exchange failed.
    same("a body without a status line", ScriptedReply::raw(json), failsEarly);
    // libcurl reads this status line as it reads an HTTP/1.1 one. Refusing
    // it would protect nothing: the same peer can as well write HTTP/1.1.
    same("a status line claiming HTTP/2",
         ScriptedReply::raw("HTTP/2 200 OK\r\nContent-Length: 20\r\n\r\n" + json), givesAddress);
    same("bytes that are not HTTP at all", ScriptedReply::raw("SSH-2.0-OpenSSH_9.2p1 Debian-2\r\n"),
         failsEarly);
    std::string everyByte;
    for (int b = 0; b < 256; ++b)
        everyByte += char(b);
    std::string everyByteRepeated;
    for (int i = 0; i < 16; ++i)
        everyByteRepeated += everyByte;
    same("every byte value instead of an answer", ScriptedReply::raw(everyByteRepeated),
         failsEarly);
    same("status of four digits",
         ScriptedReply::raw("HTTP/1.1 2000 OK\r\nContent-Length: 20\r\n\r\n" + json), failsEarly);

    // Bodies that are not what they say they are. Nothing asked for
    // compression, so nothing may undo it: the bytes are shown as they came.
    const std::string gzipped("\x1f\x8b\x08\x00\x00\x00\x00\x00\x02\x03\xab\x56\xca\x2c\x50\xb2\x52"
                              "\x32\x32\x30\xd6\x33\xd0\x33\x34\x34\xd6\x33\x57\xaa\x05\x00\xe3\x13"
                              "\xb5\x52\x14\x00\x00\x00",
                              40);
    same("gzip body with a Content-Encoding nobody asked for",
         ScriptedReply::response(200, "application/json", gzipped,
                                 "Content-Encoding: gzip\r\nVary: Accept-Encoding\r\n"),
         Outcome{latin1(gzipped)});
    return rows;
}
