// shop-helper-lookup URL: the window's one GET, made in a process of its
// own so that the window never loads libcurl. Writes the answer to its
// standard output as one frame (lookupframe.h) and ends; the window reads
// it, and ends this program when it has waited long enough.
#include "curlhttpclient.h"
#include "lookupframe.h"

#include <cerrno>
#include <string>
#include <unistd.h>

int main(int argc, char **argv)
{
    if (argc != 2)
        return 2;
    // Behind the window it serves: loading libcurl and its libraries takes
    // the cores only where the window's start and the X server leave them.
    // The window waits for the answer anyway, and gets it in time when its
    // own start is the longer.
    static_cast<void>(::nice(10));
    const std::string frame = LookupFrame::write(CurlHttpClient().get(argv[1]));
    for (size_t written = 0; written < frame.size();) {
        const ssize_t now = ::write(STDOUT_FILENO, frame.data() + written, frame.size() - written);
        if (now < 0 && errno == EINTR)
            continue;
        if (now <= 0)
            return 1;
        written += static_cast<size_t>(now);
    }
    return 0;
}
