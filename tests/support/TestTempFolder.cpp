// Every test of the program makes its temporary files in one folder of the build (the build
// gives its path), so that a check after the run can tell what a test left behind.
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace {

#ifdef ROLLMERGE_TEST_TMPDIR
const bool kTempFolderSet = [] {
    std::error_code ignored;
    std::filesystem::create_directories(ROLLMERGE_TEST_TMPDIR, ignored);
    ::setenv("TMPDIR", ROLLMERGE_TEST_TMPDIR, 1);
    ::setenv("TEST_TMPDIR", ROLLMERGE_TEST_TMPDIR, 1);
    return true;
}();
#endif

}  // namespace
