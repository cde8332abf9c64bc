#include "processhttpclient.h"

#include "curlhttpclient.h"
#include "earlyexchange.h"
#include "lookupframe.h"
#include "lookuplimits.h"

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <mutex>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>

extern char **environ;

namespace {

using Clock = std::chrono::steady_clock;

// The folder of the running program, from the kernel's own link to it.
std::string programFolder()
{
    char path[4096];
    const ssize_t length = ::readlink("/proc/self/exe", path, sizeof path);
    if (length <= 0 || static_cast<size_t>(length) >= sizeof path)
        return {};
    const std::string program(path, static_cast<size_t>(length));
    return program.substr(0, program.rfind('/'));
}

bool isExecutableFile(const std::string &path)
{
    struct stat status
    {
    };
    return ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode)
           && ::access(path.c_str(), X_OK) == 0;
}

} // namespace

// A running helper: its process and the pipe it answers on.
class ProcessHttpClient::Exchange final : public EarlyExchange
{
public:
    Exchange(std::string url, pid_t process, int pipe)
        : EarlyExchange(std::move(url))
        , m_process(process)
        , m_pipe(pipe)
        , m_deadline(Clock::now() + LookupLimits::Exchange)
    {
    }
    ~Exchange() override { end(); }
    Exchange(const Exchange &) = delete;
    Exchange &operator=(const Exchange &) = delete;

    // Starts `helper` on `url`; null when it cannot be started.
    static std::unique_ptr<Exchange> start(const std::string &helper, const std::string &url);

    // The helper's answer: read until it closes its end of the pipe, the
    // frame grows past any answer, or the deadline passes. One caller takes
    // it: the helper is ended and its pipe closed after.
    HttpAnswer take();

    // From any thread: kills the helper, so that a take() under way ends
    // at once with no answer.
    void abandon();

private:
    // Kills the helper if it still runs and reaps it; closes the pipe.
    void end();

    // Guards m_process against a kill after the reaping, when the number
    // may already be another process's.
    std::mutex m_processMutex;
    pid_t m_process;
    int m_pipe;
    const Clock::time_point m_deadline;
};

std::unique_ptr<ProcessHttpClient::Exchange>
ProcessHttpClient::Exchange::start(const std::string &helper, const std::string &url)
{
    if (helper.empty())
        return nullptr;
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0)
        return nullptr;
    // The helper's standard output is the pipe; its input is nothing and
    // its errors go where the program's go.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
    std::string program = helper;
    std::string target = url;
    char *arguments[] = {program.data(), target.data(), nullptr};
    pid_t process = 0;
    const int failed = posix_spawn(&process, helper.c_str(), &actions, nullptr, arguments, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(ends[1]);
    if (failed != 0) {
        ::close(ends[0]);
        return nullptr;
    }
    return std::make_unique<Exchange>(url, process, ends[0]);
}

HttpAnswer ProcessHttpClient::Exchange::take()
{
    std::string frame;
    const std::size_t longest = LookupFrame::longest();
    bool closed = false;
    while (!closed) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(m_deadline - Clock::now());
        if (left.count() <= 0)
            break;
        pollfd ready{m_pipe, POLLIN, 0};
        const int polled = ::poll(&ready, 1, static_cast<int>(left.count()));
        if (polled < 0 && errno == EINTR)
            continue;
        if (polled <= 0)
            break;
        char buffer[16384];
        const ssize_t got = ::read(m_pipe, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0) {
            closed = got == 0;
            break;
        }
        if (frame.size() + static_cast<size_t>(got) > longest)
            break;
        frame.append(buffer, static_cast<size_t>(got));
    }
    end();
    if (!closed)
        return HttpAnswer{};
    return LookupFrame::read(frame).value_or(HttpAnswer{});
}

void ProcessHttpClient::Exchange::abandon()
{
    // The helper's end closes the pipe, which ends take()'s wait.
    const std::lock_guard lock(m_processMutex);
    if (m_process > 0)
        ::kill(m_process, SIGKILL);
}

void ProcessHttpClient::Exchange::end()
{
    const std::lock_guard lock(m_processMutex);
    if (m_process > 0) {
        // Gone already when it wrote its answer and closed the pipe; if
        // not, it has had its time.
        ::kill(m_process, SIGKILL);
        while (::waitpid(m_process, nullptr, 0) < 0 && errno == EINTR) {
        }
        m_process = 0;
    }
    if (m_pipe >= 0) {
        ::close(m_pipe);
        m_pipe = -1;
    }
}

std::string ProcessHttpClient::installedHelper()
{
    const std::string folder = programFolder();
    if (folder.empty())
        return {};
    for (const char *place :
         {"/shop-helper-lookup", "/../libexec/shop-helper/shop-helper-lookup"}) {
        std::string path = folder + place;
        if (isExecutableFile(path))
            return path;
    }
    return {};
}

std::shared_ptr<ProcessHttpClient::Exchange>
ProcessHttpClient::startEarly(const std::string &helper, const std::string &url)
{
    return Exchange::start(helper, url);
}

ProcessHttpClient::ProcessHttpClient(std::string helper, std::shared_ptr<Exchange> early)
    : m_helper(std::move(helper))
    , m_early(std::move(early))
{
}

ProcessHttpClient::~ProcessHttpClient() = default;

HttpAnswer ProcessHttpClient::get(const std::string &url)
{
    try {
        // Abandoned for good: no helper is started to be killed at once,
        // which a busy machine could let ask the service first.
        {
            const std::lock_guard lock(m_mutex);
            if (m_abandoned)
                return HttpAnswer{};
        }
        if (m_early && m_early->claimFor(url))
            return take(*m_early);
        if (const std::unique_ptr<Exchange> exchange = Exchange::start(m_helper, url))
            return take(*exchange);
        return m_inProcess.get(url);
    } catch (...) {
        return {};
    }
}

HttpAnswer ProcessHttpClient::take(Exchange &exchange)
{
    {
        const std::lock_guard lock(m_mutex);
        if (m_abandoned)
            return HttpAnswer{};
        m_taking = &exchange;
    }
    HttpAnswer answer;
    try {
        answer = exchange.take();
    } catch (...) {
        const std::lock_guard lock(m_mutex);
        m_taking = nullptr;
        throw;
    }
    const std::lock_guard lock(m_mutex);
    m_taking = nullptr;
    return answer;
}

void ProcessHttpClient::abandon()
{
    m_inProcess.abandon();
    const std::lock_guard lock(m_mutex);
    m_abandoned = true;
    if (m_taking)
        m_taking->abandon();
}
