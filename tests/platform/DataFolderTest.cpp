/*
 * Tests how the data folder is chosen: an explicit path first, then the environment variable, then
 * SDL's preference path, with the chosen folder created on the way. The fixture gives each test a
 * temporary folder and redirects or clears both environment variables. It puts them back
 * afterwards, because later tests in the same process read the same environment.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>

#include "platform/DataFolder.h"

namespace fs = std::filesystem;
using platform::DataFolder;

namespace {

class DataFolder_Resolve : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "rollmerge-data-XXXXXX").string();
        // mkdtemp replaces the X characters in place, so it needs a writable string, and root
        // takes the finished name.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root = pattern;
        save("ROLLMERGE_DATA_DIR", oldData);
        save("XDG_DATA_HOME", oldXdg);
        unsetenv("ROLLMERGE_DATA_DIR");
        // SDL's preference path follows XDG_DATA_HOME on Linux; keep it inside the test folder.
        setenv("XDG_DATA_HOME", (root + "/xdg").c_str(), 1);
    }
    void TearDown() override {
        restore("ROLLMERGE_DATA_DIR", oldData);
        restore("XDG_DATA_HOME", oldXdg);
        fs::remove_all(root);
    }
    static void save(const char* name, std::optional<std::string>& into) {
        // Left empty when the variable is unset, which restore turns back into unsetenv, not into
        // an empty value.
        if (const char* v = std::getenv(name)) into = v;
    }
    static void restore(const char* name, const std::optional<std::string>& value) {
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }

    std::string root;
    std::optional<std::string> oldData, oldXdg;
};

TEST_F(DataFolder_Resolve, ExplicitPathWinsAndIsCreated) {
    setenv("ROLLMERGE_DATA_DIR", (root + "/env").c_str(), 1);
    DataFolder folder = DataFolder::resolve(root + "/cli/nested/");
    // Missing parent folders are created and the trailing slash is dropped, so file() can join
    // names with a single slash.
    EXPECT_EQ(folder.path(), root + "/cli/nested");
    EXPECT_EQ(folder.source(), "--data-dir");
    EXPECT_TRUE(fs::is_directory(folder.path()));
    // The folder that lost the choice must not be created as a side effect.
    EXPECT_FALSE(fs::exists(root + "/env"));
    EXPECT_EQ(folder.file("/userData/default.dat"), root + "/cli/nested/userData/default.dat");
    EXPECT_EQ(folder.file("prefs.sqlite"), root + "/cli/nested/prefs.sqlite");
}

TEST_F(DataFolder_Resolve, EnvironmentThenSdlPreferencePath) {
    setenv("ROLLMERGE_DATA_DIR", (root + "/env").c_str(), 1);
    DataFolder fromEnv = DataFolder::resolve(std::nullopt);
    EXPECT_EQ(fromEnv.path(), root + "/env");
    EXPECT_TRUE(fs::is_directory(root + "/env"));

    // An empty variable counts as unset.
    setenv("ROLLMERGE_DATA_DIR", "", 1);
    DataFolder fromSdl = DataFolder::resolve(std::nullopt);
    EXPECT_EQ(fromSdl.source(), "SDL");
    EXPECT_EQ(fromSdl.path(), root + "/xdg/Kestrow/Rollmerge");
    EXPECT_TRUE(fs::is_directory(fromSdl.path()));
}

TEST_F(DataFolder_Resolve, RefusesEmptyPathAndFileInTheWay) {
    // An empty explicit path is an error, unlike an empty variable, which falls through to the
    // next source.
    EXPECT_THROW(DataFolder::resolve(std::string()), std::runtime_error);
    std::ofstream(root + "/plain-file") << "x";
    try {
        DataFolder::resolve(root + "/plain-file");
        FAIL() << "a file was accepted as the data folder";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("not a folder"), std::string::npos) << e.what();
    }
    // No folder can be created beneath a plain file, so this must fail too.
    EXPECT_THROW(DataFolder::resolve(root + "/plain-file/below"), std::runtime_error);
}

}  // namespace
