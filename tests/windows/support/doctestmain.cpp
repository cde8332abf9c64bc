// doctest runs the test cases named on the command line. Each CTest test
// names one case, and doctest takes a name that matches no case for a run
// that passed ("test cases: 0", "Status: SUCCESS!", exit code 0): a case
// renamed or moved would leave its test green while it runs nothing. So a
// run that starts no test case fails here. The other way round, a case that
// no test names, is found by check-registered-cases.sh, which reads the
// names this program lists with --list-test-cases --reporters=casenames.
//
// Where starting the program is what takes the time (under emulation), one
// run goes through several cases: --reporters=console,casemarks adds lines
// that mark where each case's output starts and how it ended, which
// check-case-run.sh reads back for each case's own CTest test.
#define DOCTEST_CONFIG_IMPLEMENT
#include <doctest/doctest.h>

#include <cstdio>
#include <cstdlib>
#include <ostream>

namespace {

// What the last run did. Queries (--list-test-cases, --count, --help) and
// --no-run start no run.
struct RunTally
{
    bool started = false;
    unsigned casesStarted = 0;
};

RunTally &runTally()
{
    static RunTally tally;
    return tally;
}

// A reporter that hears every event and does nothing with it; the two
// below answer only the events they need.
class SilentReporter : public doctest::IReporter
{
public:
    void report_query(const doctest::QueryData &) override { }
    void test_run_start() override { }
    void test_run_end(const doctest::TestRunStats &) override { }
    void test_case_start(const doctest::TestCaseData &) override { }
    void test_case_reenter(const doctest::TestCaseData &) override { }
    void test_case_end(const doctest::CurrentTestCaseStats &) override { }
    void test_case_exception(const doctest::TestCaseException &) override { }
    void subcase_start(const doctest::SubcaseSignature &) override { }
    void subcase_end() override { }
    void log_assert(const doctest::AssertData &) override { }
    void log_message(const doctest::MessageData &) override { }
    void test_case_skipped(const doctest::TestCaseData &) override { }
};

// Reports nothing; counts the cases the run starts (a case with subcases
// starts once and is re-entered for the others).
class CaseCounter final : public SilentReporter
{
public:
    explicit CaseCounter(const doctest::ContextOptions &) { }

    void test_run_start() override { runTally() = RunTally{true, 0}; }
    void test_case_start(const doctest::TestCaseData &) override { ++runTally().casesStarted; }
};

// The names of the cases that --list-test-cases selects, one a line and
// nothing else, for a script to compare with the names the build registers.
class CaseNames final : public SilentReporter
{
public:
    explicit CaseNames(const doctest::ContextOptions &options)
        : m_options(options)
    {
    }

    void report_query(const doctest::QueryData &query) override
    {
        if (!m_options.list_test_cases)
            return;
        for (unsigned i = 0; i < query.num_data; ++i)
            *m_options.cout << query.data[i]->m_name << '\n';
        m_options.cout->flush();
    }

private:
    const doctest::ContextOptions &m_options;
};

// A line as each case starts and one as it ends, written at once: a run
// that crashes, exits or is stopped shows in which case. Registered after
// the console reporter, so that what the console writes at a case's end
// comes before the line that ends it. A case the run leaves out has a
// line too, so that a run that ends names every case of the program, as
// --list-test-cases would (check-registered-cases.sh --from-run).
class CaseMarks final : public SilentReporter
{
public:
    explicit CaseMarks(const doctest::ContextOptions &options)
        : m_options(options)
    {
    }

    void test_case_start(const doctest::TestCaseData &data) override
    {
        m_current = data.m_name;
        mark("started");
    }
    void test_case_exception(const doctest::TestCaseException &exception) override
    {
        if (exception.is_crash)
            mark("crashed");
    }
    void test_case_end(const doctest::CurrentTestCaseStats &stats) override
    {
        mark(stats.testCaseSuccess ? "passed" : "failed");
    }
    void test_case_skipped(const doctest::TestCaseData &data) override
    {
        *m_options.cout << "--- case left out: " << data.m_name << std::endl;
    }

private:
    void mark(const char *what)
    {
        *m_options.cout << "--- case " << what << ": " << m_current << std::endl;
    }

    const doctest::ContextOptions &m_options;
    const char *m_current = "";
};

} // namespace

REGISTER_LISTENER("casecounter", 0, CaseCounter);
REGISTER_REPORTER("casenames", 0, CaseNames);
REGISTER_REPORTER("casemarks", 1, CaseMarks);

int main(int argc, char **argv)
{
    doctest::Context context(argc, argv);
    const int result = context.run();
    if (runTally().started && runTally().casesStarted == 0) {
        std::fprintf(stderr, "FAIL: no test case ran: the filters given match none of this "
                             "program's cases (--list-test-cases lists them):");
        for (int i = 1; i < argc; ++i)
            std::fprintf(stderr, " %s", argv[i]);
        std::fprintf(stderr, "\n");
        return EXIT_FAILURE;
    }
    return result;
}
