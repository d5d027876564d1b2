// Test environment of the support library: a private temporary home with its XDG folders, and the
// library's switches put back to their values at load, so no test touches the real user's files.
#pragma once

#include "support/Maintenance.h"
#include "support/private/LibraryState.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>

namespace KelmTest {

class CEnvironmentVariable
{
public:
    CEnvironmentVariable(std::string name, const std::optional<std::string>& value) : m_sName(std::move(name))
    {
        if (const char* old = std::getenv(m_sName.c_str()))
            m_Old = old;
        set(value);
    }
    ~CEnvironmentVariable() { set(m_Old); }
    CEnvironmentVariable(const CEnvironmentVariable&) = delete;
    CEnvironmentVariable& operator=(const CEnvironmentVariable&) = delete;

private:
    void set(const std::optional<std::string>& value)
    {
        if (value)
            ::setenv(m_sName.c_str(), value->c_str(), 1);
        else
            ::unsetenv(m_sName.c_str());
    }

    std::string m_sName;
    std::optional<std::string> m_Old;
};

class CKelmTestEnvironment
{
public:
    CKelmTestEnvironment()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "kelm-test-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            throw std::runtime_error("cannot make a temporary folder");
        m_Root = pattern;
        for (const char* name : {"home", "config", "state", "data", "machine-config", "machine-data"})
            std::filesystem::create_directories(m_Root / name);
        set("HOME", path("home"));
        set("XDG_CONFIG_HOME", path("config"));
        set("XDG_STATE_HOME", path("state"));
        set("XDG_DATA_HOME", path("data"));
        set("XDG_CONFIG_DIRS", path("machine-config"));
        set("XDG_DATA_DIRS", path("machine-data"));
        resetLibrary();
    }

    ~CKelmTestEnvironment()
    {
        resetLibrary();
        m_Variables.clear();
        std::error_code error;
        std::filesystem::remove_all(m_Root, error);
    }

    CKelmTestEnvironment(const CKelmTestEnvironment&) = delete;
    CKelmTestEnvironment& operator=(const CKelmTestEnvironment&) = delete;

    // A path inside the temporary root.
    std::string path(const std::string& relative) const { return (m_Root / relative).string(); }
    const std::filesystem::path& root() const { return m_Root; }

    // Sets an environment variable until the environment ends (nullopt: unset).
    void set(const std::string& name, const std::optional<std::string>& value)
    {
        m_Variables.erase(name);
        m_Variables.try_emplace(name, name, value);
    }

    static void writeFile(const std::string& path, const std::string& text)
    {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }

    static std::string readFile(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    // Stops the library if a test left it started, and puts the switches back to their values at load.
    static void resetLibrary()
    {
        if (Kelm::G_bLibraryInitialised)
            Kelm::terminate();
        Kelm::Private::switches() = Kelm::Private::CSwitches();
    }

private:
    std::filesystem::path m_Root;
    std::map<std::string, CEnvironmentVariable> m_Variables;
};

} // namespace KelmTest
